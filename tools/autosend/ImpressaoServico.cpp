/*
 * Chooses one of three print handlers from the installation settings, and the caller owns the one
 * returned.
 */
#include "ImpressaoServico.h"

#include "ConfiguracaoInstalacao.h"
#include "OperadorAcao.h"
#include "PastaReportPrintHandler.h"
#include "ReportPrinter.h"

#include <QPrinter>

namespace {
class ImpressoraSemDialogo : public ReportPrintHandler {
public:
    // Each job gets its own QPrinter, configured from the options before anything is drawn.
    bool print(const std::vector<ReportLayout> &job, const ReportPrintOptions &options) override {
        QPrinter printer(QPrinter::HighResolution);
        ReportPrinter::configure(printer, options);
        ReportPrinter::print(printer, job);
        return true;
    }
};

class ImpressaoDesligada : public ReportPrintHandler {
public:
    // The operator is held by reference and must outlive the handler.
    explicit ImpressaoDesligada(OperadorAcao &operador) : m_operador(operador) {}
    bool print(const std::vector<ReportLayout> &, const ReportPrintOptions &) override {
        m_operador.Log(QStringLiteral("--> Impressão desligada nesta instalação; DANFE não "
                                      "impresso."));
        // Reports success, as the printing handler does, so a switched-off printer does not look
        // like a failed job.
        return true;
    }

private:
    OperadorAcao &m_operador;
};
} // namespace

std::unique_ptr<ReportPrintHandler> ImpressaoServico(const ConfiguracaoInstalacao &instalacao,
                                                     OperadorAcao &operador) {
    // The folder is tested first, so it wins even when ImprimirServico is false.
    if (!instalacao.PastaImpressao.isEmpty())
        return std::make_unique<PastaReportPrintHandler>(instalacao.PastaImpressao);
    if (!instalacao.ImprimirServico)
        return std::make_unique<ImpressaoDesligada>(operador);
    return std::make_unique<ImpressoraSemDialogo>();
}
