// fxnfe status, send and consult run as the operator runs them, against the SEFAZ stand-in.
#include "PkiFiles.h"
#include "SecurityTestSupport.h"
#include "SuiteComSimulador.h"
#include "WebServicesTestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
