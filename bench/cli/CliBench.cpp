// fxnfe from the command line, as an operator or a script runs it: the whole process (start-up,
// loading the schema, validating, exit) for one 10-item document, and for 20 documents in one call.
// fxnfe is the one beside this program; xmllint is looked up on the PATH.
#include "NFeFixtures.h"
#include "TNFeXmlWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
QByteArray documento(int itens) {
    TNFe nfe;
    NFeFixtures::documentoComItens(nfe, itens);
    NFeFixtures::assinaturaFicticia(nfe);
    TNFeXmlWriter w(nfe);
    NFeFixtures::configurar(w);
    w.GerarXml();
    return w.Xml();
}

QString aqui(const char *programa) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(programa));
}

// Runs the program with the arguments; the time of the whole process is the iteration's time.
void rodar(benchmark::State &state, const QStringList &argumentos,
           const QString &programa = aqui("fxnfe")) {
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        QProcess p;
        p.start(programa, argumentos);
        p.waitForFinished(-1);
        state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            const QByteArray saida = p.readAllStandardOutput() + p.readAllStandardError();
            state.SkipWithError(saida.left(400).constData());
            return;
        }
    }
}

struct Arquivos {
    QTemporaryDir pasta;
    QStringList caminhos;
    explicit Arquivos(int quantos) {
        const QByteArray xml = documento(10);
        for (int i = 0; i < quantos; ++i) {
            caminhos << pasta.filePath(QStringLiteral("nfe%1.xml").arg(i));
            QFile f(caminhos.last());
            if (f.open(QIODevice::WriteOnly))
                f.write(xml);
        }
    }
};

void BM_FxnfeAjuda(benchmark::State &state) {
    rodar(state, {QStringLiteral("--help")});
}

void BM_FxnfeValidate(benchmark::State &state) {
    const Arquivos arquivos(int(state.range(0)));
    rodar(state, QStringList{QStringLiteral("validate")} + arquivos.caminhos);
    state.counters["arquivos"] = double(state.range(0));
}

// The same call to the program that holds every command (and links Qt's GUI, libcurl and libpq),
// and to xmllint with the same schema: the start-up the document commands no longer pay, and the
// C tool's figure, side by side in one run.
void BM_FxnfeCompletoValidate(benchmark::State &state) {
    const Arquivos arquivos(1);
    rodar(state, QStringList{QStringLiteral("validate")} + arquivos.caminhos,
          aqui("fxnfe-completo"));
}

void BM_XmllintValidate(benchmark::State &state) {
    const Arquivos arquivos(1);
    rodar(state,
          {QStringLiteral("--noout"), QStringLiteral("--schema"), aqui("Schemas/NFe/nfe_v4.00.xsd"),
           arquivos.caminhos.first()},
          QStringLiteral("xmllint"));
}
} // namespace

BENCHMARK(BM_FxnfeAjuda)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FxnfeValidate)->Arg(1)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FxnfeCompletoValidate)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmllintValidate)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
