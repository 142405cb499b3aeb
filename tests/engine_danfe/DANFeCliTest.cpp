/*
 * Runs the fxnfe program as a separate process and judges it as a user would, by exit code,
 * standard output, standard error and the PDF it leaves. NotaExemplo supplies a sample document,
 * gravar stores its XML in a temporary folder, and fxnfe runs a command on it. The resulting PDF
 * is turned back into text by DANFeTeste::textoPdf and searched with contem. Success is exit code
 * 0, while unusable input or options must give 2.
 */
#include "DANFeTeste.h"
#include "NotaExemplo.h"
#include "TNFe.h"
#include "TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Resultado {
    // Stays -1 unless the process ended normally, so a crash cannot be mistaken for the codes 0 or
    // 2 that the tests expect.
    int codigo = -1;
    QString saida;
    QString erro;
};

// Waits up to 120000 ms, two minutes, and keeps the two output streams apart, because the tests
// expect the result path on one and the error text on the other.
Resultado fxnfe(const QStringList &argumentos) {
    QProcess p;
    p.start(TestPaths::binDir() + QStringLiteral("/fxnfe"), argumentos);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Returns the full path of the written file, or an empty string if it could not be opened. The
// local QFile closes on return, so the content is on disk before another process reads it.
QString gravar(const QTemporaryDir &pasta, const QString &nome, const QByteArray &conteudo) {
    QFile f(pasta.filePath(nome));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(conteudo);
    return f.fileName();
}

// Collapses each run of whitespace to one space, since text extracted from a PDF may break or pad
// a phrase: "CHAVE DE\n  ACESSO" is found as "CHAVE DE ACESSO". The searched text must itself use
// single spaces.
bool contem(const QString &pdf, const QString &texto) {
    QString normal = pdf;
    normal.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return normal.contains(texto);
}

} // namespace

// The command line reading the XML wrong (protocol, items), ignoring its options or reporting a
// bad file as success.
TEST(DANFeCli, DanfeDeUmXml) {
    TNFe nfe;
    NotaExemplo::Rica(nfe);
    QTemporaryDir pasta;
    const QString xml = gravar(pasta, QStringLiteral("nfe.xml"), NotaExemplo::XmlProcessado(nfe));
    // Drops the three-letter "NFe" prefix of the ID, leaving the bare key used in the default file
    // name.
    const QString chave = nfe.infNFe.ID.mid(3);

    const QString saida = pasta.filePath(QStringLiteral("retrato.pdf"));
    Resultado r = fxnfe({QStringLiteral("danfe"), xml, QStringLiteral("--out"), saida});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_EQ(r.saida.trimmed(), saida);
    const QString t = DANFeTeste::textoPdf(saida);
    EXPECT_TRUE(contem(t, QStringLiteral("CHAVE DE ACESSO")));
    EXPECT_TRUE(contem(t, QStringLiteral("135250000123456 15/01/2025 09:31:12")))
        << t.toStdString();
    EXPECT_TRUE(contem(t, QStringLiteral("SABÃO EM PÓ MULTIAÇÃO 1KG")));
    // This notice must be absent, which together with the protocol line above shows that the
    // authorisation was read from the XML.
    EXPECT_FALSE(contem(t, QStringLiteral("NÃO ENVIADA")));

    const QString paisagem = pasta.filePath(QStringLiteral("paisagem.pdf"));
    r = fxnfe({QStringLiteral("danfe"), xml, QStringLiteral("--out"), paisagem,
               QStringLiteral("--landscape"), QStringLiteral("--cancelled")});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    const QString info = DANFeTeste::executar(QStringLiteral("pdfinfo"), {paisagem});
    // Landscape A4 measures about 841.89 x 595.28 points, so the width may be shown as 841 or 842
    // with decimals. A portrait page, with 595 first, does not match.
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595"))))
        << info.toStdString();
    EXPECT_TRUE(contem(DANFeTeste::textoPdf(paisagem), QStringLiteral("NF-e CANCELADA")));

    // Without --out the file is named by the key in the current folder.
    QProcess p;
    // The process is started directly here because the fxnfe helper does not set a working folder,
    // and the default output name is resolved against it.
    p.setWorkingDirectory(pasta.path());
    p.start(TestPaths::binDir() + QStringLiteral("/fxnfe"), {QStringLiteral("danfe"), xml});
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(pasta.filePath(chave + QStringLiteral("-nfe.pdf"))));

    const QString ruim = gravar(pasta, QStringLiteral("ruim.xml"), "<nada/>");
    r = fxnfe({QStringLiteral("danfe"), ruim});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_FALSE(r.erro.isEmpty());
    // An unknown option is refused even with a good XML, and the message has to name it.
    r = fxnfe({QStringLiteral("danfe"), xml, QStringLiteral("--retrato")});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("--retrato")));
}

// The event print from a stored processed event losing its registration or its texts.
TEST(DANFeCli, EventoDeUmXml) {
    TNFe nfe;
    NotaExemplo::Rica(nfe);
    QTemporaryDir pasta;
    const QString xml = gravar(pasta, QStringLiteral("nfe.xml"), NotaExemplo::XmlProcessado(nfe));
    const QString evento =
        gravar(pasta, QStringLiteral("cce.xml"), NotaExemplo::XmlCartaCorrecao(nfe));
    const QString saida = pasta.filePath(QStringLiteral("cce.pdf"));
    const Resultado r = fxnfe({QStringLiteral("event-pdf"), evento, QStringLiteral("--nfe"), xml,
                               QStringLiteral("--out"), saida});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    const QString t = DANFeTeste::textoPdf(saida);
    // Covers the event's description, its registration status, protocol and time, a company name,
    // the correction text and the conditions of use. A failure prints the missing phrase and the
    // whole extracted text.
    for (const QString &e :
         {QStringLiteral("Carta de Correcao"),
          QStringLiteral("135 - Evento registrado e vinculado a NF-e"),
          QStringLiteral("135250000987654"), QStringLiteral("20/01/2025 10:15:03"),
          QStringLiteral("SUPERMERCADO BOA ESPERANÇA LTDA"),
          QStringLiteral("leia-se MARCA DPA ALIMENTOS."), QStringLiteral("CONDIÇÕES DE USO")})
        EXPECT_TRUE(contem(t, e)) << e.toStdString() << "\n" << t.toStdString();

    // A valid NF-e is still the wrong input where an event is expected, so the command must refuse
    // it.
    const Resultado ruim = fxnfe({QStringLiteral("event-pdf"), xml});
    EXPECT_EQ(ruim.codigo, 2);
}
