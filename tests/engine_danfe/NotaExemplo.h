#pragma once
// Documents for the DANFE tests and benchmarks, filled through the model: a rich authorised
// invoice of a distributor (every block in use) and a plain one with any number of items.
#include <QByteArray>
#include <QString>

class TNFe;

namespace NotaExemplo {
// Authorised in production (cStat 100), 12 items, five instalments, three volumes, a delivery
// place, references, observations and a long complementary text.
void Rica(TNFe &nfe);
// Authorised, `itens` simple items, no instalments or volumes.
void Simples(TNFe &nfe, int itens);
// The document as an authorised nfeProc text: written by the engine's writer (which sets the
// key) and wrapped with its protocol.
QByteArray XmlProcessado(TNFe &nfe);
// A registered correction letter (procEventoNFe, unsigned) for the document's key, and its text.
QByteArray XmlCartaCorrecao(const TNFe &nfe);
extern const QString kCorrecao;
} // namespace NotaExemplo
