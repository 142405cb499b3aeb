// trevix-autosend run as an operator runs it, against a demo database of its own, the SEFAZ
// stand-in and an SMTP sink (the window tests' installation); beside the window's own automatic
// sending on the same database, and stopped with SIGTERM in the middle of a cycle.
#include "EnvioAutomatico.h"
#include "JanelaDeTeste.h"
#include "TFormPrincipal.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {
// The binary under test: the built one, or the one a package installed (TREVIX_AUTOSEND).
QString programa() {
    const QString instalado = qEnvironmentVariable("TREVIX_AUTOSEND");
    return instalado.isEmpty() ? qEnvironmentVariable("TREVIX_BIN_DIR") + "/trevix-autosend"
                               : instalado;
}
} // namespace

class AutosendTest : public QObject {
    Q_OBJECT
    std::unique_ptr<JanelaDeTeste> amb;
    int m_autorizacoes = 0;

    QString sql(const QString &texto) { return amb->db().scalar(texto); }
    // Authorisation requests that reached the stand-in so far in this test.
    int autorizacoes() {
        m_autorizacoes +=
            amb->sim().requisicoes().filter(QStringLiteral("NFeAutorizacao ->")).size();
        return m_autorizacoes;
    }
    QString nfe(const char *coluna, const QString &nfcod) {
        return sql(QStringLiteral("select coalesce(%1::text, '') from nfe where nfenfcod = %2")
                       .arg(QString::fromLatin1(coluna), nfcod));
    }
    // Recorded whole: authorised with its protocol as the stand-in gave it.
    bool autorizada(const QString &nfcod) {
        return nfe("nfesituacao", nfcod) == QLatin1String("AUTORIZADO") &&
               nfe("nfe_infprot_cstat", nfcod) == QLatin1String("100") &&
               !nfe("nfe_infprot_nprot", nfcod).isEmpty() &&
               nfe("nfe_texto_xml", nfcod).contains(QLatin1String("<Signature"));
    }
    // Untouched: nothing of an authorisation recorded.
    bool intocada(const QString &nfcod) {
        return nfe("nfesituacao", nfcod) == QLatin1String("NAO_ENVIADO") &&
               nfe("nfe_infprot_nprot", nfcod).isEmpty() &&
               nfe("nfe_infprot_cstat", nfcod).isEmpty();
    }
    int destinatariosComEmail(const QStringList &nfcods) {
        return sql(QStringLiteral("select count(*) from nf join par on nfparcod = parcod where "
                                  "nfcod in (%1) and trim(coalesce(paremail, '')) <> ''")
                       .arg(nfcods.join(',')))
            .toInt();
    }
    QStringList argumentos(const QStringList &extra = {}) {
        return QStringList{
                   "--db",
                   QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                       .arg(amb->db().host(), amb->db().port(), amb->db().name(), amb->db().user()),
                   "--company",
                   "1",
                   "--employee",
                   "2"} +
               extra;
    }
    // The service started with the database password in a libpq password file; its log in a file.
    void iniciar(QProcess &p, const QStringList &extra) {
        const QString pgpass = amb->pasta() + "/pgpass";
        QFile f(pgpass);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            QStringLiteral("*:*:*:%1:%2\n").arg(amb->db().user(), amb->db().password()).toUtf8());
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSFILE", pgpass);
        env.remove("PGPASSWORD");
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(amb->pasta() + "/autosend.log", QIODevice::Append);
        p.setStandardErrorFile(amb->pasta() + "/autosend.log", QIODevice::Append);
        p.start(programa(), argumentos(extra));
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
    }
    int rodar(const QStringList &extra) {
        QProcess p;
        iniciar(p, extra);
        if (!p.waitForFinished(300000))
            return -2;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString log() {
        QFile f(amb->pasta() + "/autosend.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void cleanup() {
        amb.reset();
        m_autorizacoes = 0;
    }

    // Catches a password taken from the command line (visible to every user) or from a file that
    // others may read, and a missing company taken as some default.
    void usoIncorreto_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mensagem");
        QTest::addRow("senha na linha de comando")
            << QStringList{"--db", "host=x password=segredo", "--company", "1", "--employee", "2"}
            << "PGPASSFILE";
        QTest::addRow("sem empresa")
            << QStringList{"--db", "host=x", "--employee", "2"} << "--company";
        QTest::addRow("minutos zero")
            << QStringList{"--db", "host=x", "--company", "1", "--employee", "2", "--minutes", "0"}
            << "--minutes";
        QTest::addRow("aspas sem fim")
            << QStringList{"--db", "host='x", "--company", "1", "--employee", "2"} << "--db";
        QTest::addRow("parâmetro desconhecido")
            << QStringList{"--db", "host=x sslmode=disable", "--company", "1", "--employee", "2"}
            << "sslmode";
    }
    void usoIncorreto() {
        QFETCH(QStringList, args);
        QFETCH(QString, mensagem);
        QProcess p;
        p.start(programa(), args);
        QVERIFY(p.waitForFinished(60000));
        const QString saida = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(saida.contains(mensagem), qPrintable(saida));
        QVERIFY(!saida.contains(QStringLiteral("segredo")));
    }

    // Catches a password or PIN file others can read being used.
    void arquivoDeSenhaAberto_data() {
        QTest::addColumn<QString>("opcao");
        QTest::addRow("senha do banco") << "--password-file";
        QTest::addRow("PIN do token") << "--pin-file";
    }
    void arquivoDeSenhaAberto() {
        QFETCH(QString, opcao);
        QTemporaryFile arquivo;
        QVERIFY(arquivo.open());
        arquivo.write("segredo\n");
        arquivo.close();
        QVERIFY(arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ReadOther));
        QProcess p;
        p.start(programa(),
                {"--db", "host=x", "--company", "1", "--employee", "2", opcao, arquivo.fileName()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("chmod 600")));
    }

    // Catches an unsent invoice of the day left behind, one recorded without its protocol, an
    // e-mail missing or sent twice, anything sent twice by a second run, an older invoice sent
    // without --all-dates, and --all-dates not reaching it.
    void umaVez() {
        amb = std::make_unique<JanelaDeTeste>();
        const QStringList nfcods = amb->naoEnviadas(3);
        QCOMPARE(nfcods.size(), 3);
        amb->deixarSo(nfcods);
        const QString antiga = nfcods.last();
        amb->db().exec(QStringLiteral("update nf set nfdtemi = current_date - 40 where nfcod = ") +
                       antiga);
        const QStringList doDia = nfcods.mid(0, 2);

        QCOMPARE(rodar({"--once"}), 0);
        for (const QString &nfcod : doDia)
            QVERIFY2(autorizada(nfcod), qPrintable(log()));
        QVERIFY(intocada(antiga));
        QCOMPARE(autorizacoes(), 2);
        const int emails = destinatariosComEmail(doDia);
        QVERIFY(emails > 0);
        QCOMPARE(amb->emails().size(), emails);
        QVERIFY2(log().contains(QStringLiteral("(AUTORIZADO)")), qPrintable(log()));

        QCOMPARE(rodar({"--once"}), 0);
        QCOMPARE(autorizacoes(), 2);
        QCOMPARE(amb->emails().size(), emails);
        QVERIFY2(log().contains(QStringLiteral("Nenhuma nota a enviar.")), qPrintable(log()));

        QCOMPARE(rodar({"--once", "--all-dates"}), 0);
        QVERIFY2(autorizada(antiga), qPrintable(log()));
        QCOMPARE(autorizacoes(), 3);
    }

    // Catches a failed cycle reported as success to cron.
    void cicloComFalha() {
        amb = std::make_unique<JanelaDeTeste>();
        const QStringList nfcods = amb->naoEnviadas(1);
        amb->deixarSo(nfcods);
        amb->pararSimulador();
        QCOMPARE(rodar({"--once"}), 1);
        QVERIFY(intocada(nfcods.first()));
        QVERIFY2(log().contains(QStringLiteral("Ciclo terminado com falha")), qPrintable(log()));
    }

    // Catches a window and a service sending one invoice twice when both run their cycle on the
    // same database at the same time.
    void janelaEServicoAoMesmoTempo() {
        amb = std::make_unique<JanelaDeTeste>();
        const QStringList nfcods = amb->naoEnviadas(4);
        QCOMPARE(nfcods.size(), 4);
        amb->deixarSo(nfcods);
        amb->abrir();
        amb->sim().requisicoes();
        QProcess servico;
        iniciar(servico, {"--once"});
        amb->janela().envioAutomatico().ExecutarCiclo();
        // The window's cycle lets events through, so the service may have been seen ending.
        if (servico.state() != QProcess::NotRunning)
            QVERIFY(servico.waitForFinished(300000));
        QCOMPARE(servico.exitCode(), 0);
        for (const QString &nfcod : nfcods)
            QVERIFY2(autorizada(nfcod), qPrintable(log()));
        QCOMPARE(autorizacoes(), 4);
    }

    // Catches a service killed in the middle of an invoice's recording, one that goes on with the
    // next invoices after SIGTERM or exits with a failure, and a next run that does not finish the
    // rest or sends the stopped one again.
    void sigtermTerminaANotaEmMaos() {
        amb = std::make_unique<JanelaDeTeste>();
        const QStringList nfcods = amb->naoEnviadas(3);
        amb->deixarSo(nfcods);
        // Slow answers, so that the signal surely comes while the first invoice is in hand.
        amb->sim().admin(R"({"delay_ms": 700})");
        QProcess servico;
        iniciar(servico, {"--once"});
        QTRY_VERIFY_WITH_TIMEOUT(autorizacoes() >= 1, 120000);
        servico.terminate();
        QVERIFY(servico.waitForFinished(120000));
        QCOMPARE(servico.exitStatus(), QProcess::NormalExit);
        QCOMPARE(servico.exitCode(), 0);
        int autorizadas = 0;
        for (const QString &nfcod : nfcods) {
            QVERIFY2(autorizada(nfcod) || intocada(nfcod), qPrintable(nfcod + '\n' + log()));
            autorizadas += autorizada(nfcod) ? 1 : 0;
        }
        QVERIFY2(autorizadas >= 1 && autorizadas < nfcods.size(), qPrintable(log()));
        QVERIFY2(log().contains(QStringLiteral("Envio interrompido")), qPrintable(log()));

        amb->sim().admin(R"({"delay_ms": 0})");
        QCOMPARE(rodar({"--once"}), 0);
        for (const QString &nfcod : nfcods)
            QVERIFY2(autorizada(nfcod), qPrintable(log()));
        QCOMPARE(autorizacoes(), nfcods.size());
    }

    // Catches the service mode (no --once) that does not cycle by itself or ignores SIGTERM while
    // it waits for the next tick.
    void servicoContinuo() {
        amb = std::make_unique<JanelaDeTeste>();
        const QStringList nfcods = amb->naoEnviadas(1);
        amb->deixarSo(nfcods);
        QProcess servico;
        iniciar(servico, {"--minutes", "60"});
        QTRY_VERIFY_WITH_TIMEOUT(autorizada(nfcods.first()), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(log().contains(QStringLiteral("(AUTORIZADO)")), 30000);
        servico.terminate();
        QVERIFY(servico.waitForFinished(30000));
        QCOMPARE(servico.exitCode(), 0);
        QVERIFY2(log().contains(QStringLiteral("Envio automático encerrado.")), qPrintable(log()));
    }
};

QTEST_MAIN(AutosendTest)
#include "AutosendTest.moc"
