#pragma once
// Where the service's DANFE print jobs go, as the installation settings say: into a folder as PDF
// files ([Impressao] Pasta), nowhere ([Impressao] Imprimir=0: the PDF and the e-mail still go), or
// to the printer named by the DANFE's settings, never through a dialog (nobody is there to answer
// one; a preview is printed as a job). Throws EReportError when the printer cannot start the job.
#include "ReportPrintHandler.h"

#include <memory>

class OperadorAcao;
struct ConfiguracaoInstalacao;

std::unique_ptr<ReportPrintHandler> ImpressaoServico(const ConfiguracaoInstalacao &instalacao,
                                                     OperadorAcao &operador);
