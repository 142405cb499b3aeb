// The main window's send action for 50 invoices of 10 items against the SEFAZ stand-in (no
// artificial delay), as an operator runs it: every invoice built from the ERP rows, signed,
// validated, sent, consulted, recorded, its DANFE written and printed. Reported per invoice and
// split by stage: build (reading the rows and writing the XML), sign, validate, exchange (time on
// the wire and in the stand-in), record (the database statements), DANFE, and the rest.
#include "BenchJanela.h"
#include "Etapas.h"
#include "JanelaDeTeste.h"
#include "MarcasNF.h"
#include "TDM.h"
#include "TFDQuery.h"
#include "TFormPrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int kNotas = 50;
constexpr int kItens = 10;
constexpr int kPrimeira = 300001;

QString invoicesSql() {
    QProcess gerar;
    gerar.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(TREVIX_ERP_DIR "/generate.py"), QStringLiteral("--invoices"),
                 QString::number(kNotas), QStringLiteral("--items"), QString::number(kItens),
                 QStringLiteral("--first-nfcod"), QString::number(kPrimeira),
                 QStringLiteral("--situacao"), QStringLiteral("NAO_ENVIADO")});
    gerar.waitForFinished(-1);
    return QString::fromUtf8(gerar.readAllStandardOutput());
}

template <typename T> T *widget(TFormPrincipal &janela, const char *nome) {
    return janela.findChild<T *>(QLatin1String(nome));
}

void EnviarCinquenta(benchmark::State &state) {
    ClusterDeBench cluster;
    for (auto _ : state) {
        JanelaDeTeste amb;
        amb.db().exec(invoicesSql());
        // The batch's result is ready at the first poll: no wait between polls is measured.
        amb.sim().admin(R"({"pending": 0})");
        TFormPrincipal &janela = amb.abrir();
        widget<QCheckBox>(janela, "CBNaoEnviado")->setChecked(true);
        widget<QCheckBox>(janela, "CBQQData")->setChecked(true);
        widget<QPushButton>(janela, "bbSelecionar")->click();
        // Only the generated invoices: the demo company's own include some with faults on purpose.
        TDataSet &lista = amb.dm().FDQueryNF;
        MarcarTodos(lista, false);
        for (lista.First(); !lista.Eof(); lista.Next())
            if (lista.FieldByName(QStringLiteral("nfcod"))->AsInteger() >= kPrimeira)
                InverterMarca(lista);

        Etapas::Ligar(true);
        QElapsedTimer relogio;
        relogio.start();
        widget<QPushButton>(janela, "bbEnviar")->click();
        const qint64 total = relogio.nsecsElapsed();
        const QHash<QString, qint64> etapas = Etapas::Totais();
        Etapas::Ligar(false);

        const int autorizadas =
            amb.db()
                .scalar(QStringLiteral("select count(*) from nfe where nfenfcod >= %1 and "
                                       "nfesituacao = 'AUTORIZADO'")
                            .arg(kPrimeira))
                .toInt();
        if (autorizadas != kNotas) {
            qWarning().noquote() << widget<QTextEdit>(janela, "RichEditMens")->toPlainText();
            const std::string motivo =
                QStringLiteral("%1 of %2 authorised").arg(autorizadas).arg(kNotas).toStdString();
            state.SkipWithError(motivo.c_str());
            return;
        }
        state.SetIterationTime(double(total) / 1e9);
        const auto porNota = [&](qint64 ns) {
            return benchmark::Counter(double(ns) / 1e6 / kNotas);
        };
        qint64 medido = 0;
        const QList<std::pair<const char *, QStringList>> colunas{
            {"build_ms", {QStringLiteral("montagem"), QStringLiteral("xml")}},
            {"sign_ms", {QStringLiteral("assinatura")}},
            {"validate_ms", {QStringLiteral("validacao")}},
            {"exchange_ms", {QStringLiteral("troca")}},
            {"record_ms", {QStringLiteral("gravacao")}},
            {"danfe_ms", {QStringLiteral("danfe")}},
        };
        for (const auto &[coluna, nomes] : colunas) {
            qint64 ns = 0;
            for (const QString &nome : nomes)
                ns += etapas.value(nome);
            medido += ns;
            state.counters[coluna] = porNota(ns);
        }
        state.counters["other_ms"] = porNota(total - medido);
        state.counters["per_invoice_ms"] = porNota(total);
    }
}
BENCHMARK(EnviarCinquenta)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char **argv) {
    return RodarBenchDeJanela(argc, argv);
}
