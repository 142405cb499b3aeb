/*
 * Builds the stub line by plain concatenation: an empty part still leaves its label, and
 * FormataValorEmString formats the value.
 */
#include "ResumoCanhoto.h"

#include "EventosValor.h"

QString TextoResumoCanhoto(const QString &xNome, const QString &nfnum, const QString &nfserie,
                           const QString &nfcarcod, double vNF) {
    return xNome + QStringLiteral("-NFe: ") + nfnum + QStringLiteral("-Série: ") + nfserie +
           QStringLiteral("-Carregamento: ") + nfcarcod + QStringLiteral("-Valor: ") +
           FormataValorEmString(vNF);
}
