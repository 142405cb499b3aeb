#include "FxDFeException.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray ler(const QString &arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString mensagemDe(const std::function<void()> &acao) {
    try {
        acao();
    } catch (const EFxDFeException &e) {
        return e.Message();
    }
    return QStringLiteral("(nada)");
}

const QByteArray declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
} // namespace

// What lands on disk: the UTF-8 declaration in front when missing or lying about the encoding,
// a declared UTF-8 text byte for byte, the "<-><->" markers gone, names without folder in the
// given folder or the save folder, missing folders created.
TEST(GravarTest, TextAndPlacement) {
    struct Caso {
        const char *nome;
        QString arquivo; // relative to the temporary folder unless absolute is meant
        QString pasta;
        QByteArray conteudo;
        QString esperadoEm;
        QByteArray esperado;
    };
    const QByteArray decl8859 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    const Caso casos[] = {
        {"declaration added", QStringLiteral("a.xml"), QString(), "<a>1</a>",
         QStringLiteral("salvar/a.xml"), declaracao + "<a>1</a>"},
        {"UTF-8 kept as is", QStringLiteral("b.xml"), QString(),
         "<?xml version='1.0' encoding='utf-8'?>\n<b>ç</b>", QStringLiteral("salvar/b.xml"),
         "<?xml version='1.0' encoding='utf-8'?>\n<b>ç</b>"},
        {"other encoding replaced", QStringLiteral("c.xml"), QString(), decl8859 + "<c>ç</c>",
         QStringLiteral("salvar/c.xml"), declaracao + "<c>ç</c>"},
        {"markers removed", QStringLiteral("d.xml"), QString(), "<d><-><->x<-><-></d>",
         QStringLiteral("salvar/d.xml"), declaracao + "<d>x</d>"},
        {"given folder created", QStringLiteral("e.xml"), QStringLiteral("outra/sub"), "<e/>",
         QStringLiteral("outra/sub/e.xml"), declaracao + "<e/>"},
        {"name with folder", QStringLiteral("{dir}/f/g/h.xml"), QStringLiteral("ignorada"), "<h/>",
         QStringLiteral("f/g/h.xml"), declaracao + "<h/>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        TFxNFe engine;
        engine.Configuracoes.Arquivos.setPathSalvar(dir.filePath(QStringLiteral("salvar")));
        QString arquivo = c.arquivo;
        arquivo.replace(QStringLiteral("{dir}"), dir.path());
        const QString pasta = c.pasta.isEmpty() ? QString() : dir.filePath(c.pasta);
        ASSERT_TRUE(engine.Gravar(arquivo, c.conteudo, pasta));
        EXPECT_EQ(ler(dir.filePath(c.esperadoEm)), c.esperado);
    }
}

// A replaced file holds only the new text and no temporary file is left beside it.
TEST(GravarTest, ReplacesWithoutLeftovers) {
    QTemporaryDir dir;
    TFxNFe engine;
    const QString arquivo = dir.filePath(QStringLiteral("nota.xml"));
    engine.Gravar(arquivo, "<a>primeiro texto mais longo</a>");
    engine.Gravar(arquivo, "<b/>");
    EXPECT_EQ(ler(arquivo), declaracao + "<b/>");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("nota.xml")});
}

// Failures reach the caller with the engine's texts; the log hook sees them first.
TEST(GravarTest, Failures) {
    QTemporaryDir dir;
    TFxNFe engine;
    QStringList log;
    engine.OnGerarLog = [&](const QString &m, bool &) { log << m; };

    EXPECT_EQ(mensagemDe([&] { engine.Gravar(QString(), "<a/>"); }),
              QStringLiteral("Nome de arquivo não informado"));
    EXPECT_EQ(mensagemDe([&] { engine.Gravar(dir.path() + QStringLiteral("/"), "<a/>"); }),
              QStringLiteral("Nome de arquivo não informado"));
    EXPECT_EQ(log.value(0), QStringLiteral("ERRO: Nome de arquivo não informado"));

    // A folder where the file should go cannot be replaced by the file.
    QDir(dir.path()).mkpath(QStringLiteral("ocupado"));
    const QString falha =
        mensagemDe([&] { engine.Gravar(dir.filePath(QStringLiteral("ocupado")), "<a/>"); });
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Erro ao salvar.\r\n"))) << qPrintable(falha);
    EXPECT_GT(falha.size(), QStringLiteral("Erro ao salvar.\r\n").size());
}

// A log hook that marks a failure handled keeps GerarException from raising.
TEST(GravarTest, HandledFailureDoesNotRaise) {
    TFxNFe engine;
    QString visto;
    engine.OnGerarLog = [&](const QString &m, bool &tratado) {
        visto = m;
        tratado = true;
    };
    EXPECT_NO_THROW(engine.GerarException(QStringLiteral("falhou")));
    EXPECT_EQ(visto, QStringLiteral("ERRO: falhou"));
    engine.OnGerarLog = nullptr;
    const Exception causa(QStringLiteral("causa"));
    EXPECT_EQ(mensagemDe([&] { engine.GerarException(QStringLiteral("falhou"), &causa); }),
              QStringLiteral("falhou\r\ncausa"));
}

// The schema for a service is the exact version when present, else the highest one below it;
// nothing suitable gives an empty name, an empty folder the Part's message.
TEST(GravarTest, SchemaChoice) {
    QTemporaryDir dir;
    for (const char *nome : {"nfe_v3.10.xsd", "nfe_v4.00.xsd", "nfeProc_v4.00.xsd",
                             "e110111_v1.00.xsd", "leiauteNFe_v4.00.xsd"}) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TFxNFe engine;
    engine.Configuracoes.Arquivos.setPathSchemas(dir.path());
    struct Caso {
        QString schema;
        double versao;
        QString esperado;
        double versaoEsperada;
    };
    const Caso casos[] = {
        {QStringLiteral("nfe"), 4.00, QStringLiteral("nfe_v4.00.xsd"), 4.00},
        {QStringLiteral("nfe"), 4.10, QStringLiteral("nfe_v4.00.xsd"), 4.00},
        {QStringLiteral("nfe"), 3.50, QStringLiteral("nfe_v3.10.xsd"), 3.10},
        {QStringLiteral("nfe"), 3.10, QStringLiteral("nfe_v3.10.xsd"), 3.10},
        {QStringLiteral("nfe"), 2.00, QString(), 0},
        {QStringLiteral("e110111"), 1.00, QStringLiteral("e110111_v1.00.xsd"), 1.00},
        {QStringLiteral("envEvento"), 1.00, QString(), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(qPrintable(c.schema + QString::number(c.versao)));
        double encontrada = -1;
        const QString nome = engine.GerarNomeArqSchema(c.schema, c.versao, &encontrada);
        EXPECT_EQ(nome, c.esperado.isEmpty() ? QString() : dir.filePath(c.esperado));
        EXPECT_DOUBLE_EQ(encontrada, c.versaoEsperada);
    }

    QTemporaryDir vazia;
    engine.Configuracoes.Arquivos.setPathSchemas(vazia.path());
    EXPECT_EQ(mensagemDe([&] { engine.GerarNomeArqSchema(QStringLiteral("nfe"), 4.0); }),
              QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") +
                  QDir::toNativeSeparators(vazia.path()));
}
