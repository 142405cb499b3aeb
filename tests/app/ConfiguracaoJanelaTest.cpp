// The main window applies the company's settings to the engine, DANFE and mail components, saves
// the configuration tab, warns about the certificate's expiry, asks SEFAZ for its status and runs
// one action at a time.
#include "AcharWidget.h"
#include "CertificateStore.h"
#include "ConfiguracaoEmpresa.h"
#include "Exception.h"
#include "JanelaDeTeste.h"
#include "MensagemSeam.h"
#include "PkiFiles.h"
#include "TConfiguracoesNFe.h"
#include "TDM.h"
#include "TFormPrincipal.h"
#include "TFormStatus.h"
#include "TextosSefaz.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {
QStringList textos() {
    return JanelaDeTeste::mensagens();
}

// A certificate of the demo company from the test CA that expires `dias` days from now, imported
// into the current store; returns its serial.
QString certificadoQueVenceEm(int dias, const QString &pasta) {
    const QString pki = qEnvironmentVariable("TREVIX_PKI_DIR");
    const QString base = pasta + QStringLiteral("/vence") + QString::number(dias);
    const QString serial = QStringLiteral("7E57%1").arg(dias, 4, 10, QLatin1Char('0'));
    auto rodar = [](const QStringList &args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"), args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            qFatal("openssl: %s", p.readAll().constData());
    };
    rodar({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", base + ".key", "-out",
           base + ".csr", "-subj", "/C=BR/O=ICP-Brasil/CN=EMPRESA DEMO LTDA:11222333000181"});
    rodar({"x509", "-req", "-in", base + ".csr", "-CA", pki + "/ca.crt", "-CAkey", pki + "/ca.key",
           "-set_serial", "0x" + serial, "-days", QString::number(dias), "-sha256", "-out",
           base + ".crt"});
    rodar({"pkcs12", "-export", "-in", base + ".crt", "-inkey", base + ".key", "-out",
           base + ".pfx", "-passout", "pass:x"});
    QFile pfx(base + ".pfx");
    pfx.open(QIODevice::ReadOnly);
    CertificateStore(qEnvironmentVariable("TREVIX_CERT_STORE")).importPkcs12(pfx.readAll(), "x");
    return serial;
}
} // namespace

class ConfiguracaoJanelaTest : public QObject {
    Q_OBJECT
    std::unique_ptr<JanelaDeTeste> amb;

    template <typename T> T *w(const char *nome) { return acharWidget<T>(amb->janela(), nome); }
    void cert(const QString &atribuicoes) {
        amb->db().exec(
            QStringLiteral("update cert set %1 where certempparcod = 1").arg(atribuicoes));
    }

private slots:
    void init() { amb = std::make_unique<JanelaDeTeste>(); }
    void cleanup() { amb.reset(); }

    // Catches a company column read into the wrong setting, a default overwritten by an empty
    // column, or margins rounded away from even.
    void cadastroParaComponentes_data() {
        QTest::addColumn<QString>("atribuicoes");
        QTest::addColumn<int>("ambiente");
        QTest::addColumn<int>("tipoDanfe");
        QTest::addColumn<int>("cryptLib");
        QTest::addColumn<int>("margemSup");
        QTest::addColumn<int>("margemEsq");
        QTest::addRow("ambiente 0, retrato vazio, margens 0.7/0.5")
            << "certnfeambiente = 0, certnfetipodanfe = '', certnfemargemsuperior = 0.7, "
               "certnfemargemesquerda = 0.5"
            << int(taHomologacao) << int(tiRetrato) << int(cryWinCrypt) << 1 << 0;
        QTest::addRow("ambiente nulo, SSL vazio mantém o padrão")
            << "certnfeambiente = null, certnfesslcryptlib = '', certnfemargemsuperior = 1.5, "
               "certnfemargemesquerda = 2.5"
            << int(taHomologacao) << int(tiRetrato) << int(cryWinCrypt) << 2 << 2;
        QTest::addRow("produção, paisagem, OpenSSL")
            << "certnfeambiente = 1, certnfetipodanfe = 'P', certnfesslcryptlib = 'cryOpenSSL'"
            << int(taProducao) << int(tiPaisagem) << int(cryOpenSSL) << 6 << 6;
    }
    void cadastroParaComponentes() {
        QFETCH(QString, atribuicoes);
        QFETCH(int, ambiente);
        QFETCH(int, tipoDanfe);
        QFETCH(int, cryptLib);
        QFETCH(int, margemSup);
        QFETCH(int, margemEsq);
        cert(atribuicoes);
        amb->abrir();
        const TFxNFe &fx = amb->dm().FxNFe1;
        const TFxNFeDANFeRL &danfe = amb->dm().FxNFeDANFeRL1;
        QCOMPARE(int(fx.Configuracoes.WebServices.Ambiente), ambiente);
        QCOMPARE(int(danfe.TipoDANFE), tipoDanfe);
        QCOMPARE(int(fx.Configuracoes.Geral.SSLCryptLib()), cryptLib);
        QCOMPARE(danfe.MargemSuperior, double(margemSup));
        QCOMPARE(danfe.MargemEsquerda, double(margemEsq));
        // The rest of the row and the installation settings reach the components too.
        QCOMPARE(fx.Configuracoes.Arquivos.PathSalvar(), amb->pasta() + QStringLiteral("/xml"));
        QCOMPARE(danfe.PathPDF, amb->pasta() + QStringLiteral("/pdf"));
        QCOMPARE(fx.Configuracoes.Certificados.NumeroSerie(), QStringLiteral("1A2B3C4D5E6F0001"));
        QCOMPARE(fx.Configuracoes.WebServices.UF(), QStringLiteral("SP"));
        QCOMPARE(fx.Configuracoes.Arquivos.IniServicos(), amb->sim().ini());
        QCOMPARE(danfe.Fonte.Nome, nfArial);
        QVERIFY(fx.MAIL() == &amb->dm().FxMail1);
        QVERIFY(fx.DANFE() == &amb->dm().FxNFeDANFeRL1);
        QCOMPARE(amb->dm().FxMail1.Host,
                 amb->db().scalar("select conf_email_smtp from conf where confempparcod = 1"));
    }

    // Catches a save that stores one row only, or components left with the old settings.
    void salvarReaplica() {
        amb->abrir();
        auto *abas = w<QTabWidget>("PageControl1");
        abas->setCurrentIndex(5);
        // On the button's indicator: a radio button takes clicks on its indicator and caption only.
        for (const char *radio : {"DBRGAmbiente_Producao", "DBRGTipoDanfe_Paisagem"}) {
            auto *b = w<QRadioButton>(radio);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        }
        auto *porta = w<QLineEdit>("DBEditPorta");
        porta->selectAll();
        QTest::keyClicks(porta, QStringLiteral("2525"));
        auto *host = w<QLineEdit>("DBEditHost");
        host->selectAll();
        QTest::keyClicks(host, QStringLiteral("smtp.exemplo.com.br"));
        MensagemSeam::limparMensagens();
        QTest::mouseClick(w<QPushButton>("bbSalvarSSL"), Qt::LeftButton);

        QCOMPARE(textos().last(), QStringLiteral("Dados salvos com sucesso!"));
        QCOMPARE(amb->db().scalar("select certnfeambiente from cert where certempparcod = 1"), "1");
        QCOMPARE(amb->db().scalar("select certnfetipodanfe from cert where certempparcod = 1"),
                 "P");
        QCOMPARE(amb->db().scalar("select conf_email_porta_smtp from conf where confempparcod = 1"),
                 "2525");
        QCOMPARE(amb->dm().FxNFe1.Configuracoes.WebServices.Ambiente, taProducao);
        QCOMPARE(amb->dm().FxNFeDANFeRL1.TipoDANFE, tiPaisagem);
        QCOMPARE(amb->dm().FxMail1.Port, QStringLiteral("2525"));
        QCOMPARE(amb->dm().FxMail1.Host, QStringLiteral("smtp.exemplo.com.br"));
    }

    // Catches a letter typed into a numeric column taken as stored.
    void margemNaoNumericaRecusada() {
        amb->abrir();
        auto *margem = w<QLineEdit>("DBEditMargemSup");
        margem->selectAll();
        QTest::keyClicks(margem, QStringLiteral("abc"));
        QVERIFY(!margem->styleSheet().isEmpty());
        QTest::mouseClick(w<QPushButton>("bbSalvarSSL"), Qt::LeftButton);
        QCOMPARE(amb->db().scalar("select certnfemargemsuperior from cert where certempparcod = 1"),
                 "6.0000");
    }

    // Catches the expiry warning given a day early or late, or the log tab not brought forward.
    void avisoDeValidade_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<bool>("aviso");
        QTest::addRow("31 dias") << 31 << false;
        QTest::addRow("30 dias") << 30 << true;
    }
    void avisoDeValidade() {
        QFETCH(int, dias);
        QFETCH(bool, aviso);
        cert(QStringLiteral("certnumserie = '%1'").arg(certificadoQueVenceEm(dias, amb->pasta())));
        amb->abrir();
        const QString log = w<QTextEdit>("RichEditMens")->toPlainText();
        QCOMPARE(log.contains(QStringLiteral("Certificado digital vence em %1 dias. Acesse o link "
                                             "para suporte: \nhttps://suporte.example/certificado")
                                  .arg(dias)),
                 aviso);
        QCOMPARE(w<QTabWidget>("PageControl1")->currentIndex(), aviso ? 1 : 0);
        QVERIFY(
            w<QLabel>("LabelCertificado")->text().endsWith(QStringLiteral("(%1 dias)").arg(dias)));
    }

    // Catches a company without settings leaving a half-configured engine or a dead window.
    void semCadastroCert() {
        amb->db().exec(QStringLiteral("delete from cert where certempparcod = 1"));
        try {
            amb->abrir();
        } catch (const EAbort &) {
        }
        QVERIFY(textos().contains(
            QStringLiteral("Parâmentros não encontrados. Alimentar cadastro \"cert\"!")));
        QVERIFY(amb->janela().isVisible());
        QVERIFY(w<QPushButton>("bbSelecionar")->isEnabled());
    }

    // Catches the status answer not shown, or an unreachable SEFAZ reported as a raw error.
    void statusServico() {
        amb->abrir();
        MensagemSeam::limparMensagens();
        QTest::mouseClick(w<QPushButton>("bbServico"), Qt::LeftButton);
        QCOMPARE(MensagemSeam::mensagens().size(), 1);
        QVERIFY2(textos().first().startsWith(QStringLiteral("Serviço em Operação")),
                 qPrintable(textos().first()));
        QCOMPARE(MensagemSeam::mensagens().first().Tipo, TTipoMensagens(tmInformacao));

        amb->pararSimulador();
        MensagemSeam::limparMensagens();
        QTest::mouseClick(w<QPushButton>("bbServico"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{TextosSefaz::SefazInoperante()});
    }

    // Catches a second click, arriving while the first action blocks, starting a second action.
    void umaAcaoDeCadaVez() {
        amb->abrir();
        amb->sim().requisicoes();
        auto *botao = w<QPushButton>("bbServico");
        bool segundaRecusada = false;
        bool botaoHabilitado = true;
        // Queued now, it runs inside the first action, when the status popup lets the window
        // process its events while the engine blocks.
        QTimer::singleShot(0, botao, [&] {
            botaoHabilitado = botao->isEnabled();
            segundaRecusada = !amb->janela().executarAcao([] {});
            QTest::mouseClick(botao, Qt::LeftButton);
        });
        MensagemSeam::limparMensagens();
        QTest::mouseClick(botao, Qt::LeftButton);
        QVERIFY(segundaRecusada);
        QVERIFY(!botaoHabilitado);
        QCOMPARE(MensagemSeam::mensagens().size(), 1);
        QCOMPARE(amb->sim().requisicoes().size(), 1);
        QVERIFY(botao->isEnabled());
    }
};

QTEST_MAIN(ConfiguracaoJanelaTest)
#include "ConfiguracaoJanelaTest.moc"
