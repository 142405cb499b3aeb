// Cancelling invoices and sending correction letters through the main window against the demo
// database and the SEFAZ stand-in.
#include "AcharWidget.h"
#include "JanelaDeTeste.h"
#include "MensagemSeam.h"
#include "NoProximoModal.h"
#include "PkiFiles.h"
#include "TDM.h"
#include "TEventoNFe.h"
#include "TFormInput.h"
#include "TFormPrincipal.h"
#include "TFxNFe.h"
#include "TNotasFiscais.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QtTest>

namespace {
QStringList textos() {
    return JanelaDeTeste::mensagens();
}

// The first content of element `tag` in texto.
QString elemento(const QString &texto, const QString &tag) {
    // The opening tag must carry no attributes and the content no "<", so this reads leaf
    // elements. A missing element gives an empty string, so a comparison with the result needs
    // some other check that the element is there.
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(tag));
    return re.match(texto).captured(1);
}

// The block of the retEvento whose infEvento has tpEvento `tipo`.
QString retEventoDoTipo(const QString &texto, const QString &tipo) {
    // The lazy match ends at the nearest closing tag, which keeps neighbouring events apart, and
    // the dot has to match line breaks for XML spread over several lines. The "[ >]" after the
    // name keeps out longer names that begin with retEvento.
    static const QRegularExpression bloco(QStringLiteral("<retEvento[ >].*?</retEvento>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto it = bloco.globalMatch(texto); it.hasNext();) {
        const QString b = it.next().captured(0);
        if (elemento(b, QStringLiteral("tpEvento")) == tipo)
            return b;
    }
    return {};
}

// Runs an external checker for at most two minutes. Standard output and error are merged into
// *saida, so that a failed check can show them, and a crash gives -1, which no caller takes for
// success.
int rodar(const QString &programa, const QStringList &args, QString *saida) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    p.waitForFinished(120000);
    *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Types texto into the justification dialog and confirms it.
void confirmarJustificativa(const QString &texto) {
    // Call this before the click that opens the dialog: a modal dialog holds that click until it
    // is closed, so the answer has to be waiting. The lambda copies texto because it runs after
    // this function has returned.
    NoProximoModal<TFormInput>([texto](TFormInput *d) {
        d->EditInput->setText(texto);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
}
} // namespace

class CancelamentoCCeJanelaTest : public QObject {
    Q_OBJECT
    std::unique_ptr<JanelaDeTeste> amb;

    template <typename T> T *w(const char *nome) { return acharWidget<T>(amb->janela(), nome); }
    QString sql(const QString &texto) { return amb->db().scalar(texto); }
    QString nfe(const char *coluna, const QString &nfcod) { return amb->nfe(coluna, nfcod); }
    void listarSo(const QString &nfnum) { amb->listarSo(nfnum); }
    QString log() { return w<QTextEdit>("RichEditMens")->toPlainText(); }
    int eventos() {
        return amb->sim().requisicoes().filter(QStringLiteral("RecepcaoEvento ->")).size();
    }
    // An unsent invoice of the demo company, sent and authorised by the stand-in: nfcod, nfnum.
    QPair<QString, QString> autorizada(int n = 0) {
        // A missing situation counts as not sent. The order by nfnum makes the choice repeatable,
        // which guardaDeTransferencia() relies on: it runs the same query beforehand to prepare
        // the very invoice this one will pick.
        const QString nfcod = sql(
            QStringLiteral("select nfcod from nf join nfe on nfenfcod = nfcod join opnf on "
                           "nfopnfcod = opnfcod where nfempparcod = 1 and nftipoemissao = 'P' and "
                           "nfmodelo = '55' and opnfsta in ('C', 'GC') and coalesce(nfesituacao, "
                           "'NAO_ENVIADO') in ('NAO_ENVIADO', '') order by nfnum offset %1 limit 1")
                .arg(n));
        const QString nfnum = sql(QStringLiteral("select nfnum from nf where nfcod = ") + nfcod);
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        // The result is read from the database, not from the window. QCOMPARE leaves a function
        // with a bare return, which does not fit one that returns a value, so a failed send stops
        // the program and prints the window's log.
        if (nfe("nfesituacao", nfcod) != QLatin1String("AUTORIZADO"))
            qFatal("invoice %s not authorised: %s", qPrintable(nfnum), qPrintable(log()));
        // The tests address messages by position, so those of the send must be gone before the
        // caller acts; otherwise index 0 would be a message about the authorisation.
        MensagemSeam::limparMensagens();
        amb->sim().requisicoes();
        listarSo(nfnum);
        return {nfcod, nfnum};
    }
    // The exchange file the engine saved last whose name ends in sufixo ("-eve.xml" leaves out
    // the request, "-ped-eve.xml").
    QString ultimoArquivo(const QString &sufixo) {
        QString achado;
        QDateTime quando;
        QDirIterator it(amb->pasta() + QStringLiteral("/xml"), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            // A request's name also ends in "-eve.xml", so the suffix alone cannot tell the two
            // apart. Asked for "-eve.xml", a file "1-ped-eve.xml" has pedido true while the suffix
            // does not start with "-ped", and it is passed over. Among files of equal time the one
            // visited later wins.
            const bool pedido = f.fileName().endsWith(QStringLiteral("-ped-eve.xml"));
            if (f.fileName().endsWith(sufixo) && (pedido == sufixo.startsWith("-ped")) &&
                (achado.isEmpty() || f.lastModified() >= quando)) {
                achado = f.filePath();
                quando = f.lastModified();
            }
        }
        // With no match the name is empty, the open fails and the caller gets an empty string.
        QFile f(achado);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int linhasCCe() { return w<QTableView>("DBGrid2")->model()->rowCount(); }
    void listarCCe(const QString &nfnum) {
        w<QLineEdit>("EditNfNumCCe")->setText(nfnum);
        QTest::mouseClick(w<QPushButton>("bbSelecionarCCe"), Qt::LeftButton);
    }
    void escolherLinhaCCe(int linha) {
        auto *grade = w<QTableView>("DBGrid2");
        grade->setCurrentIndex(grade->model()->index(linha, 0));
    }

private slots:
    void init() {
        amb = std::make_unique<JanelaDeTeste>();
        amb->abrir();
        amb->sim().admin(R"({"pending": 0})");
        amb->sim().requisicoes();
        MensagemSeam::limparMensagens();
    }
    void cleanup() { amb.reset(); }

    // Catches the permission asked before the situation, and a refused row that still reaches
    // SEFAZ.
    void recusasAntesDoPedido_data() {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<bool>("permissao");
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<int>("tipo");
        // Both rows run without the permission, so it is the text that shows the order of the
        // checks. With the permission checked first, this cancelled invoice would get the second
        // row's message.
        QTest::addRow("cancelada, sem permissão")
            << "CANCELADO" << false
            << "NFe com situação \"CANCELADO\" e portanto não pode ser cancelado!"
            << int(tmInformacao);
        QTest::addRow("autorizada, sem permissão")
            << "AUTORIZADO" << false << "Usuário sem permissão para cancelar NF-e."
            << int(tmAdvertencia);
    }
    void recusasAntesDoPedido() {
        QFETCH(QString, situacao);
        QFETCH(bool, permissao);
        QFETCH(QString, dialogo);
        QFETCH(int, tipo);
        // The right is deleted for every user while the window is already open, so the second
        // row's refusal depends on the right being looked up after the window was opened.
        if (!permissao)
            amb->db().exec("delete from privesp where privespacao = 'PERMITIR_CANCELAR_NF'");
        const QString nfcod =
            sql(QStringLiteral("select nfcod from nf join nfe on nfenfcod = nfcod where "
                               "nfesituacao = '%1' and nfempparcod = 1 order by nfnum limit 1")
                    .arg(situacao));
        const QString nfnum = sql(QStringLiteral("select nfnum from nf where nfcod = ") + nfcod);
        // Kept for comparison, as the invoice may already carry a request time. A refusal before
        // the request must leave it exactly as it was, whether empty or filled.
        const QString pedidoAntes = nfe("nfecancdthorario", nfcod);
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbCancelar"), Qt::LeftButton);
        QCOMPARE(MensagemSeam::mensagens().size(), 1);
        QCOMPARE(textos().first(), dialogo);
        // Tipo is a set of kinds. The data column carries a plain int, which becomes one kind and
        // then a set with just that kind, so an additional kind in the message would fail here.
        QCOMPARE(MensagemSeam::mensagens().first().Tipo, TTipoMensagens(TTipoMensagem(tipo)));
        // "Operation aborted" is the text of EAbort: the refusal shows its own dialog first and
        // then ends the action with the silent abort, which the log reports for this invoice.
        QVERIFY2(log().contains(QStringLiteral("--> %1: Operation aborted").arg(nfnum)),
                 qPrintable(log()));
        QCOMPARE(nfe("nfesituacao", nfcod), situacao);
        QCOMPARE(nfe("nfecancdthorario", nfcod), pedidoAntes);
        QCOMPARE(eventos(), 0);
    }

    // Catches a blank justification accepted, a justification altered on its way, the
    // cancellation recorded from the wrong event or without the ERP follow-up.
    void cancelaAutorizada() {
        const auto [nfcod, nfnum] = autorizada();
        // Both values are read before cancelling. The stored document must come out unchanged, and
        // the cancellation must bring a protocol of its own instead of repeating the
        // authorisation's.
        const QString xmlAntes = nfe("nfe_texto_xml", nfcod);
        const QString protocoloAutorizacao = nfe("nfe_infprot_nprot", nfcod);
        QString rotulo, padrao, devolvido;
        // Three answers are given in one click on bbCancelar. Blanks are refused with the dialog
        // still open, the short text closes it, and a second dialog then asks again. The inner
        // handler is set up only after the click that closes the first dialog, so it meets the
        // second one. The lambda writes to locals by reference, which works because the button is
        // clicked while they are still in scope.
        NoProximoModal<TFormInput>([&](TFormInput *d) {
            rotulo = d->MotivoCaption->text();
            padrao = d->EditInput->text();
            d->EditInput->setText(QStringLiteral("    "));
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            QVERIFY(d->isVisible());
            // Too short for the event: asked again with the text kept.
            d->EditInput->setText(QStringLiteral("  Desistiu  "));
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            NoProximoModal<TFormInput>([&](TFormInput *outro) {
                devolvido = outro->EditInput->text();
                outro->EditInput->setText(QStringLiteral("  Cliente desistiu  da compra  "));
                QTest::mouseClick(outro->BitBtn1, Qt::LeftButton);
            });
        });
        const int impressos = amb->impressos().size();
        QTest::mouseClick(w<QPushButton>("bbCancelar"), Qt::LeftButton);
        // The text comes back with its outer blanks, so asking again must not trim or replace what
        // the operator typed.
        QCOMPARE(devolvido, QStringLiteral("  Desistiu  "));
        // The registered cancellation's event print.
        QCOMPARE(amb->impressos().size(), impressos + 1);
        // The positions follow the order of the answers: message 0 comes from the blank text and
        // is checked below, message 1 from the short one.
        QVERIFY(textos().value(1).startsWith(QStringLiteral("O motivo do cancelamento deve ter")));

        QCOMPARE(rotulo, QStringLiteral("Informe o motivo do CANCELAMENTO da NFe:"));
        QCOMPARE(padrao, QStringLiteral("Cancelamento devido a erro de operação"));
        QCOMPARE(textos().value(0), QStringLiteral("Motivo inválido."));
        QVERIFY(MensagemSeam::mensagens().first().Externa);
        QVERIFY2(nfe("nfesituacao", nfcod) == QStringLiteral("CANCELADO"), qPrintable(log()));
        QCOMPARE(nfe("trim(nfecancmotivo)", nfcod), QStringLiteral("Cliente desistiu  da compra"));
        QCOMPARE(nfe("nfecancusuparcod", nfcod), QStringLiteral("2"));
        const QString arquivo = nfe("nfe_infcanc_xml", nfcod);
        QVERIFY(arquivo.startsWith(QLatin1Char('<')));
        // What is stored is the answer to a consultation of the invoice, which can list several
        // events. The block of type 110111, the cancellation, is therefore picked out before any
        // value is compared.
        QVERIFY(arquivo.contains(QStringLiteral("retConsSitNFe")));
        const QString ret = retEventoDoTipo(arquivo, QStringLiteral("110111"));
        QVERIFY(!ret.isEmpty());
        QCOMPARE(nfe("nfe_infcanc_nprot", nfcod), elemento(ret, QStringLiteral("nProt")));
        QVERIFY(nfe("nfe_infcanc_nprot", nfcod) != protocoloAutorizacao);
        // This column held the authorisation's status. After the cancellation it has to show the
        // status of the cancellation event.
        QCOMPARE(nfe("nfe_infprot_cstat", nfcod), elemento(ret, QStringLiteral("cStat")));
        QCOMPARE(nfe("nfe_infcanc_msg", nfcod), elemento(ret, QStringLiteral("xMotivo")));
        // The first 19 characters of the answer's time are the date and the time to the second.
        // The zone offset after them is dropped, so the column is compared with the wall-clock
        // time SEFAZ wrote, without conversion to the machine's zone.
        QCOMPARE(
            QDateTime::fromString(nfe("nfe_infcanc_dhrecbto", nfcod), QStringLiteral("yyyy-MM-dd "
                                                                                     "hh:mm:ss")),
            QDateTime::fromString(elemento(ret, QStringLiteral("dhRegEvento")).left(19),
                                  Qt::ISODate));
        // SEFAZ holds the text without its surrounding blanks; the inner ones stay.
        QVERIFY2(arquivo.contains(QStringLiteral("<xJust>Cliente desistiu  da compra</xJust>")) ||
                     arquivo.contains(QStringLiteral("<xJust>Cliente desistiu da compra</xJust>")),
                 qPrintable(arquivo));
        // The authorised document as it was loaded, its authorisation protocol included.
        QCOMPARE(nfe("nfe_texto_xml", nfcod), xmlAntes);
        // One entry means the ERP's own cancellation ran exactly once for this invoice. The
        // refused cases expect none.
        QCOMPARE(
            sql(QStringLiteral("select count(*) from f_cancelar_nf_log where nfcod = ") + nfcod),
            QStringLiteral("1"));
        QVERIFY(log().contains(
            QStringLiteral("--> %1: %2").arg(nfnum, elemento(ret, QStringLiteral("xMotivo")))));
    }

    // Catches a refused cancellation passing for a consultation (no dialog, no reason logged) and
    // the request record lost with it.
    void cancelamentoForaDoPrazo() {
        const auto [nfcod, nfnum] = autorizada();
        const QString chave =
            nfe("nfechave", nfcod).remove(QRegularExpression(QStringLiteral("\\D")));
        // 200 hours are 8 days and 8 hours, which puts the authorisation beyond the 7 days (168
        // hours) named in the expected message. The invoice has to be authorised first, since the
        // shift applies to its key.
        amb->sim().admin(
            QStringLiteral(R"({"backdate": {"key": "%1", "hours": 200}})").arg(chave).toUtf8());
        confirmarJustificativa(QStringLiteral("Cancelamento devido a erro de operação"));
        const int impressos = amb->impressos().size();
        QTest::mouseClick(w<QPushButton>("bbCancelar"), Qt::LeftButton);
        // Nothing was registered, so there is no event to print.
        QCOMPARE(amb->impressos().size(), impressos);

        QVERIFY2(textos().contains(QStringLiteral(
                     "501 - Rejeição: Cancelamento intempestivo.\r\nO prazo máximo para "
                     "cancelamento de NF-e é de 7 dias após a autorização.\r\nPara períodos "
                     "posteriores, utilize a Carta de Correção ou entre em contato com a SEFAZ.")),
                 qPrintable(textos().join('|')));
        QCOMPARE(nfe("nfesituacao", nfcod), QStringLiteral("AUTORIZADO"));
        QCOMPARE(nfe("trim(nfecancmotivo)", nfcod),
                 QStringLiteral("Cancelamento devido a erro de operação"));
        // The request did leave, so its time and reason stay on record although the invoice
        // remains authorised. In recusasAntesDoPedido() no request was made, and there the time
        // must not change.
        QVERIFY(!nfe("nfecancdthorario", nfcod).isEmpty());
        QVERIFY2(log().contains(QStringLiteral("--> %1: 501 - ").arg(nfnum)), qPrintable(log()));
        QCOMPARE(
            sql(QStringLiteral("select count(*) from f_cancelar_nf_log where nfcod = ") + nfcod),
            QStringLiteral("0"));
    }

    // Catches a cancellation refused because the recipient confirmed the operation left without
    // its guidance.
    void cancelamentoAposConfirmacao() {
        const auto [nfcod, nfnum] = autorizada();
        TFxNFe &fx = amb->dm().FxNFe1;
        // The confirmation goes out through the application's own component. Its invoices and
        // events are emptied first, so that the new event is the one sent and first() below reads
        // its answer.
        fx.NotasFiscais.Clear();
        fx.EventoNFe.Evento.clear();
        TInfEvento &confirmacao = fx.EventoNFe.New().InfEvento;
        confirmacao.chNFe = nfe("nfechave", nfcod);
        // Only the invoice's recipient manifests about it.
        confirmacao.CNPJ = sql(QStringLiteral("select parcnpjcpf from par join nf on nfparcod = "
                                              "parcod where nfcod = ") +
                               nfcod)
                               .remove(QRegularExpression(QStringLiteral("\\D")));
        confirmacao.cOrgao = 91;
        confirmacao.dhEvento = DateTimeUtil::now();
        confirmacao.tpEvento = teManifDestConfirmacao;
        QVERIFY(fx.EnviarEvento(1));
        // 135 is the status of a registered event, the same one a stored letter must show further
        // down. Without it the recipient would not have confirmed anything, and the refusal below
        // would have another cause.
        QCOMPARE(fx.EventoNFe.Evento.first().RetInfEvento.cStat, 135);

        confirmarJustificativa(QStringLiteral("Cancelamento devido a erro de operação"));
        QTest::mouseClick(w<QPushButton>("bbCancelar"), Qt::LeftButton);
        // Here the logged line starts with the reason itself, whereas the overdue cancellation's
        // starts with its code, 501. The guidance follows as a line of its own.
        QVERIFY2(log().contains(QStringLiteral("--> %1: Rejeição").arg(nfnum)), qPrintable(log()));
        QVERIFY(log().contains(QStringLiteral("--> Deve-se entrar em contato com o Destinatário")));
        QCOMPARE(nfe("nfesituacao", nfcod), QStringLiteral("AUTORIZADO"));
        QVERIFY(!nfe("nfecancdthorario", nfcod).isEmpty());
    }

    // Catches a cancellation date read from an event block that has none, or none readable,
    // stored as anything but the zero date.
    void dataDoRegistroIlegivel_data() {
        QTest::addColumn<QString>("troca");
        QTest::addRow("sem dhRegEvento") << "";
        QTest::addRow("ilegível") << "<dhRegEvento>ontem</dhRegEvento>";
    }
    void dataDoRegistroIlegivel() {
        QFETCH(QString, troca);
        const auto [nfcod, nfnum] = autorizada();
        // The rewriting is switched on after autorizada(), so the invoice is authorised with
        // untouched answers and just the consultation that follows the cancellation loses its
        // date.
        amb->sim().admin(
            ReescritaDaResposta(QStringLiteral("NfeConsultaProtocolo"),
                                {{QStringLiteral("<dhRegEvento>[^<]*</dhRegEvento>"), troca}}, -1));
        confirmarJustificativa(QStringLiteral("Cancelamento devido a erro de operação"));
        QTest::mouseClick(w<QPushButton>("bbCancelar"), Qt::LeftButton);
        QVERIFY2(nfe("nfesituacao", nfcod) == QStringLiteral("CANCELADO"), qPrintable(log()));
        // This is day 0 of a TDateTime at midnight, so a value of 0.0 is stored as this date. The
        // invoice still counts as cancelled: a date that cannot be read must not undo a registered
        // event.
        QCOMPARE(nfe("nfe_infcanc_dhrecbto", nfcod), QStringLiteral("1899-12-30 00:00:00"));
    }

    // Catches the transfer guard missing the entry invoice, cancelling past an updated one, or
    // the entry invoice undone against the operator's answer.
    void guardaDeTransferencia_data() {
        QTest::addColumn<QString>("nfsta");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<int>("entradaDesfeita");
        // The row names give the meaning of the answers: 6 is yes and 7 is no. An updated entry
        // ("SA") blocks the cancellation even when answered 6. With an open entry ("NA") both
        // answers cancel the invoice, and only 6 undoes the entry as well, which gives the 0 and 1
        // in the last column.
        QTest::addRow("entrada atualizada") << "SA" << 6 << "AUTORIZADO" << 0;
        QTest::addRow("entrada aberta, não") << "NA" << 7 << "CANCELADO" << 0;
        QTest::addRow("entrada aberta, sim") << "NA" << 6 << "CANCELADO" << 1;
    }
    void guardaDeTransferencia() {
        QFETCH(QString, nfsta);
        QFETCH(int, resposta);
        QFETCH(QString, situacao);
        QFETCH(int, entradaDesfeita);
        // This is the query of autorizada() for its first invoice. The operation has to be changed
        // to the transfer before the invoice is sent, so its code is needed before autorizada()
        // chooses it.
        const QString candidata = sql(
            "select nfcod from nf join nfe on nfenfcod = nfcod join opnf on nfopnfcod = opnfcod "
            "where nfempparcod = 1 and nftipoemissao = 'P' and nfmodelo = '55' and opnfsta in "
            "('C', 'GC') and coalesce(nfesituacao, 'NAO_ENVIADO') in ('NAO_ENVIADO', '') order by "
            "nfnum limit 1");
        amb->db().exec(QStringLiteral("update nf set nfopnfcod = 3 where nfcod = ") + candidata);
        const auto [nfcod, nfnum] = autorizada();
        // Had the new operation failed the query's condition on opnfsta, autorizada() would have
        // passed on to another invoice, and the rest would run on one that is not a transfer.
        QCOMPARE(nfcod, candidata);
        // The branch's entry of this transfer, and an entry of another issuer with the same
        // number that must not count.
        amb->db().exec(
            QStringLiteral(
                "insert into nf (nfcod, nfempparcod, nfnum, nfserie, nfmodelo, nftipoemissao, "
                "nfdtemi, nfopnfcod, nfparcod, nfsta) select 9001, nfparcod, nfnum, nfserie, "
                "'55', 'T', nfdtemi, 12, nfempparcod, '%1' from nf where nfcod = %2; "
                "insert into nf (nfcod, nfempparcod, nfnum, nfserie, nfmodelo, nftipoemissao, "
                "nfdtemi, nfopnfcod, nfparcod, nfsta) select 9002, nfparcod, nfnum, nfserie, "
                "'55', 'T', nfdtemi, 12, 3, 'SA' from nf where nfcod = %2")
                .arg(nfsta, nfcod));
        confirmarJustificativa(QStringLiteral("Transferencia emitida em duplicidade"));
        // The prefix is common to both texts about the entry invoice, so the updated entry gets
        // its 6 too and must still be refused. Other messages are answered with 1. The responder
        // works until the end of the test.
        MensagemSeam::ScopedResponder responde([resposta](const QString &texto, TTipoMensagens) {
            return texto.startsWith(QStringLiteral("Existe uma NF-e de entrada")) ? resposta : 1;
        });
        QTest::mouseClick(w<QPushButton>("bbCancelar"), Qt::LeftButton);

        QVERIFY2(nfe("nfesituacao", nfcod) == situacao, qPrintable(log()));
        QVERIFY(textos().value(0).startsWith(nfsta == QLatin1String("SA")
                                                 ? QStringLiteral("Existe uma NF-e de entrada já "
                                                                  "atualizada")
                                                 : QStringLiteral("Existe uma NF-e de entrada "
                                                                  "referente")));
        // A blocked cancellation must stop before SEFAZ, while an open entry costs one event
        // whichever way the question was answered.
        QCOMPARE(eventos(), nfsta == QLatin1String("SA") ? 0 : 1);
        QCOMPARE(sql("select count(*) from f_cancelar_nf_log where nfcod = 9001").toInt(),
                 entradaDesfeita);
        QCOMPARE(sql("select count(*) from f_cancelar_nf_log where nfcod = 9002").toInt(), 0);
        QCOMPARE(
            sql(QStringLiteral("select count(*) from f_cancelar_nf_log where nfcod = ") + nfcod)
                .toInt(),
            situacao == QLatin1String("CANCELADO") ? 1 : 0);
    }

    // Catches pending letters missing from the list, a typed filter that is not a number taken
    // as one, and letters listed with their text padded.
    void listagemCCe_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<int>("linhas");
        // Five rows are the whole pending list. "4501x", "-4501" and "0" must give the same five,
        // so a filter counts only when the text as a whole is a number above zero.
        QTest::addRow("vazio") << "" << 5;
        QTest::addRow("texto") << "4501x" << 5;
        QTest::addRow("negativo") << "-4501" << 5;
        QTest::addRow("zero") << "0" << 5;
        // The list has one row for each line of a letter, so a single letter can take up two.
        QTest::addRow("carta de duas linhas") << "4501" << 2;
        QTest::addRow("nota de serviço") << "120" << 1;
    }
    void listagemCCe() {
        QFETCH(QString, filtro);
        QFETCH(int, linhas);
        listarCCe(filtro);
        QCOMPARE(linhasCCe(), linhas);
        auto *grade = w<QTableView>("DBGrid2");
        QCOMPARE(grade->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Texto"));
        // The last expected row is read, row 1 when two are expected, so a list that came out
        // short would also yield no text here.
        const QModelIndex celula = grade->model()->index(linhas - 1, 4);
        const QString texto = grade->model()->data(celula).toString();
        QVERIFY(!texto.endsWith(QLatin1Char(' ')));
        // Exactly one stored line must equal the text shown. Quotes in it are doubled to keep the
        // SQL literal whole.
        QVERIFY(sql(QStringLiteral("select count(*) from nfccei where nfcceidescricao = '%1'")
                        .arg(QString(texto).replace('\'', QStringLiteral("''"))))
                    .toInt() == 1);
        // The signal is emitted directly, so the test does not depend on where the cell lies on
        // the screen.
        emit grade->doubleClicked(celula);
        QCOMPARE(textos().value(0), texto);
    }

    // Catches a letter row sending another row's text, a registration stored incompletely or not
    // as SEFAZ answered it, a duplicate stored, the event not printed, and the cancellation of a
    // corrected invoice recorded from the letter's event.
    void cartaDeCorrecaoEDepoisCancelamento() {
        const auto [nfcod, nfnum] = autorizada();
        // One letter with two lines of different text. Which of them is sent can then be read off
        // the request, and both depend on the one status kept in nfcce.
        amb->db().exec(
            QStringLiteral("insert into nfcce (nfccecod, nfccenfcod, nfcceseq, nfccedt) values "
                           "(90, %1, 1, now()); insert into nfccei values (90, 1, 'Peso bruto "
                           "correto: 12,5 kg.'), (90, 2, 'Quantidade de volumes correta: 3 "
                           "caixas.')")
                .arg(nfcod));
        listarCCe(nfnum);
        QCOMPARE(linhasCCe(), 2);

        // The first row, refused as a duplicate: its own text went out and nothing is stored.
        const int impressos = amb->impressos().size();
        amb->sim().admin(
            R"({"force": {"code": 573, "service": "RecepcaoEvento", "level": "item", "count": 1}})");
        escolherLinhaCCe(0);
        // Confirmations are answered yes (6) and everything else 1. This stays in force for the
        // rest of the test, the cancellation at its end included.
        MensagemSeam::ScopedResponder sim([](const QString &, TTipoMensagens tipo) {
            return tipo.Contains(tmConfirmacao) ? 6 : 1;
        });
        QTest::mouseClick(w<QPushButton>("bbEnviarCCe"), Qt::LeftButton);
        QCOMPARE(textos().last(), QStringLiteral("Carta de Correção Eletrônica não enviada.(573) - "
                                                 "DUPLICIDADE DE CARTA DE CORREÇÃO"));
        // The text is read from the request file because a refused letter leaves nothing in the
        // database to compare with.
        QCOMPARE(
            elemento(ultimoArquivo(QStringLiteral("-ped-eve.xml")), QStringLiteral("xCorrecao")),
            QStringLiteral("Peso bruto correto: 12,5 kg."));
        QVERIFY(sql("select nfccecstat from nfcce where nfccecod = 90").isEmpty());
        QCOMPARE(linhasCCe(), 2);
        QCOMPARE(amb->impressos().size(), impressos);

        // The second row, registered.
        MensagemSeam::limparMensagens();
        escolherLinhaCCe(1);
        QTest::mouseClick(w<QPushButton>("bbEnviarCCe"), Qt::LeftButton);
        QCOMPARE(textos().last(),
                 QStringLiteral("Carta de Correção Eletrônica enviada com sucesso."));
        QCOMPARE(
            elemento(ultimoArquivo(QStringLiteral("-ped-eve.xml")), QStringLiteral("xCorrecao")),
            QStringLiteral("Quantidade de volumes correta: 3 caixas."));
        // The suffix selects the answer, not the request. The columns below are compared with what
        // SEFAZ wrote in it, so no expected value depends on the run's date or protocol number.
        const QString resposta = ultimoArquivo(QStringLiteral("-eve.xml"));
        const QString ret = retEventoDoTipo(resposta, QStringLiteral("110110"));
        QVERIFY2(!ret.isEmpty(), qPrintable(resposta));
        auto nfcce = [this](const char *coluna) {
            return sql(QStringLiteral("select %1 from nfcce where nfccecod = 90")
                           .arg(QString::fromLatin1(coluna)));
        };
        QCOMPARE(nfcce("nfccetpamb"), elemento(ret, QStringLiteral("tpAmb")));
        QCOMPARE(nfcce("nfcceveraplic"), elemento(ret, QStringLiteral("verAplic")));
        QCOMPARE(nfcce("nfccecorgao"), elemento(ret, QStringLiteral("cOrgao")));
        QCOMPARE(nfcce("nfccecstat"), QStringLiteral("135"));
        // This reason is looked up in the whole answer and is thus the first xMotivo in it, which
        // need not be the event's own. The neighbouring columns are compared with the event's
        // block.
        QCOMPARE(nfcce("nfccexmotivo"), elemento(resposta, QStringLiteral("xMotivo")));
        // The identifier is an attribute, which elemento() cannot read, hence the separate pattern
        // on the event's opening tag.
        QCOMPARE(nfcce("nfcceinfevento_id"),
                 QRegularExpression(QStringLiteral("<infEvento[^>]*Id=\"([^\"]+)\""))
                     .match(ret)
                     .captured(1));
        // The key is checked twice: against the invoice, to show that the letter belongs to it,
        // and against the answer, to show that SEFAZ registered it for the same one.
        QCOMPARE(nfcce("nfccechnfe"),
                 nfe("nfechave", nfcod).remove(QRegularExpression(QStringLiteral("\\D"))));
        QCOMPARE(nfcce("nfccechnfe"), elemento(ret, QStringLiteral("chNFe")));
        QCOMPARE(nfcce("nfccetpevento"), QStringLiteral("110110"));
        QCOMPARE(nfcce("nfccexevento"), elemento(ret, QStringLiteral("xEvento")));
        QCOMPARE(nfcce("nfccenseqevento"), elemento(ret, QStringLiteral("nSeqEvento")));
        QCOMPARE(
            QDateTime::fromString(nfcce("nfccedhregevento"), QStringLiteral("yyyy-MM-dd hh:mm:ss")),
            QDateTime::fromString(elemento(ret, QStringLiteral("dhRegEvento")).left(19),
                                  Qt::ISODate));
        QCOMPARE(nfcce("nfccenprot"), elemento(ret, QStringLiteral("nProt")));
        // The stored text joins the event and its answer in one document. It is checked by outside
        // programs, against the schema and against the signature, so an error shared by the
        // writing and reading code cannot hide.
        const QString proc = nfcce("nfcce_texto_xml");
        QVERIFY(proc.contains(QStringLiteral("<procEventoNFe")));
        QTemporaryFile arquivo;
        QVERIFY(arquivo.open());
        arquivo.write(proc.toUtf8());
        // The programs open the file by name, so the text must have left Qt's buffer before they
        // start.
        arquivo.flush();
        QString saida;
        // The schema is found through an environment variable, which the test run has to set. With
        // --nonet nothing is fetched from the network.
        QVERIFY2(
            rodar(QStringLiteral("xmllint"),
                  {"--noout", "--nonet", "--schema",
                   qEnvironmentVariable("TREVIX_BIN_DIR") + "/Schemas/NFe/procEventoNFe_v1.00.xsd",
                   arquivo.fileName()},
                  &saida) == 0,
            qPrintable(saida));
        // The signature refers to infEvento by its Id, and without a DTD the program has to be
        // told which attribute that is. The path names the signature inside evento and uses
        // local-name() because the elements are in a namespace. A change to the signed part
        // between signing and storing would fail here.
        QVERIFY2(rodar(QStringLiteral("xmlsec1"),
                       {"--verify", "--trusted-pem", PkiFiles::path("ca.crt"), "--id-attr:Id",
                        "infEvento", "--node-xpath",
                        "/*[local-name()='procEventoNFe']/*[local-name()='evento']/"
                        "*[local-name()='Signature']",
                        arquivo.fileName()},
                       &saida) == 0,
                 qPrintable(saida));
        // The status is kept for the letter, not for its lines, so registering the second line
        // also takes the first one off the pending list.
        QCOMPARE(linhasCCe(), 0);
        QCOMPARE(amb->impressos().size(), impressos + 1);

        // The corrected invoice is cancelled: the cancellation's own event decides.
        confirmarJustificativa(QStringLiteral("Cancelamento devido a erro de operação"));
        MensagemSeam::limparMensagens();
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbCancelar"), Qt::LeftButton);
        QVERIFY2(nfe("nfesituacao", nfcod) == QStringLiteral("CANCELADO"), qPrintable(log()));
        // The invoice now has two registered events, the letter (110110) and the cancellation
        // (110111), so taking the first one in the answer could pick the wrong one. The comparison
        // with the letter's protocol below would show that.
        const QString canc =
            retEventoDoTipo(nfe("nfe_infcanc_xml", nfcod), QStringLiteral("110111"));
        QCOMPARE(nfe("nfe_infcanc_nprot", nfcod), elemento(canc, QStringLiteral("nProt")));
        QVERIFY(nfe("nfe_infcanc_nprot", nfcod) != nfcce("nfccenprot"));
        QCOMPARE(nfe("nfe_infprot_cstat", nfcod), elemento(canc, QStringLiteral("cStat")));
    }

    // Catches a letter SEFAZ registered on a send whose answer was lost left pending for ever
    // (every later send is refused as a duplicate).
    void cartaComRespostaPerdida() {
        const auto [nfcod, nfnum] = autorizada();
        amb->db().exec(
            QStringLiteral("insert into nfcce (nfccecod, nfccenfcod, nfcceseq, nfccedt) values "
                           "(91, %1, 1, now()); insert into nfccei values (91, 1, 'Peso bruto "
                           "correto: 12,5 kg.')")
                .arg(nfcod));
        listarCCe(nfnum);
        MensagemSeam::ScopedResponder sim([](const QString &, TTipoMensagens tipo) {
            return tipo.Contains(tmConfirmacao) ? 6 : 1;
        });
        amb->sim().admin(
            R"({"drop": {"count": 1, "service": "RecepcaoEvento", "processed": true}})");
        QTest::mouseClick(w<QPushButton>("bbEnviarCCe"), Qt::LeftButton);
        // From the operator's side the send has failed: a warning, no status stored and the letter
        // still pending, so that it can be sent again.
        QCOMPARE(MensagemSeam::mensagens().last().Tipo, TTipoMensagens(tmAdvertencia));
        QVERIFY(sql("select nfccecstat from nfcce where nfccecod = 91").isEmpty());
        QCOMPARE(linhasCCe(), 1);

        MensagemSeam::limparMensagens();
        // The event already exists at SEFAZ, so this send has to recover it and end in success. In
        // cartaDeCorrecaoEDepoisCancelamento() the refusal is forced with no event behind it, and
        // there the letter must stay pending.
        QTest::mouseClick(w<QPushButton>("bbEnviarCCe"), Qt::LeftButton);
        QCOMPARE(textos().last(),
                 QStringLiteral("Carta de Correção Eletrônica enviada com sucesso."));
        QCOMPARE(sql("select nfccecstat from nfcce where nfccecod = 91"), QStringLiteral("135"));
        const QString proc = sql("select nfcce_texto_xml from nfcce where nfccecod = 91");
        const QString ret = retEventoDoTipo(proc, QStringLiteral("110110"));
        QCOMPARE(sql("select nfccenprot from nfcce where nfccecod = 91"),
                 elemento(ret, QStringLiteral("nProt")));
        // Two empty values would also have compared equal above, so the protocol must be shown to
        // exist.
        QVERIFY(!elemento(ret, QStringLiteral("nProt")).isEmpty());
        QCOMPARE(linhasCCe(), 0);

        // A letter whose event is stored prints from it.
        amb->db().exec("update nfcce set nfcce_texto_xml = (select nfcce_texto_xml from nfcce "
                       "where nfccecod = 91) where nfccecod = 2");
        // imprimirCartaSemXML() lists the same number with no event stored and expects no print.
        // The XML copied in just above is what makes the difference.
        listarCCe(QStringLiteral("4509"));
        const int impressos = amb->impressos().size();
        MensagemSeam::limparMensagens();
        QTest::mouseClick(w<QPushButton>("bbImprimirCarta"), Qt::LeftButton);
        QCOMPARE(amb->impressos().size(), impressos + 1);
        QVERIFY(textos().isEmpty());
    }

    // Catches a letter without a stored event printed or reported.
    void imprimirCartaSemXML() {
        listarCCe(QStringLiteral("4509"));
        QCOMPARE(linhasCCe(), 1);
        escolherLinhaCCe(0);
        QTest::mouseClick(w<QPushButton>("bbImprimirCarta"), Qt::LeftButton);
        // The window is new for each test and nothing was printed before, so the total can be
        // compared with 0 instead of with an earlier count.
        QCOMPARE(amb->impressos().size(), 0);
        QVERIFY(textos().isEmpty());
    }
};

// Creates the application object that widgets need and runs the private slots, pairing each test
// with its _data slot and repeating init() and cleanup() for every row.
QTEST_MAIN(CancelamentoCCeJanelaTest)
#include "CancelamentoCCeJanelaTest.moc"
