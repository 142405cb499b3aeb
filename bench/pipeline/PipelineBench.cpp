// The issuing pipeline of one invoice of 10 and of 990 items (the layout's maximum): the writer,
// the signature and the schema validation each on their own, and the three in a row, on the same
// documents. The certificate and the schema are loaded before timing starts, as in a running
// application. `bench_pipeline --write-documents FOLDER` writes the documents (unsigned and signed)
// and the schema's path for the peer comparison in bench/peers, and ends.
#include "GravarArquivo.h"
#include "NFeFixtures.h"
#include "TDFeSSL.h"
#include "TNFeXmlWriter.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
const QString kSchema = QStringLiteral(TREVIX_SCHEMA_DIR "/nfe_v4.00.xsd");

QByteArray escrever(TNFe &nfe) {
    TNFeXmlWriter w(nfe);
    NFeFixtures::configurar(w);
    w.GerarXml();
    return w.Xml();
}

QByteArray lerArquivo(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void configurar(TDFeSSL &ssl) {
    ssl.setSSLLib(libOpenSSL);
    ssl.setSenha(QString::fromUtf8(lerArquivo(QStringLiteral(TREVIX_PKI_DIR "/pfx-password"))));
    ssl.setArquivoPFX(QStringLiteral(TREVIX_PKI_DIR "/demo.pfx"));
    ssl.CarregarCertificado();
}

QByteArray assinar(TDFeSSL &ssl, const QByteArray &xml) {
    return ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
}

bool validar(TDFeSSL &ssl, const QByteArray &xml, QString &erro) {
    return ssl.Validar(xml, kSchema, erro);
}

// One invoice of `itens` items with everything the steps need loaded.
struct Cenario {
    TNFe nfe;
    TDFeSSL ssl;
    QByteArray xml;
    QByteArray assinado;
    QString erro;

    explicit Cenario(int itens) {
        NFeFixtures::documentoComItens(nfe, itens);
        configurar(ssl);
        xml = escrever(nfe);
        assinado = assinar(ssl, xml);
        if (!validar(ssl, assinado, erro) && erro.isEmpty())
            erro = QStringLiteral("documento recusado pelo schema");
    }
};

void BM_Escrever(benchmark::State &state) {
    Cenario c(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(escrever(c.nfe).size());
    state.counters["kB"] = double(c.xml.size()) / 1024;
}

void BM_Assinar(benchmark::State &state) {
    Cenario c(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(assinar(c.ssl, c.xml).size());
    state.counters["kB"] = double(c.assinado.size()) / 1024;
}

void BM_Validar(benchmark::State &state) {
    Cenario c(int(state.range(0)));
    if (!c.erro.isEmpty())
        state.SkipWithError(c.erro.toUtf8().constData());
    for (auto _ : state)
        if (!validar(c.ssl, c.assinado, c.erro))
            state.SkipWithError(c.erro.toUtf8().constData());
    state.counters["kB"] = double(c.assinado.size()) / 1024;
}

void BM_EscreverAssinarValidar(benchmark::State &state) {
    Cenario c(int(state.range(0)));
    for (auto _ : state)
        if (!validar(c.ssl, assinar(c.ssl, escrever(c.nfe)), c.erro))
            state.SkipWithError(c.erro.toUtf8().constData());
}

using GravarArquivo::gravar;

int gravarDocumentos(const QString &pasta) {
    if (!QDir().mkpath(pasta))
        return 2;
    for (const int itens : {10, 990}) {
        Cenario c(itens);
        if (!c.erro.isEmpty()) {
            std::fprintf(stderr, "%d itens: %s\n", itens, qPrintable(c.erro));
            return 2;
        }
        const QString base = pasta + QStringLiteral("/nfe-%1").arg(itens);
        if (!gravar(base + QStringLiteral(".xml"), c.xml) ||
            !gravar(base + QStringLiteral("-assinada.xml"), c.assinado))
            return 2;
    }
    return gravar(pasta + QStringLiteral("/schema.txt"), kSchema.toUtf8() + '\n') ? 0 : 2;
}
} // namespace

BENCHMARK(BM_Escrever)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Assinar)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Validar)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscreverAssinarValidar)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--write-documents")
        return gravarDocumentos(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
