// Start-up of the real executable: the nine values, failures reported on standard error with a
// non-zero exit.
#include "TestDatabase.h"
#include "TestPaths.h"

#include <QProcess>
#include <QtTest>

namespace {
struct Execucao {
    int codigo = -1;
    QString erro;
};

Execucao executar(const QStringList &argumentos, const QString &captura = QString()) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TREVIX_NONINTERACTIVE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!captura.isEmpty())
        env.insert(QStringLiteral("TREVIX_SCREENSHOT"), captura);
    p.setProcessEnvironment(env);
    p.start(TestPaths::binDir() + QStringLiteral("/trevix"), argumentos);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// A loopback port where nobody listens (privileged, never a database server's).
QString portaFechada() {
    return QStringLiteral("1");
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Catches a crash or a silent exit when the company or employee value is not a whole number.
    void valorNaoNumerico_data() {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("funcionario");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("empresa") << "abc"
                                 << "2"
                                 << "'abc' não é um número inteiro válido para o parâmetro 6";
        QTest::newRow("funcionário") << "1"
                                     << "2x"
                                     << "'2x' não é um número inteiro válido para o parâmetro 7";
        QTest::newRow("faltando") << ""
                                  << ""
                                  << "'' não é um número inteiro válido para o parâmetro 6";
    }
    void valorNaoNumerico() {
        QFETCH(QString, empresa);
        QFETCH(QString, funcionario);
        QFETCH(QString, esperado);
        const Execucao r = executar({"127.0.0.1", portaFechada(), "trevix", "segredo-123", "erp",
                                     empresa, funcionario, "op", ""});
        QVERIFY2(r.codigo > 0, qPrintable(r.erro));
        QVERIFY2(r.erro.contains(esperado), qPrintable(r.erro));
        QVERIFY(!r.erro.contains(QStringLiteral("segredo-123")));
    }

    // Catches a refused connection that crashes, hangs or prints the password.
    void conexaoRecusada() {
        const Execucao r = executar(
            {"127.0.0.1", portaFechada(), "trevix", "segredo-456", "erp", "1", "2", "op", ""});
        QVERIFY2(r.codigo > 0, qPrintable(r.erro));
        QVERIFY2(
            r.erro.contains(QStringLiteral("Não foi possível conectar ao banco de dados \"erp\"")),
            qPrintable(r.erro));
        QVERIFY(!r.erro.contains(QStringLiteral("segredo-456")));
    }

    // Catches a start-up that fails on the demo database, and the screenshot hook not writing a
    // picture.
    void iniciaNoBancoDemo() {
        TestDatabase db(TestDatabase::Content::Demo);
        QTemporaryDir pasta;
        const QString png = pasta.filePath(QStringLiteral("janela.png"));
        const Execucao r = executar(
            {db.host(), db.port(), db.user(), db.password(), db.name(), "1", "2", "op", ""}, png);
        QVERIFY2(r.codigo == 0, qPrintable(r.erro));
        QImage imagem(png);
        QVERIFY(!imagem.isNull());
        QVERIFY(imagem.width() > 600 && imagem.height() > 400);
        QVERIFY(!imagem.allGray());
    }

    // Catches start-up values handed to Qt as its own options: a login "-platform" aborted the
    // program, an "other" value "-reverse" mirrored the window.
    void valoresQueParecemOpcoesDoQt_data() {
        QTest::addColumn<QString>("usuarioLogado");
        QTest::addColumn<QString>("outros");
        QTest::newRow("-platform") << "-platform"
                                   << "-reverse";
        QTest::newRow("-reverse") << "op"
                                  << "-reverse";
        QTest::newRow("-style") << "-style"
                                << "-qwindowgeometry";
    }
    void valoresQueParecemOpcoesDoQt() {
        QFETCH(QString, usuarioLogado);
        QFETCH(QString, outros);
        TestDatabase db(TestDatabase::Content::Demo);
        QTemporaryDir pasta;
        const QString png = pasta.filePath(QStringLiteral("janela.png"));
        const Execucao r = executar({db.host(), db.port(), db.user(), db.password(), db.name(), "1",
                                     "2", usuarioLogado, outros},
                                    png);
        QVERIFY2(r.codigo == 0, qPrintable(r.erro));
        QVERIFY(QFile::exists(png));
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "StartupTest.moc"
