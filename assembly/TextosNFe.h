#pragma once
// The two text routines that prepare ERP texts for NF-e text fields: TextoPuro keeps only the
// characters a text field accepts (accents folded), ListaAlinhEsq wraps a text into left-aligned
// lines. Nothing here throws.
#include <QString>
#include <QStringList>

// The text reduced character by character (UTF-16 units): NaoPerc turns "%" into a blank, NaoPonto
// turns "." into a blank, "ª"/"º" become "a."/"o.", accented letters lose their accent, and every
// other character outside the accepted set becomes a blank.
QString TextoPuro(const QString &texto, bool NaoPerc = false, bool NaoPonto = false);

// texto wrapped into lines of at most Limite characters (a longer word keeps a line of its own).
// AcabaEnter turns CR LF pairs into blanks first; otherwise a CR ends the line. Lines are trimmed;
// lines left empty are kept only with LinhaVazia.
QStringList ListaAlinhEsq(const QString &texto, int Limite, bool AcabaEnter, bool LinhaVazia);

// texto cut to at most Limite UTF-16 units, never inside a surrogate pair.
QString CortarNoLimite(const QString &texto, int Limite);
