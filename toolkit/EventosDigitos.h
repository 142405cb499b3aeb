#pragma once
// Keeping digits only: in a document number, and in what a numeric input accepts. Nothing here
// throws.
#include <QChar>
#include <QString>

// The characters "0" to "9" of Documento, in their order ("12.345.678/0001-90" ->
// "12345678000190").
QString SomenteNumeros(const QString &Documento);
// Keeps backspace (8), Enter (13), the comma and the digits; any other key becomes character 0
// (cancelled).
void OnKeyPressDosNumeros(QChar &Key);
