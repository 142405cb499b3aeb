#pragma once
// Documents built for the writer and reader tests, on the demo company (EMPRESA DEMO LTDA, São
// Paulo): one base document and a table of variants that together fill every group and situation
// the writer knows.
#include "TNFe.h"
#include "TNFeXmlWriter.h"

#include <QList>
#include <QString>
#include <functional>

namespace NFeFixtures {
struct Caso {
    QString nome;
    std::function<void(TNFe &)> montar;
    bool processada = false; // carries a protocol, so it is an nfeProc
    int alertas = 0;         // alert lines the writer is expected to report
    std::function<void(TNFeXmlWriter &)> opcoes = {};
};

// A complete, valid sale of one item (ICMS 00) from the demo company to a company in Campinas.
void documentoBase(TNFe &nfe);
// Appends an item with product, ICMS 00, PIS and COFINS filled like the base document's.
TDetCollectionItem &novoItem(TNFe &nfe, const QString &codigo = QStringLiteral("P001"));
// The base document with its item replaced by `itens` items of the same kind (the benchmarks' large
// invoices).
void documentoComItens(TNFe &nfe, int itens);
// The text the writer (configured as below) makes of the base document (itens 0) or of one of
// `itens` items.
QByteArray escrito(int itens);
// Every group and situation, one document per entry.
QList<Caso> casos();
// Placeholder signature values, so that the writer writes a syntactically valid Signature element.
void assinaturaFicticia(TNFe &nfe);
// The writer configuration of the tests: the issuer state's legal offset, so texts do not depend on
// the machine's time zone.
void configurar(TNFeXmlWriter &writer);

TDateTime dataHora(int y, int m, int d, int h = 0, int min = 0, int s = 0);
} // namespace NFeFixtures
