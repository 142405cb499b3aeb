// How long the DANFE component takes to lay out and write as PDF a 10-item and a 990-item
// invoice with the application's settings. Run with QT_QPA_PLATFORM=offscreen.
// `bench_danfe --gravar-exemplos PASTA` writes the example documents (an authorised nfeProc and
// its correction letter) that the renderings under docs/ are made from, and ends.
// `bench_danfe --gravar-pdf PASTA` writes the PDFs the benchmark makes (10 and 990 items, and the
// rich example), so that a change to the drawing can be compared page by page, and ends.
#include "GravarArquivo.h"
#include "NotaExemplo.h"
#include "ReportFonts.h"
#include "ReportLabel.h"
#include "ReportPdfWriter.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void comoAplicacao(TFxNFeDANFeRL &danfe) {
    danfe.Sistema = QStringLiteral("Trevix 4.0");
    danfe.MargemSuperior = danfe.MargemInferior = 0.7;
    danfe.MargemEsquerda = danfe.MargemDireita = 0.5;
    danfe.ImprimeTributos = trbSeparadamente;
    danfe.ExibeTotalTributosItem = true;
    danfe.ImprimeXPedNItemPed = true;
    danfe.ExibeCampoFatura = false;
    danfe.ExpandirDadosAdicionaisAuto = true;
    danfe.AlternaCoresProdutos = true;
}

void BM_DanfePdf(benchmark::State &state) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, int(state.range(0)));
    TFxNFeDANFeRL danfe;
    comoAplicacao(danfe);
    const PdfMetadata metadados = danfe.MetadadosPDF(nfe);
    qint64 bytes = 0;
    int paginas = 0;
    for (auto _ : state) {
        const ReportLayout layout = danfe.GerarLayout(nfe, true);
        paginas = layout.pageCount();
        bytes = ReportPdfWriter::toByteArray({layout}, metadados).size();
    }
    state.counters["pages"] = paginas;
    state.counters["pdf_kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_DanfePdf)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);

void BM_DanfeLayout(benchmark::State &state) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, int(state.range(0)));
    TFxNFeDANFeRL danfe;
    comoAplicacao(danfe);
    for (auto _ : state)
        benchmark::DoNotOptimize(danfe.GerarLayout(nfe, true).pageCount());
}
BENCHMARK(BM_DanfeLayout)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);

// What Qt's PDF writer alone costs for the fonts a DANFE embeds: one page with every character of
// the 10-item DANFE written once in each face it uses. Subsetting and mapping each face back to
// Unicode is a fixed cost per document that no drawing of ours changes.
void BM_PdfFontes(benchmark::State &state) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 10);
    TFxNFeDANFeRL danfe;
    comoAplicacao(danfe);
    const ReportLayout layout = danfe.GerarLayout(nfe, true);
    QHash<QString, QFont> faces; // every character of a face, and the face
    QHash<QString, QString> characters;
    for (const ReportPage &page : layout.pages())
        for (const PlacedBand &band : page.bands)
            for (const PlacedElement &placed : band.elements)
                if (const auto *label = dynamic_cast<const ReportLabel *>(placed.element.get())) {
                    QFont face = label->drawnFont();
                    face.setFamily(ReportFonts::resolvedFamily(face.family()));
                    const QString key = face.family() + face.styleName() +
                                        QString::number(face.weight()) +
                                        QString::number(int(face.italic()));
                    faces.insert(key, face);
                    for (const QChar c : placed.text)
                        if (!characters[key].contains(c))
                            characters[key] += c;
                }
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(ReportPdfWriter::kResolution);
        QPainter painter(&writer);
        double y = 200;
        for (auto face = faces.cbegin(); face != faces.cend(); ++face, y += 200) {
            painter.setFont(*face);
            painter.drawText(QPointF(100, y), characters.value(face.key()));
        }
        painter.end();
        bytes = pdf.size();
    }
    state.counters["faces"] = double(faces.size());
    state.counters["pdf_kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_PdfFontes)->Unit(benchmark::kMillisecond);

using GravarArquivo::gravar;

int gravarExemplos(const QString &pasta) {
    if (!QDir().mkpath(pasta))
        return 2;
    TNFe nfe;
    NotaExemplo::Rica(nfe);
    const QByteArray xml = NotaExemplo::XmlProcessado(nfe);
    const bool ok =
        gravar(pasta + QStringLiteral("/nfe-exemplo.xml"), xml) &&
        gravar(pasta + QStringLiteral("/cce-exemplo.xml"), NotaExemplo::XmlCartaCorrecao(nfe));
    return ok ? 0 : 2;
}

int gravarPdfs(const QString &pasta) {
    if (!QDir().mkpath(pasta))
        return 2;
    TFxNFeDANFeRL danfe;
    comoAplicacao(danfe);
    auto pdf = [&](TNFe &nfe, const QString &nome) {
        const QByteArray bytes =
            ReportPdfWriter::toByteArray({danfe.GerarLayout(nfe, true)}, danfe.MetadadosPDF(nfe));
        return gravar(pasta + QLatin1Char('/') + nome, bytes);
    };
    bool ok = true;
    for (const int itens : {10, 990}) {
        TNFe nfe;
        NotaExemplo::Simples(nfe, itens);
        ok = pdf(nfe, QStringLiteral("danfe-%1.pdf").arg(itens)) && ok;
    }
    TNFe rica;
    NotaExemplo::Rica(rica);
    ok = pdf(rica, QStringLiteral("danfe-rica.pdf")) && ok;
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--gravar-exemplos")
        return gravarExemplos(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--gravar-pdf")
        return gravarPdfs(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
