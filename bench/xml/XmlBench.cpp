// Writing and reading NF-e documents of 10 and 990 items (the layout's maximum).
#include "NFeFixtures.h"
#include "TNFeXmlReader.h"
#include "TNFeXmlWriter.h"

#include <benchmark/benchmark.h>

namespace {
// Each call makes and configures its own writer, so BM_EscreverNFe times that setup along with the
// generation.
QByteArray escrever(TNFe &nfe) {
    TNFeXmlWriter w(nfe);
    NFeFixtures::configurar(w);
    w.GerarXml();
    return w.Xml();
}

void BM_EscreverNFe(benchmark::State &state) {
    TNFe nfe;
    NFeFixtures::documentoComItens(nfe, int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        // The same model is written in each pass, so the last size can stand for all of them in
        // the throughput.
        const QByteArray xml = escrever(nfe);
        bytes = xml.size();
        benchmark::DoNotOptimize(xml.constData());
    }
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LerNFe(benchmark::State &state) {
    TNFe origem;
    NFeFixtures::documentoComItens(origem, int(state.range(0)));
    // The input is written once, ahead of the loop, to keep the writer out of the reading time.
    const QByteArray xml = escrever(origem);
    for (auto _ : state) {
        // A new model per pass means no read starts from items left by the one before; creating
        // and destroying it is timed too.
        TNFe nfe;
        TNFeXmlReader reader(&nfe);
        reader.Arquivo = xml;
        reader.LerXml();
        benchmark::DoNotOptimize(nfe.Det.Count());
    }
    state.counters["bytes"] = double(xml.size());
    state.SetBytesProcessed(state.iterations() * xml.size());
}
} // namespace

BENCHMARK(BM_EscreverNFe)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LerNFe)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
