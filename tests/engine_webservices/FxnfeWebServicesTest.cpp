// fxnfe status, send and consult run as the operator runs them, against the SEFAZ stand-in.
#include "PkiFiles.h"
#include "SecurityTestSupport.h"
#include "SuiteComSimulador.h"
#include "WebServicesTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {
struct Resultado {
    int codigo = -1;
    QString saida;
    QString erros;
};

class FxnfeWebServicesTest : public SuiteComSimulador {
protected:
    // The command with the options that point it at the stand-in.
    Resultado fxnfe(const QStringList &argumentos) {
        const TestFxnfe::Execucao e =
            FxnfeNoSimulador(*sim, pasta.filePath(QStringLiteral("Docs")), argumentos);
        return {e.codigo, QString::fromUtf8(e.saida), QString::fromUtf8(e.erro)};
    }

    QTemporaryDir pasta;
};

// The commands do not reach the configured authority, or report success for a failure.
TEST_F(FxnfeWebServicesTest, StatusSendAndConsult) {
    const Resultado status = fxnfe({QStringLiteral("status")});
    EXPECT_EQ(status.codigo, 0) << status.erros.toStdString();
    EXPECT_TRUE(status.saida.contains(QStringLiteral("cStat: 107"))) << status.saida.toStdString();

    QString chave;
    QFile arquivo(pasta.filePath(QStringLiteral("nota.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(NFeTeste::Xml(NFeTeste::ProximoNumero(), &chave));
    arquivo.close();
    for (const bool sincrono : {true, false}) {
        SCOPED_TRACE(sincrono);
        if (!sincrono) {
            arquivo.open(QIODevice::WriteOnly);
            arquivo.write(NFeTeste::Xml(NFeTeste::ProximoNumero(), &chave));
            arquivo.close();
        }
        QStringList argumentos{QStringLiteral("send"), arquivo.fileName()};
        if (sincrono)
            argumentos << QStringLiteral("--sync");
        const Resultado envio = fxnfe(argumentos);
        EXPECT_EQ(envio.codigo, 0) << envio.erros.toStdString() << envio.saida.toStdString();
        EXPECT_TRUE(
            envio.saida.contains(chave + QStringLiteral(": 100 - Autorizado o uso da NF-e")))
            << envio.saida.toStdString();
    }

    const Resultado consulta = fxnfe({QStringLiteral("consult"), chave});
    EXPECT_EQ(consulta.codigo, 0) << consulta.erros.toStdString();
    EXPECT_TRUE(consulta.saida.contains(QStringLiteral("cStat: 100")));
    EXPECT_TRUE(consulta.saida.contains(QStringLiteral("Cancelada: não")));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("Docs/") + chave + "-sit.xml")));

    // An unknown key is an answer (exit 1), a malformed one a usage error (exit 2).
    QString desconhecida;
    NFeTeste::Xml(NFeTeste::ProximoNumero(), &desconhecida);
    const Resultado naoConsta = fxnfe({QStringLiteral("consult"), desconhecida});
    EXPECT_EQ(naoConsta.codigo, 1);
    EXPECT_TRUE(naoConsta.saida.contains(QStringLiteral("cStat: 217")));
    const Resultado invalida = fxnfe({QStringLiteral("consult"), QStringLiteral("123")});
    EXPECT_EQ(invalida.codigo, 2);
    EXPECT_TRUE(invalida.erros.contains(QStringLiteral("Chave \"123\" inválida.")));
}

// A transport failure is printed as success or without the engine's text.
TEST_F(FxnfeWebServicesTest, TransportFailureExitsWithTheEnginesText) {
    sim->admin(R"({"http500": 1})");
    const Resultado status = fxnfe({QStringLiteral("status")});
    sim->admin(R"({"reset": true})");
    EXPECT_EQ(status.codigo, 1);
    EXPECT_TRUE(status.erros.startsWith(QStringLiteral("Erro Interno: 0\r\nErro HTTP: 500\r\n")))
        << status.erros.toStdString();
}
} // namespace

namespace {
QString campo(const QString &saida, const QString &nome) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^") + nome + QStringLiteral(": (\\S+)$"),
                           QRegularExpression::MultilineOption)
            .match(saida);
    return m.captured(1);
}

QByteArray conteudo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two sends share a batch number (and the second overwrites the first's exchange files), an
// authorised file is rewritten or sent again, or a lost answer leaves no way to finish.
TEST_F(FxnfeWebServicesTest, SendNeverRepeatsABatchNorAnAuthorisation) {
    sim->admin(R"({"reset": true})");
    const QString docs = pasta.filePath(QStringLiteral("Docs"));
    QStringList lotes;
    QString chave;
    const QString arquivo = pasta.filePath(QStringLiteral("nota.xml"));
    for (int i = 0; i < 2; ++i) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(NFeTeste::Xml(NFeTeste::ProximoNumero(), &chave));
        f.close();
        const Resultado envio = fxnfe({QStringLiteral("send"), arquivo, QStringLiteral("--sync")});
        ASSERT_EQ(envio.codigo, 0) << envio.erros.toStdString() << envio.saida.toStdString();
        lotes << campo(envio.saida, QStringLiteral("Lote"));
        EXPECT_TRUE(QFile::exists(docs + QLatin1Char('/') + lotes.last() + "-env-lot.xml"));
    }
    EXPECT_NE(lotes.first(), lotes.last());
    EXPECT_EQ(lotes.last().toLongLong(), lotes.first().toLongLong() + 1);

    // The processed document of the last send, sent again as the operator's own file.
    const QString autorizado = pasta.filePath(chave + QStringLiteral("-nfe.xml"));
    QString processado;
    for (QDirIterator it(docs, {chave + QStringLiteral("-nfe.xml")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        processado = it.next();
    ASSERT_FALSE(processado.isEmpty());
    ASSERT_TRUE(QFile::copy(processado, autorizado));
    const QByteArray antes = conteudo(autorizado);
    ASSERT_TRUE(antes.contains("<nfeProc "));
    sim->requisicoes();
    const Resultado reenvio = fxnfe({QStringLiteral("send"), autorizado});
    EXPECT_EQ(reenvio.codigo, 0) << reenvio.erros.toStdString();
    EXPECT_TRUE(reenvio.saida.contains(chave + QStringLiteral(": 100 - Autorizado o uso da NF-e")))
        << reenvio.saida.toStdString();
    EXPECT_EQ(sim->requisicoes(), QStringList{QStringLiteral("NfeConsultaProtocolo -> 100")});
    EXPECT_EQ(conteudo(autorizado), antes);
}

// After the answers of the polling are lost the receipt is not shown, and the document cannot be
// finished from the key.
TEST_F(FxnfeWebServicesTest, LostOutcomeIsFinishedByTheQuery) {
    sim->admin(R"({"reset": true, "pending": 0})");
    QString chave;
    const QString arquivo = pasta.filePath(QStringLiteral("perdida.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray original = NFeTeste::Xml(NFeTeste::ProximoNumero(), &chave);
    f.write(original);
    f.close();

    sim->admin(R"({"drop": {"count": 3, "service": "NFeRetAutorizacao"}})");
    const Resultado envio = fxnfe({QStringLiteral("send"), arquivo});
    sim->admin(R"({"reset": true})");
    EXPECT_EQ(envio.codigo, 1);
    const QString recibo = campo(envio.saida, QStringLiteral("Recibo"));
    EXPECT_EQ(recibo.size(), 15) << envio.saida.toStdString();
    EXPECT_TRUE(envio.erros.contains(QStringLiteral("fxnfe consult ") + chave +
                                     QStringLiteral(" --nfe ") + arquivo))
        << envio.erros.toStdString();
    const QString docs = pasta.filePath(QStringLiteral("Docs"));
    EXPECT_TRUE(conteudo(docs + QLatin1Char('/') + campo(envio.saida, QStringLiteral("Lote")) +
                         QStringLiteral("-rec.xml"))
                    .contains("<nRec>" + recibo.toUtf8() + "</nRec>"));

    const Resultado consulta =
        fxnfe({QStringLiteral("consult"), chave, QStringLiteral("--nfe"), arquivo});
    EXPECT_EQ(consulta.codigo, 0) << consulta.erros.toStdString();
    const QString processado = campo(consulta.saida, QStringLiteral("Arquivo"));
    EXPECT_TRUE(conteudo(processado).contains("<nfeProc ")) << consulta.saida.toStdString();
    EXPECT_TRUE(conteudo(processado).contains("<chNFe>" + chave.toUtf8() + "</chNFe>"));
    EXPECT_EQ(conteudo(arquivo), original);

    // A file of another key is not taken.
    QString outra;
    NFeTeste::Xml(NFeTeste::ProximoNumero(), &outra);
    const Resultado errada =
        fxnfe({QStringLiteral("consult"), outra, QStringLiteral("--nfe"), arquivo});
    EXPECT_EQ(errada.codigo, 2);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool comAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool comAddressSanitizer = true;
#else
constexpr bool comAddressSanitizer = false;
#endif
#else
constexpr bool comAddressSanitizer = false;
#endif

// A hostile answer (an entity bomb, an endless answer) runs the process out of memory or ends only
// with the time-out.
TEST_F(FxnfeWebServicesTest, HostileAnswersEndWithAClearRefusalInLittleMemory) {
    // AddressSanitizer's shadow memory and quarantine roughly double a small process; a 400 MB answer read
    // whole would still go far past either limit.
    constexpr long limiteDeMemoriaKiB = (comAddressSanitizer ? 200 : 100) * 1024;
    const struct {
        const char *knob;
        QString mensagem;
    } casos[] = {
        {R"({"dtd_bomb": {"service": "NfeStatusServico"}})",
         QStringLiteral("Resposta do webservice recusada: documento com DTD recusado")},
        {R"({"huge": {"service": "NfeStatusServico", "bytes": 400000000}})",
         QStringLiteral("Resposta do webservice recusada: tamanho acima do limite de")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.knob);
        sim->admin(R"({"reset": true})");
        sim->admin(c.knob);
        const Resultado status =
            fxnfe({QStringLiteral("status"), QStringLiteral("--timeout"), QStringLiteral("60000")});
        EXPECT_EQ(status.codigo, 1);
        EXPECT_TRUE(status.erros.contains(c.mensagem)) << status.erros.toStdString();
        // The largest child this test process has waited for: every fxnfe run so far.
        rusage uso{};
        ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &uso), 0);
        EXPECT_LT(uso.ru_maxrss, limiteDeMemoriaKiB) << "KiB";
    }
    sim->admin(R"({"reset": true})");
}
} // namespace
