// fxnfe event and inut run as the operator runs them, against the SEFAZ stand-in.
#include "NotaFiscal.h"
#include "PkiFiles.h"
#include "SecurityTestSupport.h"
#include "SuiteComSimulador.h"
#include "TFxNFe.h"
#include "TWebServices.h"
#include "WebServicesTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The exit code and both output streams of one command run. The code starts at -1, which is none
// of the 0, 1 and 2 the tests expect, so an unfilled result cannot pass for a real one.
struct Resultado {
    int codigo = -1;
    QString saida;
    QString erros;
};

// Gives each test its own temporary folder. Runs within one test share its Docs subfolder and the
// same simulator, so a later command meets what an earlier one registered.
class FxnfeEventosTest : public SuiteComSimulador {
protected:
    Resultado fxnfe(const QStringList &argumentos) {
        const TestFxnfe::Execucao e =
            FxnfeNoSimulador(*sim, pasta.filePath(QStringLiteral("Docs")), argumentos);
        // The bytes are decoded as UTF-8 because later checks compare accented text such as
        // "Inutilização recusada".
        return {e.codigo, QString::fromUtf8(e.saida), QString::fromUtf8(e.erro)};
    }

    // The file named on the "Arquivo: " line of an answer.
    static QByteArray arquivo(const Resultado &r) {
        // The dot stops at a line feed, so the capture is the rest of that line; trimming drops a
        // trailing carriage return, which would otherwise become part of the file name.
        const auto m = QRegularExpression(QStringLiteral("Arquivo: (.+)")).match(r.saida);
        QFile f(m.captured(1).trimmed());
        // The match is tested before the file is opened. Without the line or a readable file the
        // result is empty, so the caller's contains() check fails with the command's output as its
        // message.
        return m.hasMatch() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir pasta;
};

std::string texto(const Resultado &r) {
    return (r.saida + QLatin1Char('\n') + r.erros).toStdString();
}
} // namespace

// The event commands do not reach the authority, report a registered event as a failure (or a
// refused one as a success), or leave no processed event behind.
TEST_F(FxnfeEventosTest, CorrectionManifestationAndCancellation) {
    QString chave;
    {
        // Authorises a note through the engine itself, since the commands below need a key the
        // simulator already knows. The key is copied out because the engine ends with this block.
        MotorDeTeste emissor(sim->ini());
        NotaFiscal &nota = NFeTeste::Adicionar(emissor.fxnfe());
        ASSERT_TRUE(emissor.fxnfe().WebServices->Envia(1, true));
        chave = nota.NumID();
    }

    const Resultado cce =
        fxnfe({QStringLiteral("event"), QStringLiteral("cce"), chave, QStringLiteral("--correcao"),
               QStringLiteral("Corrige o endereco de entrega"), QStringLiteral("--seq"),
               QStringLiteral("2")});
    EXPECT_EQ(cce.codigo, 0) << texto(cce);
    // Two levels of status are checked: 128 says the batch was processed, 135 that the event
    // inside it was registered. The first alone does not prove the second.
    EXPECT_TRUE(cce.saida.contains(QStringLiteral("cStat: 128"))) << texto(cce);
    EXPECT_TRUE(cce.saida.contains(QStringLiteral("Evento cStat: 135"))) << texto(cce);
    // The Id is "ID", the event type 110110, the 44-digit key and the sequence padded to two
    // digits, so --seq 2 ends in 02.
    EXPECT_TRUE(cce.saida.contains(QStringLiteral("Id: ID110110") + chave + QStringLiteral("02")));
    EXPECT_TRUE(arquivo(cce).contains("<procEventoNFe")) << texto(cce);

    // The same letter again is refused as a duplicate: a failure for the operator.
    const Resultado repetida =
        fxnfe({QStringLiteral("event"), QStringLiteral("cce"), chave, QStringLiteral("--correcao"),
               QStringLiteral("Corrige o endereco de entrega"), QStringLiteral("--seq"),
               QStringLiteral("2")});
    // The batch itself is still answered with 128, as the request list below shows, so the exit
    // code has to come from the event's own status, here 573.
    EXPECT_EQ(repetida.codigo, 1) << texto(repetida);
    EXPECT_TRUE(repetida.saida.contains(QStringLiteral("Evento cStat: 573"))) << texto(repetida);

    const Resultado ciencia =
        fxnfe({QStringLiteral("event"), QStringLiteral("manif"), QStringLiteral("ciencia"), chave,
               QStringLiteral("--cnpj"), QString::fromLatin1(NFeTeste::CNPJDestinatario)});
    EXPECT_EQ(ciencia.codigo, 0) << texto(ciencia);
    // The recipient's manifestation goes to the national environment (AN), so the output has to
    // show that route as well as a success.
    EXPECT_TRUE(ciencia.saida.contains(QStringLiteral("/AN/H/"))) << texto(ciencia);

    // Without --prot the authorisation protocol comes from a query of the key.
    const Resultado cancel =
        fxnfe({QStringLiteral("event"), QStringLiteral("cancel"), chave, QStringLiteral("--just"),
               QStringLiteral("Pedido cancelado pelo cliente")});
    EXPECT_EQ(cancel.codigo, 0) << texto(cancel);
    EXPECT_TRUE(cancel.saida.contains(QStringLiteral("Evento cStat: 135"))) << texto(cancel);
    // mid(1) skips the authorisation sent by the engine. The other five are the letter, its
    // repetition, the manifestation, the key query that finds the protocol, and the cancellation;
    // the order shows that the query precedes the cancellation.
    EXPECT_EQ(
        sim->requisicoes().mid(1),
        (QStringList{"RecepcaoEvento -> 128", "RecepcaoEvento -> 128", "RecepcaoEvento -> 128",
                     "NfeConsultaProtocolo -> 100", "RecepcaoEvento -> 128"}));

    // An unknown event name is a usage error: it exits with 2 and prints the usage text, while a
    // refused operation exits with 1.
    const Resultado errado = fxnfe({QStringLiteral("event"), QStringLiteral("estorno"), chave});
    EXPECT_EQ(errado.codigo, 2) << texto(errado);
    EXPECT_TRUE(errado.erros.contains(QStringLiteral("Uso: fxnfe event"))) << texto(errado);
}

// The voiding command reports 563 as a success, loses its processed voiding, or sends a
// justification that is too short.
TEST_F(FxnfeEventosTest, Voiding) {
    // Issuer, year, series, first and last number. The list ends at --just, so each run appends
    // its own justification as the value of that option.
    const QStringList faixa{QStringLiteral("inut"),  QString::fromLatin1(NFeTeste::CNPJEmitente),
                            QStringLiteral("2024"),  QStringLiteral("7"),
                            QStringLiteral("30"),    QStringLiteral("31"),
                            QStringLiteral("--just")};
    // Thirteen characters with the space, below the minimum of 15.
    const Resultado curta = fxnfe(faixa + QStringList{QStringLiteral("Quatorze letr")});
    EXPECT_EQ(curta.codigo, 1) << texto(curta);
    EXPECT_TRUE(curta.erros.contains(QStringLiteral("no minimo 15 caracteres"))) << texto(curta);
    // A reversed range or a year the request cannot carry goes out.
    sim->requisicoes();
    const QString just = QStringLiteral("Numeracao pulada no sistema");
    const QString cnpj = QString::fromLatin1(NFeTeste::CNPJEmitente);
    const Resultado invertida =
        fxnfe({QStringLiteral("inut"), cnpj, QStringLiteral("2024"), QStringLiteral("7"),
               QStringLiteral("31"), QStringLiteral("30"), QStringLiteral("--just"), just});
    EXPECT_EQ(invertida.codigo, 1) << texto(invertida);
    EXPECT_TRUE(invertida.erros.contains(
        QStringLiteral("Inutilização recusada: número inicial 31 maior que o final 30.")))
        << texto(invertida);
    // The Id carries the year as two digits, so 2101 would be written as 01, the same as 2001.
    const Resultado ano =
        fxnfe({QStringLiteral("inut"), cnpj, QStringLiteral("2101"), QStringLiteral("7"),
               QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("--just"), just});
    EXPECT_EQ(ano.codigo, 1) << texto(ano);
    EXPECT_TRUE(ano.erros.contains(QStringLiteral("ano 2101 fora de 2000 a 2099"))) << texto(ano);
    // Both refusals have to happen before anything is sent: the simulator has seen no request from
    // the reversed range or the year 2101.
    EXPECT_TRUE(sim->requisicoes().isEmpty());

    const QStringList pedido = faixa + QStringList{QStringLiteral("Numeracao pulada no sistema")};
    const Resultado primeira = fxnfe(pedido);
    EXPECT_EQ(primeira.codigo, 0) << texto(primeira);
    EXPECT_TRUE(primeira.saida.contains(QStringLiteral("cStat: 102"))) << texto(primeira);
    // After "ID" come state 35, year 24, the issuer's CNPJ, model 55, series 007 and the two
    // numbers padded to nine digits: 000000030 and 000000031.
    EXPECT_TRUE(primeira.saida.contains(QStringLiteral("Id: ID3524") +
                                        QString::fromLatin1(NFeTeste::CNPJEmitente) +
                                        QStringLiteral("55007000000030000000031")))
        << texto(primeira);
    EXPECT_TRUE(arquivo(primeira).contains("<ProcInutNFe ")) << texto(primeira);

    const Resultado segunda = fxnfe(pedido);
    // The identical request finds the range already voided. The 563 is a failure for the operator,
    // yet the answer is still saved and its file named in the output.
    EXPECT_EQ(segunda.codigo, 1) << texto(segunda);
    EXPECT_TRUE(segunda.saida.contains(QStringLiteral("cStat: 563"))) << texto(segunda);
    EXPECT_TRUE(arquivo(segunda).contains("<cStat>563</cStat>")) << texto(segunda);
}
