// The main window's invoice list on 100 000 generated invoices (tools/erp/volume_lista.sql), 70 000
// of them listed by the starting boxes: the time from the window's start, and from a new
// selection, to the first rows painted in the grid and to the count in the status bar, and the
// process memory then (VmRSS; run one benchmark per process for a clean figure). BM_ListaComoAntes selects with the list's
// statement as it was written before and every row at once, for comparison in the same run.
#include "BenchJanela.h"
#include "JanelaDeTeste.h"
#include "ListaNF.h"
#include "TDM.h"
#include "TFDQuery.h"
#include "TFormPrincipal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kNotas = 100000;

void carregarVolume(JanelaDeTeste &amb) {
    QFile volume(QStringLiteral(TREVIX_ERP_DIR "/volume_lista.sql"));
    if (!volume.open(QIODevice::ReadOnly))
        qFatal("volume_lista.sql not found");
    amb.db().exec(QString::fromUtf8(volume.readAll()));
    amb.db().exec(QStringLiteral("select volume_lista(%1, 500001); analyze;").arg(kNotas));
}

double memoriaMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Lets the window work until the grid has rows and has painted them.
void esperarLinhas(TFormPrincipal &janela) {
    auto *grade = janela.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    while (!grade->model() || grade->model()->rowCount() == 0)
        QCoreApplication::processEvents();
    grade->viewport()->repaint();
}

// Then until the status bar shows how many invoices are listed.
void esperarContagem(TFormPrincipal &janela) {
    auto *contagem = janela.findChild<QLabel *>(QStringLiteral("LabelContagemNF"));
    while (!contagem->text().contains(QStringLiteral("listada")))
        QCoreApplication::processEvents();
}

void medir(benchmark::State &state, const std::function<void(JanelaDeTeste &)> &selecionar,
           bool abertura) {
    ClusterDeBench cluster;
    for (auto _ : state) {
        state.PauseTiming();
        JanelaDeTeste amb(false);
        carregarVolume(amb);
        state.ResumeTiming();
        QElapsedTimer relogio;
        relogio.start();
        TFormPrincipal &janela = amb.abrir();
        esperarLinhas(janela);
        const qint64 inicio = relogio.nsecsElapsed();
        esperarContagem(janela);
        const qint64 inicioContada = relogio.nsecsElapsed();
        janela.findChild<QLabel *>(QStringLiteral("LabelContagemNF"))->clear();
        relogio.restart();
        selecionar(amb);
        esperarLinhas(janela);
        const qint64 nova = relogio.nsecsElapsed();
        esperarContagem(janela);
        const qint64 contada = relogio.nsecsElapsed();
        state.SetIterationTime(double(abertura ? inicio : nova) / 1e9);
        state.counters["start_to_rows_ms"] = double(inicio) / 1e6;
        state.counters["start_to_count_ms"] = double(inicioContada) / 1e6;
        state.counters["select_to_rows_ms"] = double(nova) / 1e6;
        state.counters["select_to_count_ms"] = double(contada) / 1e6;
        state.counters["rss_mb"] = memoriaMB();
        state.counters["listed"] = amb.dm().FDQueryNF.RecordCount();
        state.counters["in_memory"] = amb.dm().FDQueryNF.FetchedCount();
    }
}

void BM_Lista(benchmark::State &state) {
    medir(
        state,
        [](JanelaDeTeste &amb) {
            amb.janela().findChild<QPushButton *>(QStringLiteral("bbSelecionar"))->click();
        },
        true);
}

// The statement the list ran before, every row fetched at once, stored XML included.
void BM_ListaComoAntes(benchmark::State &state) {
    medir(
        state,
        [](JanelaDeTeste &amb) {
            TFDQuery &lista = amb.dm().FDQueryNF;
            lista.Close();
            lista.FetchOptions.Mode = fmAll;
            lista.SQL.Clear();
            for (const QString &linha : MontarSqlListaNF(FiltroListaNF{}, 1).Linhas)
                lista.SQL.Add(linha);
            lista.Open();
        },
        false);
}
} // namespace

BENCHMARK(BM_Lista)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaComoAntes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    return RodarBenchDeJanela(argc, argv);
}
