#pragma once
// Runs a statement written line by line on a query (the data module's scratch query), with the
// values bound as :0, :1, ... in order. Raises what the database raises.
#include <QVariantList>
#include <initializer_list>

class TFDQuery;

void ExecutarLinhas(TFDQuery &sql, std::initializer_list<const char *> linhas,
                    const QVariantList &valores);
