#pragma once
// What a consultation's situation file (<key>-sit.xml, as the authority answered it) says about a
// document, read as text: its status, reason, key, receipt date-time, and whether it holds a
// registered cancellation. Pure functions; never throw.
#include "TDateTime.h"

#include <QString>

struct SituacaoNFe {
    int cStat = -1;
    QString xMotivo;
    QString chNFe;
    TDateTime dhRecbto = 0;
    bool Cancelado = false;
};

namespace SituacaoNFeXML {
// The characters between the first "<tag>" and the first "</tag>" after it; empty otherwise.
QString ExtrairEntreTags(const QString &texto, const QString &tag);
// From the first `inicio` to the end of the first `fim` after it; empty otherwise.
QString ExtrairBloco(const QString &texto, const QString &inicio, const QString &fim);
// The analysis of the file's text. The cancellation is read from the event block whose tpEvento
// is 110111, not from whichever event comes first (a correction letter registered earlier).
SituacaoNFe Analisar(const QString &texto);
// The same for the file at caminho; a missing file gives the initial values.
SituacaoNFe AnalisarArquivo(const QString &caminho);
} // namespace SituacaoNFeXML
