/*
 * Wires the data module together and stores the settings rows. The constructor links queries, data
 * sources, after-post handlers and the engine's callbacks; a Post on a settings query then leads
 * to SalvarAoPostar, which applies the pending changes in one transaction, with GravarConf
 * building the update for FDQueryConf. setJanela later swaps the print handler and the dialogs for
 * ones tied to the main window. The folder picker and the status display also live here, and both
 * let pending events run.
 */
#include "TDM.h"

#include "DialogCertificateSelector.h"
#include "DialogPinPrompt.h"
#include "EDatabaseError.h"
#include "MensagemDeErro.h"
#include "PastaReportPrintHandler.h"
#include "StartupValues.h"
#include "TDFeSSL.h"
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
    : EscolherDiretorio(escolherComDialogo),
      m_seletor(std::make_unique<DialogCertificateSelector>()),
      m_pin(std::make_unique<DialogPinPrompt>()) {
    for (TFDQuery *query : {&FDQueryCCe, &FDQueryCont, &FDQueryBusca})
        query->setConnection(&FDConnection1);
    setImpressao(impressaoPara(Instalacao, nullptr));
    DsNF.setDataSet(&FDQueryNF);
    FDQueryConf.OnUpdateRecord = [this](TRecordChange &change) { GravarConf(change); };
    FDQueryConf.AfterPost = [this](TDataSet &d) { FDQueryConfAfterPost(d); };
    DsConf.setDataSet(&FDQueryConf);
    FDQueryCert.AfterPost = [this](TDataSet &d) { FDQueryCertAfterPost(d); };
    DsCert.setDataSet(&FDQueryCert);

    FDQueryCCe.setCachedUpdates(true);
    DsCCe.setDataSet(&FDQueryCCe);
    FDQueryCont.setCachedUpdates(true);
    FDQueryCont.AfterPost = [this](TDataSet &d) { FDQueryConfAfterPost(d); };
    DsCont.setDataSet(&FDQueryCont);
    DsBusca.setDataSet(&FDQueryBusca);
    FxNFe1.OnStatusChange = [this](TFxNFe &engine) { FxNFe1StatusChange(engine); };
    FxNFe1.SSL.setSeletorCertificado(m_seletor.get());
    FxNFe1.SSL.setSolicitantePIN(m_pin.get());
}

void TDM::setJanela(QWidget *janela) {
    setImpressao(impressaoPara(Instalacao, janela));
    // Each assignment destroys the former dialog while the engine still has its bare pointer, so
    // the two setters below must follow before the engine is used again.
    m_seletor = std::make_unique<DialogCertificateSelector>(janela);
    m_pin = std::make_unique<DialogPinPrompt>(janela);
    FxNFe1.SSL.setSeletorCertificado(m_seletor.get());
    FxNFe1.SSL.setSolicitantePIN(m_pin.get());
}

TDM::~TDM() {
    // The dialogs are members of this class and die before the inherited engine does, so it has to
    // let go of them here.
    FxNFe1.SSL.setSolicitantePIN(nullptr);
    FxNFe1.SSL.setSeletorCertificado(nullptr);
}

void TDM::Conectar(const StartupValues &valores) {
    ModuloNFe::Conectar(valores.Servidor, valores.Porta, valores.Usuario, valores.Senha,
                        valores.Banco);
}

void TDM::SalvarAoPostar(TFDQuery &query) {
    try {
        TFDTransactionGuard transacao(FDConnection1);
        query.ApplyUpdates(-1);
        transacao.Commit();
        // The pending changes are confirmed only after the database has committed, so a failure in
        // either earlier step still leaves CancelUpdates something to undo.
        query.CommitUpdates();
    } catch (const std::exception &e) {
        // The guard has rolled back; the edits go too, so the screen shows what is really stored.
        query.CancelUpdates();
        // Whatever std::exception arrived, an Exception with the reason on its second line leaves
        // this method.
        const QString motivo = MensagemDeErro(e);
        throw Exception(QStringLiteral("Os dados não foram salvos.\n") + motivo);
    }
}

void TDM::GravarConf(TRecordChange &change) {
    // The company's settings query does not select the table's key, so the row is found by the
    // company the query was opened for. Column names come from the query's own fields, never from
    // outside.
    if (change.status != usModified)
        return;
    // Placeholders are numbered in the order of the changed fields. With conf_email_smtp and
    // conf_email_nome changed, the text becomes "set conf_email_smtp = :0, conf_email_nome = :1
    // where confempparcod = :2", and the company is appended last to match.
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
    // Any count but one is an error: zero when the company has no row, more when several match.
    if (FDConnection1.ExecSQL(sql, valores) != 1)
        throw EDatabaseError(
            QStringLiteral("A configuração de e-mail da empresa não foi encontrada."));
}

void TDM::FDQueryCertAfterPost(TDataSet &) {
    SalvarAoPostar(FDQueryCert);
}

void TDM::FDQueryConfAfterPost(TDataSet &DataSet) {
    // Two queries share this handler and the sender's address tells them apart; anything but
    // FDQueryCont is taken as FDQueryConf.
    SalvarAoPostar(&DataSet == &FDQueryCont ? FDQueryCont : FDQueryConf);
}

void TDM::RetornaDiretorio(QObject *Sender) {
    QCoreApplication::processEvents();
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    const QString pasta = EscolherDiretorio(edit ? edit->window() : QApplication::activeWindow());
    if (!pasta.isEmpty() && edit) {
        // "/srv/nfe/" is stored as "/srv/nfe", while the size test keeps a lone "/" whole.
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
        // Made on first need. A status without a text does not get here and leaves the popup as it
        // was.
        if (!FormStatus)
            FormStatus = new TFormStatus;
        FormStatus->mostrar(texto);
    }
    // This also delivers clicks and timers in the middle of an engine step, so their handlers must
    // cope with a running action; the main window uses GuardaAcao for that.
    QCoreApplication::processEvents();
}
