#pragma once
// Text utilities of unit EventosString, used by the list forms' SQL rewriting. Nothing here throws.
#include <QChar>
#include <QString>

// 1-based position of the last occurrence of textoProcurado in textoAux (exact case), counting only
// occurrences that do not overlap one found before; 0 when there is none.
int retornaPosUltimo(const QString &textoProcurado, const QString &textoAux);
// Removes one word from the end (posicao "u") or from the start (any other value) of iTexto, where
// a parenthesised part counts as one word: "WHERE CAST(A AS VARCHAR(10))" with "u" leaves "WHERE ",
// and "DES, COD" with "p" leaves ", COD".
QString ApagaPalavra(const QString &iTexto, QChar posicao);
