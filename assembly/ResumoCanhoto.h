#pragma once
// The receipt-stub summary of the DANFE for a document just built: recipient, number, series, load
// and value. Never throws.
#include <QString>

// Dest_xNome + "-NFe: " + number + "-Série: " + series + "-Carregamento: " + load + "-Valor: " +
// the value as "#,##0.00" with the system's separators.
QString TextoResumoCanhoto(const QString &xNome, const QString &nfnum, const QString &nfserie,
                           const QString &nfcarcod, double vNF);
