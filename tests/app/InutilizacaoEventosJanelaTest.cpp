// Number voiding (marked invoices and a typed range) and the recipient's manifestation events,
// driven through the main window against the demo database and the SEFAZ stand-in.
#include "AcharWidget.h"
#include "JanelaDeTeste.h"
#include "MensagemSeam.h"
#include "TFDConnection.h"
#include "TFormPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace {
const QString kSeparador = QStringLiteral("* ") + QString(93, QLatin1Char('-'));

// Answers "Yes" to the questions of the action and OK to everything else.
int confirmaTudo(const QString &, TTipoMensagens tipo) {
    return tipo.Contains(tmConfirmacao) ? 6 : 1;
}
} // namespace

class InutilizacaoEventosJanelaTest : public QObject {
    Q_OBJECT
    std::unique_ptr<JanelaDeTeste> amb;

    template <typename T> T *w(const char *nome) { return acharWidget<T>(amb->janela(), nome); }
    QString sql(const QString &texto) { return amb->db().scalar(texto); }
    QString nfe(const char *coluna, const QString &nfcod) { return amb->nfe(coluna, nfcod); }
    QString nfnumDe(const QString &nfcod) {
        return sql(QStringLiteral("select nfnum from nf where nfcod = ") + nfcod);
    }
    // Lists (marked) the invoices in the given situations, whatever their date; nfnum, when given,
    // only that one.
    void listar(const QStringList &situacoes, const QString &nfnum = {}) {
        for (const char *caixa : {"CBNaoEnviado", "CBRejeitado", "CBAutorizado", "CBCancelado",
                                  "CBDenegado", "CBInutilizado"})
            w<QCheckBox>(caixa)->setChecked(situacoes.contains(QString::fromLatin1(caixa)));
        w<QCheckBox>("CBQQData")->setChecked(true);
        w<QLineEdit>("EditNFiscal")->setText(nfnum);
        QTest::mouseClick(w<QPushButton>("bbSelecionar"), Qt::LeftButton);
    }
    void listarSo(const QString &nfnum) {
        listar({"CBNaoEnviado", "CBRejeitado", "CBAutorizado", "CBCancelado", "CBDenegado",
                "CBInutilizado"},
               nfnum);
    }
    QString log() { return w<QTextEdit>("RichEditMens")->toPlainText(); }
    QString logInut() { return w<QTextEdit>("RichEditInut")->toPlainText(); }
    QString logEvento() { return w<QTextEdit>("RichEditEvento")->toPlainText(); }
    // The stand-in's requests since the last call; detalhes receives what they asked.
    QStringList pedidos(QStringList *detalhes = nullptr) {
        return amb->sim().requisicoes(detalhes);
    }
    void inutilizarFaixa(const QString &de, const QString &ate, const QString &serie = "1",
                         const QString &modelo = "55") {
        w<QLineEdit>("EditNF1")->setText(de);
        w<QLineEdit>("EditNf2")->setText(ate);
        w<QLineEdit>("EditSerie")->setText(serie);
        w<QLineEdit>("EditModelo")->setText(modelo);
        QTest::mouseClick(w<QPushButton>("bbInutilizarVarias"), Qt::LeftButton);
    }
    // The access key of the supplier's invoice the demo company received.
    QString chaveRecebida() {
        return sql(QStringLiteral("select substr(nfechave, 4) from nfe where nfenfcod = 1105"));
    }
    void enviarEvento(const QString &chave, int evento, const QString &justificativa) {
        w<QLineEdit>("EditEveChave")->setText(chave);
        w<QComboBox>("cbEventos")->setCurrentIndex(evento);
        w<QLineEdit>("EditxJus")->setText(justificativa);
        QTest::mouseClick(w<QPushButton>("bbEnvEvento"), Qt::LeftButton);
    }

private slots:
    void init() {
        amb = std::make_unique<JanelaDeTeste>();
        amb->abrir();
        pedidos();
        MensagemSeam::limparMensagens();
    }
    void cleanup() { amb.reset(); }

    // Catches a voided invoice not recorded as SEFAZ answered, the ERP follow-up left out, and the
    // year taken from today instead of the issue date.
    void inutilizaRejeitadaENaoEnviada() {
        const QString rejeitada = QStringLiteral("1019");
        amb->db().exec(QStringLiteral(
            "update nf set nfdtemi = '2025-12-30', nfdtsai = '2025-12-30' where nfcod = 1019"));
        const QString naoEnviada = QStringLiteral("1021");
        for (const QString &nfcod : {rejeitada, naoEnviada}) {
            listarSo(nfnumDe(nfcod));
            QTest::mouseClick(w<QPushButton>("bbInutilizar"), Qt::LeftButton);
            QVERIFY2(nfe("nfesituacao", nfcod) == QStringLiteral("INUTILIZADO"), qPrintable(log()));
            QCOMPARE(nfe("nfe_infprot_cstat", nfcod), QStringLiteral("102"));
            QCOMPARE(nfe("nfe_infinut_msg", nfcod),
                     QStringLiteral("Inutilização de número homologado"));
            QVERIFY(QRegularExpression(QStringLiteral("^\\d{15}$"))
                        .match(nfe("nfe_infinut_nprot", nfcod))
                        .hasMatch());
            QVERIFY(!nfe("nfe_infinut_dhrecbto", nfcod).isEmpty());
            QCOMPARE(sql(QStringLiteral("select nfsta from nf where nfcod = ") + nfcod),
                     QStringLiteral("EX"));
            QCOMPARE(sql(QStringLiteral("select count(*) from f_cancelar_nf_log where nfcod = ") +
                         nfcod),
                     QStringLiteral("1"));
            QVERIFY(JanelaDeTeste::mensagens().contains(
                QStringLiteral("Doc-e inutilizado com sucesso!")));
            // A success writes no line of its own between the separators.
            QCOMPARE(log(), kSeparador + QStringLiteral("\n\n\n") + kSeparador);
            QStringList detalhes;
            QCOMPARE(pedidos(&detalhes), QStringList{QStringLiteral("NfeInutilizacao -> 102")});
            const QString ano = nfcod == rejeitada ? QStringLiteral("25") : QStringLiteral("26");
            QVERIFY2(detalhes.size() == 1 &&
                         detalhes.first().contains(QStringLiteral("ano=%1 CNPJ=11222333000181 "
                                                                  "mod=55 serie=1 nNFIni=%2 "
                                                                  "nNFFin=%2")
                                                       .arg(ano, nfnumDe(nfcod))),
                     qPrintable(detalhes.join('\n')));
        }
    }

    // Catches two workstations voiding one invoice at the same time.
    void outraEstacaoComANota() {
        const QString nfcod = QStringLiteral("1021");
        const auto outra = amb->outraEstacao();
        QVERIFY(JanelaDeTeste::travarNota(*outra, nfcod));
        listarSo(nfnumDe(nfcod));
        QTest::mouseClick(w<QPushButton>("bbInutilizar"), Qt::LeftButton);
        QVERIFY2(
            log().contains(
                QStringLiteral("--> %1 em processamento em outra estação.").arg(nfnumDe(nfcod))),
            qPrintable(log()));
        QVERIFY(pedidos().isEmpty());
        QVERIFY(nfe("nfesituacao", nfcod) != QStringLiteral("INUTILIZADO"));

        JanelaDeTeste::travarNota(*outra, nfcod, false);
        listarSo(nfnumDe(nfcod));
        QTest::mouseClick(w<QPushButton>("bbInutilizar"), Qt::LeftButton);
        QCOMPARE(nfe("nfesituacao", nfcod), QStringLiteral("INUTILIZADO"));
    }

    // Catches an authorised invoice voided, or its refusal not reported.
    void autorizadaNaoSeInutiliza() {
        const QString nfnum = nfnumDe(QStringLiteral("1001"));
        listarSo(nfnum);
        QTest::mouseClick(w<QPushButton>("bbInutilizar"), Qt::LeftButton);
        QVERIFY(JanelaDeTeste::mensagens().contains(
            QStringLiteral("Doc-e com situação \"AUTORIZADO\" e portanto não pode ser "
                           "inutilizado!")));
        QVERIFY2(log().contains(QStringLiteral("--> %1: Operation aborted").arg(nfnum)),
                 qPrintable(log()));
        QCOMPARE(nfe("nfesituacao", QStringLiteral("1001")), QStringLiteral("AUTORIZADO"));
        QVERIFY(pedidos().isEmpty());
    }

    // Catches a number SEFAZ had already voided (563) left unrecorded, or the action going on
    // after it.
    void jaInutilizadaGravaEPara() {
        const QString primeira =
            sql("select nfcod from nf join nfe on nfenfcod = nfcod where nfesituacao = 'REJEITADO' "
                "and nfempparcod = 1 order by nfnum limit 1");
        const QString nfnum = nfnumDe(primeira);
        inutilizarFaixa(nfnum, nfnum);
        QCOMPARE(pedidos(), QStringList{QStringLiteral("NfeInutilizacao -> 102")});
        const QString rejeitadas = sql("select count(*) from nfe where nfesituacao = 'REJEITADO'");
        QVERIFY(rejeitadas.toInt() > 1);

        listar({"CBRejeitado"});
        QTest::mouseClick(w<QPushButton>("bbInutilizar"), Qt::LeftButton);
        QCOMPARE(nfe("nfesituacao", primeira), QStringLiteral("INUTILIZADO"));
        QCOMPARE(nfe("nfe_infprot_cstat", primeira), QStringLiteral("563"));
        QVERIFY(!nfe("nfe_infinut_nprot", primeira).isEmpty());
        QCOMPARE(sql(QStringLiteral("select nfsta from nf where nfcod = ") + primeira),
                 QStringLiteral("EX"));
        QVERIFY(
            JanelaDeTeste::mensagens().contains(QStringLiteral("Doc-e inutilizado com sucesso!")));
        QVERIFY2(
            log().contains(
                QStringLiteral("--> %1: Rejeição: Já existe pedido de Inutilização").arg(nfnum)),
            qPrintable(log()));
        // The action stopped at that invoice.
        QCOMPARE(pedidos(), QStringList{QStringLiteral("NfeInutilizacao -> 563")});
        QCOMPARE(sql("select count(*) from nfe where nfesituacao = 'REJEITADO'"),
                 QString::number(rejeitadas.toInt() - 1));
    }

    // Catches a range voided without its success lines and SEFAZ's answer, a refused range
    // reported as voided, and the invoice rows touched.
    void faixaInutilizada() {
        const QString situacoesDasNotas =
            QStringLiteral("select string_agg(coalesce(nfesituacao, '-'), ',' order by nfenfcod) "
                           "from nfe where nfenfcod <> 1021");
        const QString antes = sql(situacoesDasNotas);
        inutilizarFaixa(QStringLiteral("900001"), QStringLiteral("900003"));
        QVERIFY2(logInut().startsWith(
                     kSeparador +
                     QStringLiteral("\n\n--> Docs entre 900001 e 900003 inutilizados com "
                                    "sucesso!\n\n") +
                     kSeparador + QStringLiteral("\n* XML\n")),
                 qPrintable(logInut()));
        QVERIFY(logInut().contains(QStringLiteral("<cStat>102</cStat>")));
        QStringList detalhes;
        QCOMPARE(pedidos(&detalhes), QStringList{QStringLiteral("NfeInutilizacao -> 102")});
        QVERIFY2(detalhes.value(0).contains(QStringLiteral("ano=%1 CNPJ=11222333000181 mod=55 "
                                                           "serie=1 nNFIni=900001 nNFFin=900003")
                                                .arg(QDate::currentDate().year() % 100)),
                 qPrintable(detalhes.join('\n')));

        // The same range again (563), an overlapping one (256), one holding a number SEFAZ
        // authorised (241): the failure lines with SEFAZ's answer, and the reason shown.
        const QString nfcod = QStringLiteral("1021");
        listarSo(nfnumDe(nfcod));
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        QCOMPARE(nfe("nfesituacao", nfcod), QStringLiteral("AUTORIZADO"));
        pedidos();
        const QString usado = nfnumDe(nfcod);
        const struct {
            QString de, ate, codigo;
        } recusas[] = {
            {"900001", "900003", "563"}, {"900003", "900009", "256"}, {usado, usado, "241"}};
        for (const auto &r : recusas) {
            MensagemSeam::limparMensagens();
            inutilizarFaixa(r.de, r.ate);
            QVERIFY2(logInut().startsWith(
                         kSeparador +
                         QStringLiteral("\n\n--> Não foi possivel inutilizar os documentos "
                                        "selecionados!\n\n") +
                         kSeparador + QStringLiteral("\n* XML\n")),
                     qPrintable(logInut()));
            QVERIFY2(logInut().contains(QStringLiteral("<cStat>%1</cStat>").arg(r.codigo)),
                     qPrintable(logInut()));
            QCOMPARE(pedidos(), QStringList{QStringLiteral("NfeInutilizacao -> ") + r.codigo});
            QCOMPARE(JanelaDeTeste::mensagens().size(), 1);
            QVERIFY(JanelaDeTeste::mensagens().first().startsWith(QStringLiteral("Rejeição:")));
        }
        QCOMPARE(sql(situacoesDasNotas), antes);
    }

    // The messages for every field are the workflow's own tests; here the window's part: the
    // typed fields reach the check, the operator reads the message and nothing leaves.
    void faixaInvalida_data() {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("de não numérico")
            << "12a"
            << "15"
            << "1"
            << "55"
            << "O campo \"N.Fiscal de\" deve conter um número inteiro (digitado: \"12a\").";
        QTest::newRow("série decimal")
            << "12"
            << "15"
            << "1,5"
            << "55"
            << "O campo \"Serie\" deve conter um número inteiro (digitado: \"1,5\").";
        QTest::newRow("até acima do máximo")
            << "12"
            << "1000000000"
            << "1"
            << "55"
            << "O campo \"N.Fiscal até\" deve estar entre 1 e 999999999.";
        QTest::newRow("de maior que até")
            << "15"
            << "12"
            << "1"
            << "55"
            << "O campo \"N.Fiscal de\" (15) não pode ser maior que \"N.Fiscal até\" (12).";
    }

    // Catches bad typing sent to SEFAZ or answered with the bare conversion error.
    void faixaInvalida() {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, serie);
        QFETCH(QString, modelo);
        QFETCH(QString, mensagem);
        inutilizarFaixa(de, ate, serie, modelo);
        QCOMPARE(JanelaDeTeste::mensagens(),
                 QStringList{mensagem + QStringLiteral("\r\nNada foi enviado à SEFAZ.")});
        QCOMPARE(logInut(), kSeparador + QStringLiteral("\n"));
        QVERIFY(pedidos().isEmpty());
    }

    // Catches a range sent for a company without CNPJ, or a stale answer shown as this one's.
    void faixaSemCnpjDaEmpresa() {
        inutilizarFaixa(QStringLiteral("900001"), QStringLiteral("900001"));
        QVERIFY(logInut().contains(QStringLiteral("<cStat>102</cStat>")));
        pedidos();
        amb->db().exec(QStringLiteral("update par set parcnpjcpf = '' where parcod = 1"));
        inutilizarFaixa(QStringLiteral("900002"), QStringLiteral("900002"));
        QCOMPARE(logInut(), kSeparador +
                                QStringLiteral("\n\n--> Não foi possivel inutilizar os documentos "
                                               "selecionados!\n\n") +
                                kSeparador + QStringLiteral("\n* XML\n"));
        QVERIFY(JanelaDeTeste::mensagens().last().contains(QStringLiteral("não tem CNPJ")));
        QVERIFY(pedidos().isEmpty());
    }

    void manifestacao_data() {
        QTest::addColumn<int>("evento");
        QTest::addColumn<QString>("tpEvento");
        QTest::addColumn<bool>("nacional");
        QTest::newRow("confirmação") << 0 << "210200" << false;
        QTest::newRow("ciência") << 1 << "210210" << true;
        QTest::newRow("desconhecimento") << 2 << "210220" << true;
        QTest::newRow("operação não realizada") << 3 << "210240" << false;
    }

    // Catches an event sent to a state's address, with the wrong issuing body, without its
    // justification, or its answer not shown.
    void manifestacao() {
        QFETCH(int, evento);
        QFETCH(QString, tpEvento);
        QFETCH(bool, nacional);
        MensagemSeam::ScopedResponder sim(confirmaTudo);
        const QString chave = chaveRecebida();
        QCOMPARE(chave.size(), 44);
        QCOMPARE(w<QComboBox>("cbEventos")->itemText(evento).isEmpty(), false);
        enviarEvento(chave, evento, QStringLiteral("Mercadoria nao chegou ao destino"));
        QStringList detalhes;
        QCOMPARE(pedidos(&detalhes), QStringList{QStringLiteral("RecepcaoEvento -> 128")});
        const QString cOrgao = nacional ? QStringLiteral("91") : chave.left(2);
        QVERIFY2(detalhes.size() == 1 &&
                     detalhes.first().startsWith(QStringLiteral("/AN/H/NFeRecepcaoEvento4 ")) &&
                     detalhes.first().contains(
                         QStringLiteral("tpEvento=%1 cOrgao=%2 chNFe=%3 autor=11222333000181")
                             .arg(tpEvento, cOrgao, chave)),
                 qPrintable(detalhes.join('\n')));
        QCOMPARE(logEvento(),
                 QStringLiteral("\n") + kSeparador +
                     QStringLiteral("\nLote de Evento Processado\n\n") + kSeparador +
                     QStringLiteral("\n136 - Evento registrado, mas não vinculado a NF-e"));
        QVERIFY(JanelaDeTeste::mensagens().contains(chave.left(2)));
    }

    // Catches a refused or registered event shown as the batch's status, and an invoice left
    // loaded by another action taking the event over.
    void manifestacaoRespostas() {
        MensagemSeam::ScopedResponder sim(confirmaTudo);
        const QString chave = chaveRecebida();
        // The send leaves the demo company's own invoice loaded in the engine.
        const QString propria = QStringLiteral("1021");
        listarSo(nfnumDe(propria));
        QTest::mouseClick(w<QPushButton>("bbEnviar"), Qt::LeftButton);
        QCOMPARE(nfe("nfesituacao", propria), QStringLiteral("AUTORIZADO"));
        pedidos();
        enviarEvento(chave, 1, QString());
        QVERIFY2(logEvento().endsWith(
                     QStringLiteral("136 - Evento registrado, mas não vinculado a NF-e")),
                 qPrintable(logEvento()));
        enviarEvento(chave, 1, QString());
        QVERIFY2(logEvento().endsWith(QStringLiteral("573 - Rejeição: Duplicidade de Evento")),
                 qPrintable(logEvento()));
        amb->sim().admin(R"({"force": {"code": 135, "service": "RecepcaoEvento"}})");
        enviarEvento(chave, 0, QString());
        QVERIFY2(logEvento().endsWith(QStringLiteral("135 - Evento registrado e vinculado a NF-e")),
                 qPrintable(logEvento()));
        // The demo company issued 1021: it is not its recipient.
        enviarEvento(nfe("substr(nfechave, 4)", propria), 1, QString());
        QVERIFY2(logEvento().endsWith(
                     QStringLiteral("575 - Rejeição: O autor do evento diverge do destinatário "
                                    "da NF-e")),
                 qPrintable(logEvento()));
        QCOMPARE(pedidos().filter(QStringLiteral("RecepcaoEvento -> 128")).size(), 4);
    }

    // Catches an event sent without a key, without the operator's yes, or with a key whose state
    // is not a number.
    void manifestacaoRecusas() {
        enviarEvento(QString(), 1, QString());
        QCOMPARE(JanelaDeTeste::mensagens(),
                 QStringList{QStringLiteral("Informe a chave da NFe!")});
        QCOMPARE(logEvento(), QString());

        // Not confirmed: the log keeps the opening lines only.
        MensagemSeam::limparMensagens();
        enviarEvento(chaveRecebida(), 1, QString());
        QCOMPARE(JanelaDeTeste::mensagens(),
                 QStringList{QStringLiteral("Tem certeza que deseja enviar este evento?")});
        QCOMPARE(logEvento(), QStringLiteral("\n") + kSeparador);

        MensagemSeam::ScopedResponder sim(confirmaTudo);
        const QString letras = QStringLiteral("SP") + chaveRecebida().mid(2);
        enviarEvento(letras, 0, QString());
        QVERIFY2(logEvento().endsWith(QStringLiteral("'SP' is not a valid integer value")),
                 qPrintable(logEvento()));
        QVERIFY(pedidos().isEmpty());
    }
};

QTEST_MAIN(InutilizacaoEventosJanelaTest)
#include "InutilizacaoEventosJanelaTest.moc"
