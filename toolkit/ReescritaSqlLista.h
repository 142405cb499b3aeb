#pragma once
// How the list forms narrow and re-order their list query: by rewriting its SQL text so that the
// search parameter (always parameter 0) is compared with the chosen column and the rows are ordered
// by it. The query must compare one expression with the parameter by LIKE and end with an ORDER BY
// clause; text of another shape gives SQL the server refuses. Also the search value built from the
// typed buffer and the keys a search column accepts. Pure functions; nothing throws.
#include <QChar>
#include <QString>

enum class VarianteReescrita {
    // A key typed in a column that is not the current search column: the first LIKE is the one
    // replaced, one ordering word goes.
    Tecla,
    // A column title clicked: the last LIKE is replaced, and a leftover DESC goes as well.
    Titulo,
    // The title click of TFormL2, which orders by the column name instead of the expression.
    TituloL2,
    // TFormL.TrocaTextoDaSQL: as Titulo; its caller never asks for a direction.
    Filtro,
};

inline const QString kDesc = QStringLiteral(" DESC ");

// The rewritten SQL text. sqlTexto is the query's text as it reads (lines ending CR LF); coluna is
// the searched column's name in upper case; direcao is kDesc or empty.
QString ReescreverSqlLista(const QString &sqlTexto, const QString &coluna, const QString &direcao,
                           VarianteReescrita variante);

// The direction of the key rewrite: empty when the ORDER BY clause already holds " DESC ",
// otherwise kDesc when the form orders descending.
QString DirecaoTecla(const QString &sqlTexto, bool Decrescente);
// The direction of the title rewrite of TFormL and TFormLAvanc: empty when the ORDER BY clause
// holds " DESC " twice or more, otherwise kDesc when the clicked column is the current search
// column.
QString DirecaoTitulo(const QString &sqlTexto, bool colunaAtual);
// The same for TFormL2: empty as soon as the ORDER BY clause holds " DESC ".
QString DirecaoTituloL2(const QString &sqlTexto, bool colunaAtual);

// The value bound to parameter 0 for a search buffer: spaces become "%", a "%" is appended and, in
// a text column other than mundes, one is put in front (text is found anywhere; municipality
// names from their start). A backslash is doubled so that it is searched as itself.
QString ValorDeBusca(const QString &buffer, bool colunaTexto, const QString &campo);

// Filters a key typed into a list's grid. Text columns accept backspace, Enter, Esc, the space,
// the double quote, & , - . / \ _, digits and letters A-Z; number columns backspace, Enter, Esc,
// the comma (turned into a full stop), the full stop and digits, and letters when aceitaLetras.
// A refused key becomes character 0 and the result is false.
bool FiltrarTeclaBusca(QChar &Key, bool colunaTexto, bool aceitaLetras);

// The search buffer after a key: backspace removes the last character, Enter and Esc leave it, a
// space into an empty buffer is dropped, anything else is appended in upper case.
QString BufferAposTecla(const QString &buffer, QChar Key);
