#pragma once
// What the benchmarks that run the main window share: a throwaway PostgreSQL cluster of their own,
// started as the tests' fixture starts it, and the program's start (offscreen, non-interactive, the
// paths the window tests' harness reads). The including target defines TREVIX_ERP_DIR,
// TREVIX_BIN_DIR, TREVIX_SOURCE_DIR and TREVIX_PKI_DIR.
#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

class ClusterDeBench {
public:
    ClusterDeBench() {
        rodar({QStringLiteral("start"), m_estado.path()});
        qputenv("TREVIX_TEST_PG", m_estado.path().toLocal8Bit());
    }
    ~ClusterDeBench() { rodar({QStringLiteral("stop"), m_estado.path()}); }
    ClusterDeBench(const ClusterDeBench &) = delete;
    ClusterDeBench &operator=(const ClusterDeBench &) = delete;

private:
    static void rodar(QStringList argumentos) {
        argumentos.prepend(QStringLiteral(TREVIX_ERP_DIR "/pgtmp.sh"));
        QProcess p;
        p.start(QStringLiteral("bash"), argumentos);
        p.waitForFinished(-1);
    }
    QTemporaryDir m_estado;
};

inline int RodarBenchDeJanela(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TREVIX_NONINTERACTIVE", "1");
    qputenv("TREVIX_BIN_DIR", TREVIX_BIN_DIR);
    qputenv("TREVIX_SOURCE_DIR", TREVIX_SOURCE_DIR);
    qputenv("TREVIX_PKI_DIR", TREVIX_PKI_DIR);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
