#include "TDM.h"

#include "ConfiguracaoEmpresa.h"
#include "DialogCertificateSelector.h"
#include "DialogPinPrompt.h"
#include "EDatabaseError.h"
#include "PastaReportPrintHandler.h"
#include "StartupValues.h"
#include "TFDTransactionGuard.h"
#include "TFormStatus.h"
#include "WidgetReportPrintHandler.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QWidget>

TDM *DM = nullptr;

namespace {
void linhas(TFDQuery &query, std::initializer_list<const char *> sql) {
    query.SQL.Clear();
    for (const char *linha : sql)
        query.SQL.Add(QString::fromLatin1(linha));
}

std::unique_ptr<ReportPrintHandler> impressaoPara(const ConfiguracaoInstalacao &instalacao,
                                                  QWidget *janela) {
    if (!instalacao.PastaImpressao.isEmpty())
        return std::make_unique<PastaReportPrintHandler>(instalacao.PastaImpressao);
    return std::make_unique<WidgetReportPrintHandler>(janela);
}

QString escolherComDialogo(QWidget *parent) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Diretórios"), QString(),
                                             QFileDialog::ShowDirsOnly);
}
} // namespace

TDM::TDM()
    : Instalacao(ConfiguracaoInstalacao::Ler()), EscolherDiretorio(escolherComDialogo),
      m_impressao(impressaoPara(Instalacao, nullptr)),
      m_seletor(std::make_unique<DialogCertificateSelector>()),
      m_pin(std::make_unique<DialogPinPrompt>()) {
    for (TFDQuery *query : {&ExecutarSQL, &FDQueryNF, &FDQueryConf, &FDQueryCert, &FDQueryCCe,
                            &FDQueryCont, &FDQueryBusca})
        query->setConnection(&FDConnection1);
    ExecutarSQL.setCachedUpdates(true);

    // The list's marks live only in memory: cached updates keep them from ever reaching the server.
    FDQueryNF.setCachedUpdates(true);
    DsNF.setDataSet(&FDQueryNF);

    linhas(FDQueryConf,
           {"select", "conf_email_text,", "conf_email_smtp,", "conf_email_porta_smtp,",
            "conf_email_usuario,", "conf_email_nome,", "conf_email_email,", "conf_email_senha,",
            "conf_email_usa_aut,", "conf_email_usa_ssl,", "conf_email_titulo,",
            "conf_envia_email_copy_empresa", "from conf", "where confempparcod=:0"});
    FDQueryConf.setCachedUpdates(true);
    FDQueryConf.OnUpdateRecord = [this](TRecordChange &change) { GravarConf(change); };
    FDQueryConf.AfterPost = [this](TDataSet &d) { FDQueryConfAfterPost(d); };
    DsConf.setDataSet(&FDQueryConf);

    linhas(FDQueryCert, {"select",
                         "certempparcod,",
                         "certnumserie,",
                         "certnfepastaxml,",
                         "certnfepastapdf,",
                         "certnfeambiente,",
                         "certlogo,",
                         "certnfeSSLType,",
                         "certnfeSSLCryptLib,",
                         "certnfeSSLHttpLib,",
                         "certnfeSSLLib,",
                         "certnfeSSLXmlSignLib,",
                         "certnfecodref,",
                         "certnfetipodanfe,",
                         "certnfeorditem,",
                         "certnfemargemdireita,",
                         "certnfemargemesquerda,",
                         "certnfemargeminferior,",
                         "certnfemargemsuperior,",
                         "certnfefonte,",
                         "certnfefontetamanho,",
                         "certposicaologo,",
                         "certnfetipoemissao,",
                         "certnfenovaescala",
                         "from cert",
                         "where certempparcod=:0"});
    FDQueryCert.setCachedUpdates(true);
    FDQueryCert.AfterPost = [this](TDataSet &d) { FDQueryCertAfterPost(d); };
    DsCert.setDataSet(&FDQueryCert);

    FDQueryCCe.setCachedUpdates(true);
    DsCCe.setDataSet(&FDQueryCCe);
    FDQueryCont.setCachedUpdates(true);
    FDQueryCont.AfterPost = [this](TDataSet &d) { FDQueryConfAfterPost(d); };
    DsCont.setDataSet(&FDQueryCont);
    DsBusca.setDataSet(&FDQueryBusca);
    FxNFe1.OnStatusChange = [this](TFxNFe &engine) { FxNFe1StatusChange(engine); };
    ConfiguracaoEmpresa::AplicarFixos(FxNFe1, &FxNFeDANFeRL1, &FxMail1, Instalacao);
    FxNFeDANFeRL1.setPrintHandler(m_impressao.get());
    FxNFe1.SSL.setSeletorCertificado(m_seletor.get());
    FxNFe1.SSL.setSolicitantePIN(m_pin.get());
}

void TDM::setJanela(QWidget *janela) {
    m_impressao = impressaoPara(Instalacao, janela);
    m_seletor = std::make_unique<DialogCertificateSelector>(janela);
    m_pin = std::make_unique<DialogPinPrompt>(janela);
    FxNFeDANFeRL1.setPrintHandler(m_impressao.get());
    FxNFe1.SSL.setSeletorCertificado(m_seletor.get());
    FxNFe1.SSL.setSolicitantePIN(m_pin.get());
}

TDM::~TDM() {
    FxNFe1.SSL.setSolicitantePIN(nullptr);
    FxNFe1.SSL.setSeletorCertificado(nullptr);
    FxNFeDANFeRL1.setPrintHandler(nullptr);
}

void TDM::Conectar(const StartupValues &valores) {
    // The original loads its client library from its own folder; here the system libpq is the
    // client library, so there is no vendor-library path to set.
    FDConnection1.Close();
    TFDConnectionDefParams &params = FDConnection1.Params();
    params.setValue(QStringLiteral("server"), valores.Servidor);
    params.setValue(QStringLiteral("port"), valores.Porta);
    params.setValue(QStringLiteral("user_name"), valores.Usuario);
    params.setValue(QStringLiteral("password"), valores.Senha);
    params.setValue(QStringLiteral("database"), valores.Banco);
    params.setValue(QStringLiteral("application_name"), QStringLiteral("Trevix 4.0"));
    // A server that never answers must not freeze the start-up for ever.
    params.setValue(QStringLiteral("connect_timeout"), QStringLiteral("30"));
    try {
        FDConnection1.Open();
    } catch (const EDatabaseError &e) {
        throw EDatabaseError(
            QStringLiteral("Não foi possível conectar ao banco de dados \"%1\" em %2:%3.\n%4")
                .arg(valores.Banco, valores.Servidor, valores.Porta, e.Message()));
    }
}

void TDM::SalvarAoPostar(TFDQuery &query) {
    try {
        TFDTransactionGuard transacao(FDConnection1);
        query.ApplyUpdates(-1);
        transacao.Commit();
        query.CommitUpdates();
    } catch (const std::exception &e) {
        // The guard has rolled back; the edits go too, so the screen shows what is really stored.
        query.CancelUpdates();
        const QString motivo = dynamic_cast<const Exception *>(&e)
                                   ? static_cast<const Exception &>(e).Message()
                                   : QString::fromUtf8(e.what());
        throw Exception(QStringLiteral("Os dados não foram salvos.\n") + motivo);
    }
}

void TDM::GravarConf(TRecordChange &change) {
    // The company's settings query does not select the table's key, so the row is found by the
    // company the query was opened for. Column names come from the query's own fields, never from
    // outside.
    if (change.status != usModified)
        return;
    QStringList atribuicoes;
    QVariantList valores;
    for (int i = 0; i < FDQueryConf.FieldCount(); ++i) {
        if (!change.changed.value(i))
            continue;
        atribuicoes << QStringLiteral("%1 = :%2")
                           .arg(FDQueryConf.Fields(i)->FieldName())
                           .arg(valores.size());
        valores << change.newValues.value(i);
    }
    if (atribuicoes.isEmpty())
        return;
    const QString sql = QStringLiteral("update conf set %1 where confempparcod = :%2")
                            .arg(atribuicoes.join(QStringLiteral(", ")))
                            .arg(valores.size());
    valores << FDQueryConf.Params(0).Value();
    if (FDConnection1.ExecSQL(sql, valores) != 1)
        throw EDatabaseError(
            QStringLiteral("A configuração de e-mail da empresa não foi encontrada."));
}

void TDM::FDQueryCertAfterPost(TDataSet &) {
    SalvarAoPostar(FDQueryCert);
}

void TDM::FDQueryConfAfterPost(TDataSet &DataSet) {
    SalvarAoPostar(&DataSet == &FDQueryCont ? FDQueryCont : FDQueryConf);
}

void TDM::RetornaDiretorio(QObject *Sender) {
    QCoreApplication::processEvents();
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    const QString pasta = EscolherDiretorio(edit ? edit->window() : QApplication::activeWindow());
    if (!pasta.isEmpty() && edit) {
        QString caminho = QDir::toNativeSeparators(pasta);
        while (caminho.size() > 1 && caminho.endsWith(QDir::separator()))
            caminho.chop(1);
        // With its signals live: a data-aware edit passes the text on to its field (edit mode
        // entered), so the folder is stored by the next save like anything typed there.
        edit->setText(caminho);
        edit->setFocus();
    }
    if (QWidget *janela = QApplication::activeWindow())
        janela->activateWindow();
}

void TDM::FxNFe1StatusChange(TFxNFe &Sender) {
    if (Sender.Status() == stIdle) {
        if (FormStatus)
            FormStatus->hide();
    } else if (const QString texto = TFormStatus::TextoDoStatus(Sender.Status());
               !texto.isEmpty()) {
        if (!FormStatus)
            FormStatus = new TFormStatus;
        FormStatus->mostrar(texto);
    }
    QCoreApplication::processEvents();
}
