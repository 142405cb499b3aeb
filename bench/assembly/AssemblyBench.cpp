// Build and signature of one invoice straight from the database: 10 and 990 items. Each iteration
// empties the stored XML (the reset) and runs CarregarNFe, so every run reads the ERP rows, fills
// the model, generates, signs and stores.
#include "TConfiguracoesNFe.h"
#include "TContextoMontagem.h"
#include "TFDConnection.h"
#include "TFxNFe.h"
#include "TMontagemNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <exception>
#include <memory>

namespace {
// Trimming keeps the newline at the end of a one-value file out of the password, host and port
// built from it. A file that cannot be opened gives a null string and no message.
QString lerArquivo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// A cluster of the benchmark's own with the demo company and the two generated invoices.
class Banco {
public:
    // The steps depend on each other: the start script has to end before the password, host and
    // port files under estado are read, and both invoices are loaded before conexao opens.
    Banco() {
        estado = pasta.path();
        executar(QStringLiteral("bash"),
                 {QStringLiteral(TREVIX_ERP_DIR "/pgtmp.sh"), QStringLiteral("start"), estado,
                  QStringLiteral("--demo")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // psql takes the password from this variable, so it never stops to prompt for one.
        env.insert(QStringLiteral("PGPASSWORD"), lerArquivo(estado + QStringLiteral("/password")));
        // These codes are the ones the benchmark is registered with below: 200001 has 10 items and
        // 200002 has 990. A code changed here has to change there too.
        for (const auto &[primeira, itens] : {std::pair{200001, 10}, std::pair{200002, 990}}) {
            QProcess gerar;
            gerar.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(TREVIX_ERP_DIR "/generate.py"),
                         QStringLiteral("--invoices"), QStringLiteral("1"),
                         QStringLiteral("--items"), QString::number(itens),
                         QStringLiteral("--first-nfcod"), QString::number(primeira),
                         QStringLiteral("--situacao"), QStringLiteral("NAO_ENVIADO")});
            // With the generator ended, its whole output is buffered and goes to psql in a single
            // read.
            gerar.waitForFinished(-1);
            QProcess psql;
            psql.setProcessEnvironment(env);
            // ON_ERROR_STOP ends psql at the first failing statement instead of running the rest
            // of the script.
            psql.start(QStringLiteral("psql"),
                       {QStringLiteral("-q"), QStringLiteral("-v"),
                        QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
                        lerArquivo(estado + QStringLiteral("/host")), QStringLiteral("-p"),
                        lerArquivo(estado + QStringLiteral("/port")), QStringLiteral("-U"),
                        QStringLiteral("trevix"), QStringLiteral("-d"),
                        QStringLiteral("trevix_demo")});
            psql.write(gerar.readAllStandardOutput());
            // Closing the channel is psql's end of input. Without it psql would wait for more
            // statements and the unlimited wait below would not return.
            psql.closeWriteChannel();
            psql.waitForFinished(-1);
        }
        conexao.Params().setValue(QStringLiteral("server"),
                                  lerArquivo(estado + QStringLiteral("/host")));
        conexao.Params().setValue(QStringLiteral("port"),
                                  lerArquivo(estado + QStringLiteral("/port")));
        conexao.Params().setValue(QStringLiteral("user_name"), QStringLiteral("trevix"));
        conexao.Params().setValue(QStringLiteral("password"),
                                  lerArquivo(estado + QStringLiteral("/password")));
        conexao.Params().setValue(QStringLiteral("database"), QStringLiteral("trevix_demo"));
        conexao.Open();
    }
    // The connection closes while the server is still up, then the server stops. The directory
    // goes last, because pasta is destroyed only after this body has run.
    ~Banco() {
        conexao.Close();
        executar(QStringLiteral("bash"),
                 {QStringLiteral(TREVIX_ERP_DIR "/pgtmp.sh"), QStringLiteral("stop"), estado});
    }

    TFDConnection conexao;

private:
    // Waits without a limit, since QProcess gives up after 30 seconds by default and its
    // destructor kills a program that is still running.
    static void executar(const QString &programa, const QStringList &argumentos) {
        QProcess p;
        p.start(programa, argumentos);
        p.waitForFinished(-1);
    }
    QTemporaryDir pasta;
    QString estado;
};

// Built on the first call and shared by both invoice sizes, so the cluster starts once per
// process. Its destructor runs on a normal exit.
Banco &banco() {
    static Banco b;
    return b;
}

void BM_CarregarNFe(benchmark::State &state) {
    const int nfcod = int(state.range(0));
    TFxNFe engine;
    engine.Configuracoes.Arquivos.Salvar = false;
    engine.Configuracoes.Arquivos.setPathSchemas(QStringLiteral(TREVIX_SCHEMA_DIR));
    engine.Configuracoes.WebServices.setUF(QStringLiteral("SP"));
    engine.Configuracoes.Geral.setSSLLib(libOpenSSL);
    engine.Configuracoes.Certificados.setArquivoPFX(QStringLiteral(TREVIX_PKI_DIR "/demo.pfx"));
    engine.Configuracoes.Certificados.setSenha(
        lerArquivo(QStringLiteral(TREVIX_PKI_DIR "/pfx-password")));
    // A failure ends the run normally, so that the benchmark's own cluster is stopped on exit.
    try {
        // The first banco() call happens here, ahead of the timing loop, so starting the cluster
        // and loading the invoices is not measured. The notes are filled into engine, where the
        // loop reads them back.
        TMontagemNFe montagem(TContextoMontagem{banco().conexao, 1, engine});
        for (auto _ : state) {
            // The reset is inside the timed loop, so its cost is part of each figure.
            montagem.ResetarXML(nfcod);
            montagem.CarregarNFe(nfcod);
            benchmark::DoNotOptimize(engine.NotasFiscais.Items(0).XMLOriginal().size());
        }
        // Read from the model after the last iteration, so the report shows how many items were
        // really loaded: 10 for 200001.
        state.counters["itens"] = double(engine.NotasFiscais.Items(0).NFe.Det.Count());
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_CarregarNFe)->Arg(200001)->Arg(200002)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
