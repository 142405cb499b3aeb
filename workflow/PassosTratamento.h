#pragma once
// What an action on the marked rows brings into the per-invoice treatment of EnvioNFe besides the
// plain consultation: its checks before the document is loaded, its request once it is loaded
// (which ends with a consultation of the key), the other invoices the ERP follow-up of a recorded
// cancellation covers, and what it checks once SEFAZ's outcome has been recorded. Each step runs
// under the treatment's error handling: a step that raises (EAbort after a dialog) ends the
// invoice's treatment there. Empty steps are skipped.
#include <QList>
#include <functional>

struct PassosTratamento {
    std::function<void()> Verificar;
    std::function<void()> Requisitar;
    std::function<QList<int>()> NotasVinculadas;
    std::function<void()> Concluir;
};
