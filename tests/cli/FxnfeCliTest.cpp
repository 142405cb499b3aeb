/*
 * Runs the fxnfe command-line program on documents built in memory and checks its exit code,
 * standard output and standard error. The fixture builds a document with the project's own writer
 * and saves it in a temporary folder, and the tests pass the resulting paths as arguments. Broken
 * inputs are made by editing the generated bytes, so the edits depend on the exact text the writer
 * produces. Across the tests, code 0 stands for success, 1 for a document that fails validation,
 * and 2 for wrong usage or input that cannot be read. One test copies programs into separate
 * folders to see which of them carries out a command.
 */
#include "NFeFixtures.h"
#include "TestFxnfe.h"
#include "TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {
using Resultado = TestFxnfe::Execucao;

Resultado fxnfe(const QStringList &args) {
    return TestFxnfe::executar(args);
}

// GoogleTest builds a fresh fixture for each test, so files saved by one test are not seen by
// another, and the folder goes away with the fixture.
class FxnfeCli : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // Writes the bytes under the temporary folder and returns the full path, ready to use as an
    // argument. Saving under a name already used replaces the earlier content, which the loops
    // below rely on. The name may hold a subfolder, as in "outra/ok.xml", but that subfolder must
    // exist already, because opening a file does not create it.
    QString salvar(const QString &nome, const QByteArray &conteudo) {
        const QString path = dir.filePath(nome);
        QFile f(path);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        // The QFile is closed when it goes out of scope here, which flushes the bytes before the
        // caller starts the program that reads them.
        return path;
    }

    // Returns the XML of the base document. The two flags are independent: processada adds the
    // protocol data, and assinada, on by default, adds a made-up signature. So documento(false) is
    // signed without protocol, and documento(false, false) is the bare document.
    QByteArray documento(bool processada, bool assinada = true) {
        TNFe nfe;
        NFeFixtures::documentoBase(nfe);
        if (assinada)
            NFeFixtures::assinaturaFicticia(nfe);
        if (processada) {
            nfe.procNFe.nProt = QStringLiteral("135250000012345");
            nfe.procNFe.chNFe = QStringLiteral("35250311222333000181550010000010011123456706");
            nfe.procNFe.dhRecbto = NFeFixtures::dataHora(2025, 3, 10, 10, 31, 5);
            nfe.procNFe.cStat = 100;
            nfe.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
            nfe.procNFe.verAplic = QStringLiteral("SP_NFE");
            nfe.procNFe.digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
        }
        // The model must be complete before this point, and the writer configured before GerarXml,
        // since Xml is read only after generation.
        TNFeXmlWriter w(nfe);
        NFeFixtures::configurar(w);
        w.GerarXml();
        return w.Xml();
    }
};
} // namespace

// dump prints the filled fields of the model, protocol included, as JSON.
TEST_F(FxnfeCli, DumpPrintsTheModelAsJson) {
    const Resultado r =
        fxnfe({QStringLiteral("dump"), salvar(QStringLiteral("proc.xml"), documento(true))});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    QJsonParseError erro;
    const QJsonObject json = QJsonDocument::fromJson(r.saida, &erro).object();
    // Fatal on purpose: a failed parse gives an empty object, on which the checks for absent
    // groups at the end would pass without proving anything.
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << r.saida.toStdString();
    EXPECT_EQ(json["emit"]["xNome"].toString(), "EMPRESA DEMO LTDA");
    EXPECT_EQ(json["emit"]["CNPJCPF"].toString(), "11222333000181");
    // The accessors also pin the JSON type: toInt gives 0 for a text value, and toString gives an
    // empty string for a number. So cMun has to be a number, while tpNF and CST have to be
    // strings, which keeps the leading zero of "00".
    EXPECT_EQ(json["emit"]["enderEmit"]["cMun"].toInt(), 3550308);
    EXPECT_EQ(json["ide"]["dEmi"].toString(), "2025-03-10T10:30:00");
    EXPECT_EQ(json["ide"]["tpNF"].toString(), "1");
    // 1.5 has an exact binary form, so comparing doubles for equality is sound here.
    EXPECT_EQ(json["det"][0]["prod"]["vUnCom"].toDouble(), 1.5);
    EXPECT_EQ(json["det"][0]["imposto"]["ICMS"]["CST"].toString(), "00");
    EXPECT_EQ(json["procNFe"]["nProt"].toString(), "135250000012345");
    EXPECT_EQ(json["procNFe"]["cStat"].toInt(), 100);
    // Untouched groups stay out of the dump.
    EXPECT_FALSE(json.contains("avulsa"));
    EXPECT_FALSE(json.contains("cobr"));
    // A missing path would also give an empty object and pass, but the vUnCom check above has
    // already shown that this prod exists.
    EXPECT_FALSE(json["det"][0]["prod"].toObject().contains("veicProd"));
}

// regen reads and writes the document back: the bytes are the ones the writer made. A signature
// that does not cover what is written (here one made up) is left out with an alert, never written.
TEST_F(FxnfeCli, RegenWritesTheSameDocument) {
    for (bool processada : {false, true}) {
        SCOPED_TRACE(processada);
        // The unsigned document is the reference for both runs: the first must return it unchanged
        // with no alert, and the second starts from the signed one and must end in these same
        // bytes.
        const QByteArray xml = documento(processada, false);
        const Resultado r =
            fxnfe({QStringLiteral("regen"), salvar(QStringLiteral("doc.xml"), xml)});
        ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
        EXPECT_EQ(r.saida.toStdString(), xml.toStdString());
        EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();

        // Dropping the signature is an alert and not a failure: the code stays 0, and the message
        // goes to standard error so that standard output holds only the XML.
        const Resultado ficticia = fxnfe(
            {QStringLiteral("regen"), salvar(QStringLiteral("doc.xml"), documento(processada))});
        ASSERT_EQ(ficticia.codigo, 0) << ficticia.erro.toStdString();
        EXPECT_EQ(ficticia.saida.toStdString(), xml.toStdString());
        EXPECT_TRUE(ficticia.erro.contains(
            "Assinatura descartada: o documento gerado difere do que foi assinado"))
            << ficticia.erro.toStdString();
    }
    // The offset given replaces the one written, but the clock time is not converted: 10:30:00
    // stays 10:30:00 and only the suffix becomes +01:00.
    const Resultado fixo =
        fxnfe({QStringLiteral("regen"), QStringLiteral("--fuso"), QStringLiteral("+01:00"),
               salvar(QStringLiteral("doc.xml"), documento(false))});
    ASSERT_EQ(fixo.codigo, 0);
    EXPECT_TRUE(fixo.saida.contains("<dhEmi>2025-03-10T10:30:00+01:00</dhEmi>"));
    // An offset takes six characters, as "+01:00" does; "-3" has two and ends with code 2.
    const Resultado ruim =
        fxnfe({QStringLiteral("regen"), QStringLiteral("--fuso"), QStringLiteral("-3"),
               salvar(QStringLiteral("doc.xml"), documento(false))});
    EXPECT_EQ(ruim.codigo, 2);
    EXPECT_TRUE(ruim.erro.contains("Tamanho de TimeZone deve ser 6")) << ruim.erro.toStdString();
}

// validate tells a valid document from an invalid one by the official schema, and says why.
TEST_F(FxnfeCli, ValidateReportsSchemaErrors) {
    // This document carries the made-up signature and still passes, so validate judges the
    // structure against the schema and not whether the signature is genuine.
    const Resultado ok =
        fxnfe({QStringLiteral("validate"), salvar(QStringLiteral("ok.xml"), documento(false))});
    EXPECT_EQ(ok.codigo, 0) << ok.saida.toStdString() << ok.erro.toStdString();
    EXPECT_TRUE(ok.saida.contains("nfe_v4.00.xsd"));
    // With the protocol the root element changes, and the schema named in the output changes with
    // it, though no --schema was given.
    const Resultado proc =
        fxnfe({QStringLiteral("validate"), salvar(QStringLiteral("p.xml"), documento(true))});
    EXPECT_EQ(proc.codigo, 0) << proc.saida.toStdString();
    EXPECT_TRUE(proc.saida.contains("procNFe_v4.00.xsd"));

    // Two kinds of error: a required element taken out, and a CEP cut from eight digits to four.
    // If the text to replace were not found, the document would stay valid and the code 1 check
    // below would fail, so a change in the base document does not go unnoticed.
    QByteArray semNatOp = documento(false);
    semNatOp.replace("<natOp>VENDA DE MERCADORIA</natOp>", "");
    QByteArray cepRuim = documento(false);
    cepRuim.replace("<CEP>01310100</CEP>", "<CEP>0131</CEP>");
    for (const QByteArray &ruim : {semNatOp, cepRuim}) {
        const Resultado r =
            fxnfe({QStringLiteral("validate"), salvar(QStringLiteral("ruim.xml"), ruim)});
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.saida.contains("ruim.xml: linha 1:")) << r.saida.toStdString();
    }
    // An explicit schema by name, from the folder beside the executable.
    const Resultado explicito = fxnfe({QStringLiteral("validate"), QStringLiteral("--schema"),
                                       QStringLiteral("procNFe_v4.00.xsd"),
                                       salvar(QStringLiteral("n.xml"), documento(false))});
    // The same kind of document passes when its root picks the schema; here the given schema
    // expects another root, so it counts as an invalid document (1) and not as a usage error (2).
    EXPECT_EQ(explicito.codigo, 1);
    // A document with a DTD is refused for that, in so many words, with or without --schema.
    QByteArray comDtd = documento(false);
    comDtd.prepend("<!DOCTYPE NFe [<!ENTITY e \"VENDA\">]>");
    comDtd.replace("<natOp>VENDA DE MERCADORIA</natOp>", "<natOp>&e;</natOp>");
    // The whole output is compared, so the refusal must be the only line: no schema error may come
    // with it. With --schema the code is 1; without it, as the xxe case in UsageAndUnreadableInput
    // shows, the code is 2.
    const Resultado dtd =
        fxnfe({QStringLiteral("validate"), QStringLiteral("--schema"),
               QStringLiteral("nfe_v4.00.xsd"), salvar(QStringLiteral("dtd.xml"), comDtd)});
    EXPECT_EQ(dtd.codigo, 1);
    EXPECT_EQ(dtd.saida.toStdString(),
              (dir.filePath(QStringLiteral("dtd.xml")) +
               QStringLiteral(": o documento traz uma DTD (<!DOCTYPE>), que não é aceita\n"))
                  .toStdString());
    // A text that breaks after its root's start tag: unreadable when the root picks the schema,
    // judged as it is when the schema is given.
    const QByteArray inteiro = documento(false);
    // Cutting just before </ide> leaves the root, infNFe and ide open, so the start of the text
    // still reads as a normal document.
    const QString cortado =
        salvar(QStringLiteral("cortado.xml"), inteiro.left(inteiro.indexOf("</ide>")));
    // The same file gives two outcomes: code 2 with the message on standard error and nothing on
    // standard output here, then code 1 with the message on standard output, after the path, once
    // the schema is given.
    const Resultado pelaRaiz = fxnfe({QStringLiteral("validate"), cortado});
    EXPECT_EQ(pelaRaiz.codigo, 2);
    EXPECT_TRUE(pelaRaiz.erro.startsWith("XML ilegível: ")) << pelaRaiz.erro.toStdString();
    EXPECT_TRUE(pelaRaiz.saida.isEmpty()) << pelaRaiz.saida.toStdString();
    const Resultado dado = fxnfe({QStringLiteral("validate"), QStringLiteral("--schema"),
                                  QStringLiteral("nfe_v4.00.xsd"), cortado});
    EXPECT_EQ(dado.codigo, 1);
    EXPECT_TRUE(dado.saida.startsWith((cortado + QStringLiteral(": ")).toUtf8()))
        << dado.saida.toStdString();
    EXPECT_FALSE(dado.saida.contains("válido"));
}

// Several files in one call: one outcome per file, the next file goes on after a failure, and the
// exit code is the worst one; dump and regen write into the --out folder what each file alone
// prints.
TEST_F(FxnfeCli, ManyFilesInOneCall) {
    const QString ok = salvar(QStringLiteral("ok.xml"), documento(false));
    const QString proc = salvar(QStringLiteral("proc.xml"), documento(true));
    QByteArray semNatOp = documento(false);
    semNatOp.replace("<natOp>VENDA DE MERCADORIA</natOp>", "");
    const QString ruim = salvar(QStringLiteral("ruim.xml"), semNatOp);
    const QString lixo = salvar(QStringLiteral("lixo.xml"), "isto não é XML <");
    // The last case shows the worst code winning regardless of order: lixo gives 2, ruim 1 and ok
    // 0, so the call ends in 2 although the last file is valid, and that file still gets its
    // "válido" line.
    const struct {
        QStringList arquivos;
        int codigo;
        int validos;
        const char *erro; // on standard error, or nullptr for none
    } casos[] = {
        {{ok, proc}, 0, 2, nullptr},
        {{ok, ruim, proc}, 1, 2, nullptr},
        {{lixo, ruim, ok}, 2, 1, "lixo.xml: XML ilegível"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivos.join(u' ').toStdString());
        const Resultado r = fxnfe(QStringList{QStringLiteral("validate")} << c.arquivos);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_EQ(r.saida.count(": válido ("), c.validos) << r.saida.toStdString();
        // Both sides are booleans, so this checks that the error line appears when ruim.xml is in
        // the call and is absent when it is not.
        EXPECT_EQ(r.saida.contains("ruim.xml: linha 1:"), c.arquivos.contains(ruim));
        // With no message expected, a line break is searched for instead and must not be found,
        // meaning that no complete line reached standard error.
        EXPECT_EQ(r.erro.contains(c.erro ? c.erro : "\n"), c.erro != nullptr)
            << r.erro.toStdString();
    }

    const QString pasta = dir.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const struct {
        const char *comando;
        const char *extensao;
    } escritos[] = {{"dump", ".json"}, {"regen", ".xml"}};
    for (const auto &e : escritos) {
        SCOPED_TRACE(e.comando);
        const QString comando = QString::fromLatin1(e.comando);
        // lixo makes the call end in 2, yet the files for ok and proc must still be written and
        // reported below.
        const Resultado r = fxnfe({comando, QStringLiteral("--out"), pasta, ok, proc, lixo});
        EXPECT_EQ(r.codigo, 2);
        EXPECT_TRUE(r.erro.contains((lixo + QStringLiteral(": XML de NF-e ilegível")).toUtf8()))
            << r.erro.toStdString();
        for (const QString &arquivo : {ok, proc}) {
            // The target takes the input's base name and the command's extension: ok.xml becomes
            // saida/ok.json for dump and saida/ok.xml for regen.
            const QString destino = QDir(pasta).filePath(QFileInfo(arquivo).completeBaseName() +
                                                         QLatin1String(e.extensao));
            EXPECT_TRUE(r.saida.contains((arquivo + QStringLiteral(": ") + destino).toUtf8()));
            QFile f(destino);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << destino.toStdString();
            // A single file without --out goes to standard output, and that output is the
            // reference for the file written in the folder.
            EXPECT_EQ(f.readAll(), fxnfe({comando, arquivo}).saida);
        }
        // Several files need a folder, and two inputs of one name would overwrite each other.
        EXPECT_EQ(fxnfe({comando, ok, proc}).codigo, 2);
        // mkdir fails when the folder exists, so the removal at the end of the loop body is needed
        // for the second command to get past this line.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("outra")));
        const QString mesmoNome = salvar(QStringLiteral("outra/ok.xml"), documento(false));
        // Both inputs are called ok.xml in different folders and would share one target. Empty
        // standard output shows that not even the first was reported as written, unlike the
        // unreadable file above, which does not hold back the others.
        const Resultado repetido = fxnfe({comando, QStringLiteral("--out"), pasta, ok, mesmoNome});
        EXPECT_EQ(repetido.codigo, 2);
        EXPECT_TRUE(repetido.saida.isEmpty());
        QDir(dir.filePath(QStringLiteral("outra"))).removeRecursively();
    }
}

// fxnfe becomes the lean program that holds the command: with only that program beside it, the
// command runs all the same, since nothing is handed over to fxnfe-completo; any other command goes
// to fxnfe-completo, which the launcher names when it is missing.
TEST_F(FxnfeCli, EachDocumentCommandRunsInItsLeanProgram) {
    // A full path, because the folders made below hold only programs, with no Schemas folder
    // beside them.
    const QString schema = TestPaths::binDir() + QStringLiteral("/Schemas/NFe/nfe_v4.00.xsd");
    const QString doc = salvar(QStringLiteral("doc.xml"), documento(false));
    struct Case {
        const char *programa;
        QStringList args;
        int codigo;
        const char *mensagem; // on either stream
    };
    // The usage messages are enough to show which program answered: sign, verify and cert are
    // called without arguments, so they need no certificate. The status case expects the name of
    // the missing program instead.
    const Case cases[] = {
        {"fxnfe-validacao",
         {QStringLiteral("validate"), QStringLiteral("--schema"), schema, doc},
         0,
         "válido (nfe_v4.00.xsd)"},
        {"fxnfe-xml", {QStringLiteral("dump"), doc}, 0, "\"natOp\""},
        {"fxnfe-xml", {QStringLiteral("regen")}, 2, "Uso: fxnfe regen"},
        {"fxnfe-assinatura", {QStringLiteral("sign")}, 2, "Uso: fxnfe sign"},
        {"fxnfe-assinatura", {QStringLiteral("verify")}, 2, "Uso: fxnfe verify"},
        {"fxnfe-assinatura", {QStringLiteral("cert")}, 2, "Uso: fxnfe cert"},
        {"fxnfe-xml", {QStringLiteral("status")}, 2, "fxnfe-completo"},
    };
    // One folder per lean program, each with the launcher and that program only.
    std::map<QString, QTemporaryDir> pastas;
    for (const Case &c : cases) {
        const QString programa = QString::fromLatin1(c.programa);
        // try_emplace creates the folder in place, as QTemporaryDir cannot be copied, and only for
        // a new key. Programs such as fxnfe-xml appear in several cases, and nova limits the
        // copying to the first, since QFile::copy does not overwrite an existing file.
        const auto [lugar, nova] = pastas.try_emplace(programa);
        const QTemporaryDir &pasta = lugar->second;
        if (nova) {
            for (const QString &nome : {QStringLiteral("fxnfe"), programa})
                ASSERT_TRUE(QFile::copy(TestPaths::binDir() + u'/' + nome, pasta.filePath(nome)));
        }
        // The copy in the isolated folder is started, not the one in the build folder, where the
        // other programs could answer and hide a wrong handover.
        const Resultado r =
            TestFxnfe::executarPrograma(pasta.filePath(QStringLiteral("fxnfe")), c.args);
        const std::string onde = programa.toStdString() + ": " + c.args.join(' ').toStdString();
        EXPECT_EQ(r.codigo, c.codigo) << onde << "\n" << r.erro.toStdString();
        EXPECT_TRUE((r.saida + r.erro).contains(c.mensagem)) << onde << "\n"
                                                             << r.erro.toStdString();
    }

    // Reached directly with another command, fxnfe-validacao hands it over to fxnfe-completo.
    const Resultado outro = TestFxnfe::executarPrograma(
        pastas.at(QStringLiteral("fxnfe-validacao")).filePath(QStringLiteral("fxnfe-validacao")),
        {QStringLiteral("dump"), doc});
    EXPECT_EQ(outro.codigo, 2);
    EXPECT_TRUE(outro.erro.contains("fxnfe-completo")) << outro.erro.toStdString();

    // validate loads no Qt at all; fxnfe-completo, reached directly, runs the same command.
    QProcess readelf;
    // readelf -d lists the shared libraries the program itself asks for. The test needs this tool
    // installed: if it cannot start, waitForFinished returns false and the test stops.
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-d"), TestPaths::binDir() + QStringLiteral("/fxnfe-validacao")});
    ASSERT_TRUE(readelf.waitForFinished());
    const QByteArray dinamica = readelf.readAllStandardOutput();
    // Also guards the next check: with empty output, the absence of libQt would prove nothing.
    EXPECT_TRUE(dinamica.contains("libxml2")) << dinamica.toStdString();
    EXPECT_FALSE(dinamica.contains("libQt")) << dinamica.toStdString();
    QByteArray semNatOp = documento(false);
    semNatOp.replace("<natOp>VENDA DE MERCADORIA</natOp>", "");
    const QString ruim = salvar(QStringLiteral("ruim.xml"), semNatOp);
    // One valid and one invalid file, so the comparison of the two programs covers both kinds of
    // output line as well as code 1.
    const Resultado lancado = fxnfe({QStringLiteral("validate"), doc, ruim});
    const Resultado completo =
        TestFxnfe::executarPrograma(TestPaths::binDir() + QStringLiteral("/fxnfe-completo"),
                                    {QStringLiteral("validate"), doc, ruim});
    EXPECT_EQ(lancado.codigo, 1);
    EXPECT_EQ(completo.codigo, lancado.codigo);
    EXPECT_EQ(completo.saida.toStdString(), lancado.saida.toStdString());
}

// Usage errors and unreadable input end with code 2 and a message, never a crash.
TEST_F(FxnfeCli, UsageAndUnreadableInput) {
    const QString lixo = salvar(QStringLiteral("lixo.xml"), "isto não é XML <");
    const QString outro = salvar(QStringLiteral("outro.xml"), "<evento><x/></evento>");
    // The entity points at a local file. The expected message is about the DTD itself, so the
    // document is turned down for declaring one, not for what the entity would bring in.
    const QString xxe = salvar(
        QStringLiteral("xxe.xml"),
        "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<NFe><infNFe Id=\"NFe1\" versao=\"4.00\"><ide><natOp>&x;</natOp></ide></infNFe></NFe>");
    struct Case {
        QStringList args;
        const char *mensagem;
    };
    // Some cases also fix which problem is reported first: regen with --x is given an unreadable
    // file too, but the unknown option is what the message names.
    const Case cases[] = {
        {{}, "Uso: fxnfe"},
        {{QStringLiteral("nada")}, "Comando desconhecido: nada"},
        {{QStringLiteral("dump")}, "Uso: fxnfe dump ARQUIVO"},
        {{QStringLiteral("dump"), dir.filePath(QStringLiteral("nao-existe.xml"))},
         "Não foi possível ler o arquivo"},
        {{QStringLiteral("dump"), lixo}, "XML de NF-e ilegível"},
        {{QStringLiteral("dump"), outro}, "não contém uma NF-e"},
        {{QStringLiteral("dump"), xxe}, "o documento traz uma DTD (<!DOCTYPE>), que não é aceita"},
        {{QStringLiteral("regen"), xxe}, "o documento traz uma DTD (<!DOCTYPE>), que não é aceita"},
        {{QStringLiteral("validate"), xxe},
         "XML ilegível: o documento traz uma DTD (<!DOCTYPE>), que não é aceita"},
        {{QStringLiteral("regen"), QStringLiteral("--x"), QStringLiteral("1"), lixo},
         "Opção desconhecida: --x"},
        {{QStringLiteral("validate"), lixo}, "XML ilegível"},
        {{QStringLiteral("validate"), outro}, "sem schema conhecido"},
        {{QStringLiteral("validate"), QStringLiteral("--schema"), QStringLiteral("nao_existe.xsd"),
          outro},
         "Não encontrado"},
    };
    for (const Case &c : cases) {
        const Resultado r = fxnfe(c.args);
        EXPECT_EQ(r.codigo, 2) << c.args.join(' ').toStdString();
        // Both sides are decoded from UTF-8 so that the accented messages compare as text.
        EXPECT_TRUE(QString::fromUtf8(r.erro).contains(QString::fromUtf8(c.mensagem)))
            << c.args.join(' ').toStdString() << ": " << r.erro.toStdString();
    }
    // Asking for help is a success, whereas calling with no arguments, the first case above, shows
    // the usage text but ends in 2.
    const Resultado ajuda = fxnfe({QStringLiteral("--help")});
    EXPECT_EQ(ajuda.codigo, 0);
    for (const char *comando : {"dump", "regen", "validate"})
        EXPECT_TRUE(ajuda.saida.contains(comando));
}
