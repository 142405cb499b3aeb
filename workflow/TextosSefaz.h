#pragma once
// The operator's texts for SEFAZ trouble that several actions show.
#include <QString>
#include <QStringList>

namespace TextosSefaz {
// The authority's server did not answer in time.
QString SefazInoperante();
// The error text says the authority could not be reached at all: a time-out, or a connection
// that could not be made (refused, unknown host), which the operator remedies the same way.
bool SefazInalcancavel(const QString &erro);
// The dialogs a failed send shows for its error text, in table order (a text may match several).
QStringList DialogosEnvio(const QString &erro);
// The dialogs a failed consultation, cancellation or voiding shows, in table order.
QStringList DialogosTratamento(const QString &erro);
} // namespace TextosSefaz
