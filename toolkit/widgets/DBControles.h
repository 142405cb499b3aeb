#pragma once
// Data-aware editing on plain Qt editors: each editor shows one field of a data source's current
// row and writes what the operator changes back into that field, putting the dataset into edit
// mode first, as the original's data-aware controls did. Nothing is stored until the dataset is
// posted. The link is a child object of the editor and goes with it; the data source must outlive
// the editor or be emptied of its dataset first. A text that is not a number for a numeric field is
// refused visibly (the editor turns red) and leaves the field as it was.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TDataSource;

namespace DBControles {
void ligar(QLineEdit *edit, TDataSource &fonte, const QString &campo);
void ligar(QPlainTextEdit *memo, TDataSource &fonte, const QString &campo);
// The items' texts are the stored values (a blank item for an empty one).
void ligar(QComboBox *combo, TDataSource &fonte, const QString &campo);
void ligar(QCheckBox *caixa, TDataSource &fonte, const QString &campo, const QString &marcado,
           const QString &desmarcado);
// A radio group: each button with the value it stores; a value no button has checks none.
void ligar(const QList<QPair<QRadioButton *, QVariant>> &botoes, TDataSource &fonte,
           const QString &campo);
} // namespace DBControles
