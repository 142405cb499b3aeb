#pragma once
// The list lookups of unit EventosLooKup: a list query shown in TFormL (one row) or TFormLAvanc
// (several rows), the chosen row copied into code and description edits, and the event steps the
// lookup controller hooks to its controls. Code controls are line edits. A list lookup raises the
// "Erro na abertura da tabela" error of sql_OpenQuery when the server refuses the list; BotaoAtivo
// is cleared and the form released on every path.
#include "TLookupDestaque.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class TDataSet;
class TDataSource;

// The owner's SQL for a code control: Evento 1 the single-code query (its parameter gets the typed
// code, its columns fill the description edits), 2 the list query. Empty when the owner does not
// know the control.
using TELookUpSQL = std::function<QString(QObject *Objeto, quint8 Evento)>;

namespace EventosLooKup {
// The description texts recorded when a code field was last entered.
extern QStringList ConteudoEditDes;
} // namespace EventosLooKup

// Single choice in TFormL. Ds gives titles and widths (none: the field names and sizes); Proximo
// moves the focus on after a choice; DispEsqDir maps the first fields to the codes (true) or the
// last fields (false); limitar caps the list at 50 rows unless it has a limit. True when a chosen
// row changed a code. destaque, when given, highlights rows.
bool OnClickDoBotaoLook(TDataSource *Ds, const QList<QLineEdit *> &Codigo,
                        const QList<QLineEdit *> &EditDes, const QString &TextoSqlL, bool Proximo,
                        bool DispEsqDir, bool limitar, const TLookupDestaque *destaque = nullptr);
// Several rows in TFormLAvanc: one chosen row fills the controls as above; several put "VÁRIOS"
// into the first code and their codes, separated by commas, into the first description. True
// after a choice.
bool OnClickDoBotaoLookAvancado(TDataSource *Ds, const QList<QLineEdit *> &Codigo,
                                const QList<QLineEdit *> &EditDes, const QString &TextoSqlL,
                                bool Proximo, bool DispEsqDir, bool limitar);

// The space key never reaches the field (Key becomes character 0); in an editable field it opens
// the list through the button's click.
void OnKeyPressDoDBEditLook(QLineEdit *Sender, QChar &Key, QPushButton *bb);
// A changed code empties its descriptions.
void OnChangeLookUp(QLineEdit *Sender, const QList<QLineEdit *> &EditDes);
// Entering a code field records its code and descriptions when a lookup asked for it.
void OnEnterLookUp(QLineEdit *Sender, const QList<QLineEdit *> &EditDes);
// Records ('r'), forgets ('l') or puts back ('p') the description texts.
void TratarConteudodoEditDes(const QList<QLineEdit *> &EditDes, QChar acao);

// A list text with one trailing ";" less and, when limitar is set and it has no " limit ", capped
// at 50 rows.
QString TextoDaLista(QString sql, bool limitar);
// An empty list: said, and the lookup's controls emptied.
void ListagemVazia(const QList<QLineEdit *> &Codigo, const QList<QLineEdit *> &EditDes);
// Moves the focus from the focused widget of janela's window to the next one that takes Tab.
void FocarProximoControle(QWidget *janela);
