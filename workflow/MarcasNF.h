#pragma once
// The marks of the invoice list (column "ativo", 1 = marked) and the selection contract every
// action on the list follows: it processes exactly the marked rows. Marks live only in the loaded
// list, never in the database. Works on the list's dataset; raises what the dataset raises.
#include <QString>
#include <functional>

class TDataSet;

// Sets every row's mark to 1 (marcar) or 0, then returns to the row that was current. Grids stay
// still meanwhile.
void MarcarTodos(TDataSet &lista, bool marcar);

// Flips the current row's mark; nothing on an empty list.
void InverterMarca(TDataSet &lista);

// Runs inicio once (when given) and then acao once per marked row with that row current, in list
// order; the filter comes off afterwards, also when either raises. With no marked row shows
// semMarca ("Selecione ao menos um Doc-e!" unless given) and returns false without calling either.
bool ParaCadaMarcada(TDataSet &lista, const std::function<void()> &acao,
                     const std::function<void()> &inicio = {}, const QString &semMarca = {});
