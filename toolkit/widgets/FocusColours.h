#pragma once
// The focus colours of the input widgets: OnEnterDoDBEdit paints the focused input white on blue
// and bold, OnExitDoDBEdit brings it back to black on white. They act on line edits (plain, masked
// or data-aware), text edits, date-time edits and data-aware combo boxes; anything else is left
// alone. A widget is data-aware when it carries the dynamic property kPropriedadeCampoDados (the
// name of its dataset field). Nothing throws.
#include "TColumn.h"

#include <QColor>

class QObject;

inline constexpr char kPropriedadeCampoDados[] = "trevixDataField";

// The focus background, $C08000 in the original's colour notation.
inline const QColor kCorFoco{0, 128, 192};

void OnEnterDoDBEdit(QObject *Sender);
void OnEnterDoDBEdit(TColumn &Sender);
// A grid column keeps the focus colours on exit, as it did in the original.
void OnExitDoDBEdit(QObject *Sender);
