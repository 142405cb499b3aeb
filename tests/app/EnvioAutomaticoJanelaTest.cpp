// The automatic sending of the main window: switching it on and off, and its cycles against the
// demo database, the SEFAZ stand-in and an SMTP sink.
#include "AcharWidget.h"
#include "ConfigNFeIni.h"
#include "EnvioAutomatico.h"
#include "GuardaAcao.h"
#include "JanelaDeTeste.h"
#include "MensagemSeam.h"
#include "TFormPrincipal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

namespace {
const QString kAviso = QStringLiteral("Informe o tempo para o envio automático.");
const QString kAtivado =
    QStringLiteral("Processo de envio automático ativado, por favor não feche a rotina Trevix 4.0");
} // namespace

class EnvioAutomaticoJanelaTest : public QObject {
    Q_OBJECT
    std::unique_ptr<JanelaDeTeste> amb;

    template <typename T> T *w(const char *nome) { return acharWidget<T>(amb->janela(), nome); }
    QString sql(const QString &texto) { return amb->db().scalar(texto); }
    EnvioAutomatico &auto_() { return amb->janela().envioAutomatico(); }
    int autorizacoes() {
        return amb->sim().requisicoes().filter(QStringLiteral("NFeAutorizacao ->")).size();
    }
    // Only these invoices stay listed, the first dated today and the rest a month ago.
    void soEstas(const QStringList &nfcods) {
        amb->deixarSo(nfcods);
        amb->db().exec(QStringLiteral("update nf set nfdtemi = current_date - 30 where nfcod in "
                                      "(%1) and nfcod <> %2")
                           .arg(nfcods.join(','), nfcods.first()));
    }
    QString situacao(const QString &nfcod) {
        return sql(QStringLiteral("select coalesce(nfesituacao, '') from nfe where nfenfcod = ") +
                   nfcod);
    }

private slots:
    void init() {
        amb = std::make_unique<JanelaDeTeste>();
        amb->abrir();
        amb->sim().requisicoes();
        MensagemSeam::limparMensagens();
    }
    void cleanup() { amb.reset(); }

    // Catches the period taken from a field that is not a whole number, the warning not repeated
    // when the box is unchecked by the warning itself, and a timer left running behind an unchecked
    // box.
    void alternar_data() {
        QTest::addColumn<QString>("minutos");
        QTest::addColumn<bool>("ligado");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addRow("vazio") << "" << false << QStringList{kAviso, kAviso};
        QTest::addRow("zero") << "0" << false << QStringList{kAviso, kAviso};
        QTest::addRow("grande demais") << "99999999" << false << QStringList{kAviso, kAviso};
        QTest::addRow("cinco") << "5" << true << QStringList{kAtivado};
    }
    void alternar() {
        QFETCH(QString, minutos);
        QFETCH(bool, ligado);
        QFETCH(QStringList, mensagens);
        w<QLineEdit>("EditTempEnvioAuto")->setText(minutos);
        w<QCheckBox>("cbEnvioAuto")->click();
        QCOMPARE(JanelaDeTeste::mensagens(), mensagens);
        QCOMPARE(w<QCheckBox>("cbEnvioAuto")->isChecked(), ligado);
        QCOMPARE(auto_().TimerEnvAuto().isActive(), ligado);
        if (!ligado)
            return;
        QCOMPARE(auto_().TimerEnvAuto().interval(), 5 * 60000);

        // Minutes cleared while running: unchecking warns once and the timer stops all the same.
        MensagemSeam::limparMensagens();
        w<QLineEdit>("EditTempEnvioAuto")->clear();
        w<QCheckBox>("cbEnvioAuto")->click();
        QCOMPARE(JanelaDeTeste::mensagens(), QStringList{kAviso});
        QVERIFY(!auto_().TimerEnvAuto().isActive());
    }

    // Catches a cycle that keeps the operator's period or situations, asks the "Gerar novo XML"
    // confirmation, leaves preview on or e-mail off (on screen and in the option file), or sends
    // only today's invoices although "Qualquer data" is checked.
    void cicloQualquerData() {
        const QStringList nfcods = amb->naoEnviadas(2);
        QCOMPARE(nfcods.size(), 2);
        soEstas(nfcods);
        w<QCheckBox>("CBQQData")->setChecked(true);
        w<QCheckBox>("CBPreview")->setChecked(true);
        w<QCheckBox>("cbEnviarEmail")->setChecked(false);
        w<QCheckBox>("cbGerarXML")->setChecked(true);
        w<QCheckBox>("CBAutorizado")->setChecked(true);
        w<QCheckBox>("CBRejeitado")->setChecked(true);
        MensagemSeam::limparMensagens();

        QCOMPARE(auto_().ExecutarCiclo(), EnvioAutomatico::Resultado::Enviado);

        for (const QString &nfcod : nfcods)
            QCOMPARE(situacao(nfcod), QStringLiteral("AUTORIZADO"));
        QCOMPARE(autorizacoes(), 2);
        QVERIFY(
            !JanelaDeTeste::mensagens().join('\n').contains(QStringLiteral("sobrescrever XML")));
        QVERIFY(!w<QCheckBox>("CBPreview")->isChecked());
        QVERIFY(w<QCheckBox>("cbEnviarEmail")->isChecked());
        QVERIFY(!w<QCheckBox>("cbGerarXML")->isChecked());
        QVERIFY(w<QCheckBox>("CBNaoEnviado")->isChecked());
        QVERIFY(!w<QCheckBox>("CBAutorizado")->isChecked());
        QVERIFY(!w<QCheckBox>("CBRejeitado")->isChecked());
        QCOMPARE(w<QDateEdit>("DTPDe")->date(), QDate::currentDate());
        QCOMPARE(w<QDateEdit>("DTPAte")->date(), QDate::currentDate());
        const ConfigNFeIni ini;
        QVERIFY(!ini.ler(ConfigNFeIni::VisualizarMarcado));
        QVERIFY(ini.ler(ConfigNFeIni::EnviarEmailMarcado));
        // One e-mail per recipient with an address.
        const int comEmail =
            sql(QStringLiteral("select count(*) from nf join par on nfparcod = parcod where nfcod "
                               "in (%1) and trim(coalesce(paremail, '')) <> ''")
                    .arg(nfcods.join(',')))
                .toInt();
        QVERIFY(comEmail > 0);
        QCOMPARE(amb->emails().size(), comEmail);
    }

    // Catches a cycle that sends an older invoice without "Qualquer data", and one that does more
    // than refresh the list when there is nothing of the day to send.
    void cicloSemNadaDoDia() {
        const QStringList nfcods = amb->naoEnviadas(2);
        soEstas(nfcods);
        amb->db().exec(QStringLiteral("update nf set nfdtemi = current_date - 1 where nfcod = ") +
                       nfcods.first());
        w<QCheckBox>("CBQQData")->setChecked(false);
        QCOMPARE(auto_().ExecutarCiclo(), EnvioAutomatico::Resultado::Vazio);
        QCOMPARE(autorizacoes(), 0);
        QCOMPARE(situacao(nfcods.first()), QStringLiteral("NAO_ENVIADO"));
        QCOMPARE(JanelaDeTeste::mensagens(), QStringList{});
        QCOMPARE(amb->emails().size(), 0);
    }

    // Catches a failed cycle that switches the automatic sending off or is not logged.
    void cicloComFalhaMantemOTimer() {
        const QStringList nfcods = amb->naoEnviadas(1);
        soEstas(nfcods);
        w<QLineEdit>("EditTempEnvioAuto")->setText("5");
        w<QCheckBox>("cbEnvioAuto")->click();
        amb->pararSimulador();
        QCOMPARE(auto_().ExecutarCiclo(), EnvioAutomatico::Resultado::Falhou);
        QVERIFY(w<QCheckBox>("cbEnvioAuto")->isChecked());
        QVERIFY(auto_().TimerEnvAuto().isActive());
        const QString nfnum =
            sql(QStringLiteral("select nfnum from nf where nfcod = ") + nfcods.first());
        const QString log = w<QTextEdit>("RichEditMens")->toPlainText();
        QVERIFY2(log.contains(QStringLiteral("--> %1: ").arg(nfnum)), qPrintable(log));
        QCOMPARE(situacao(nfcods.first()), QStringLiteral("NAO_ENVIADO"));
    }

    // Catches a tick that starts a cycle inside a manual action instead of after it.
    void acaoManualAdiaOTick() {
        soEstas(amb->naoEnviadas(1));
        QSignalSpy ciclos(&auto_(), &EnvioAutomatico::cicloTerminado);
        {
            GuardaAcao manual;
            QVERIFY(manual.Ativa());
            auto_().TimerEnvAutoTimer();
            QTest::qWait(600);
            QCOMPARE(ciclos.count(), 0);
            QCOMPARE(autorizacoes(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(ciclos.count(), 1, 60000);
        QCOMPARE(ciclos.first().first().value<EnvioAutomatico::Resultado>(),
                 EnvioAutomatico::Resultado::Enviado);
        QCOMPARE(autorizacoes(), 1);
    }
};

QTEST_MAIN(EnvioAutomaticoJanelaTest)
#include "EnvioAutomaticoJanelaTest.moc"
