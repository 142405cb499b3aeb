/*
 * Cuts an SQL statement into tokens, one for each call of next, until it returns false at the end
 * of the text. Each token starts where the one before ended and no character is skipped, so the
 * tokens joined together give the statement back unchanged. The first character or two choose the
 * kind, and quoted and dollarQuoted find where longer literals end. Anything left unclosed runs to
 * the end of the text instead of failing.
 */
#include "SqlLexer.h"

namespace {
bool identStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool identPart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
} // namespace

// Accepts indexes outside the text, so next can ask about start - 1 at the very beginning.
bool SqlLexer::identifierChar(qsizetype i) const {
    return i >= 0 && i < m_sql.size() && identPart(m_sql[i]);
}

// Position just after the closing quote; a doubled quote stays inside, as does a backslash-escaped
// one in E''.
qsizetype SqlLexer::quoted(qsizetype from, QChar quote, bool backslashEscapes) const {
    qsizetype i = from + 1;
    while (i < m_sql.size()) {
        const QChar c = m_sql[i];
        if (backslashEscapes && c == QLatin1Char('\\')) {
            // This may step past the end when a backslash is the last character; the loop then
            // stops and the text's size is returned.
            i += 2;
        } else if (c == quote) {
            if (i + 1 < m_sql.size() && m_sql[i + 1] == quote)
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    return m_sql.size();
}

// $tag$...$tag$ (tag possibly empty); returns -1 when the text at `from` does not open one.
qsizetype SqlLexer::dollarQuoted(qsizetype from) const {
    qsizetype i = from + 1;
    if (i < m_sql.size() && identStart(m_sql[i])) {
        // The explicit test for $ is needed because identPart accepts it, and the tag would
        // otherwise swallow its own closing mark.
        while (i < m_sql.size() && m_sql[i] != QLatin1Char('$') && identPart(m_sql[i]))
            ++i;
    }
    if (i >= m_sql.size() || m_sql[i] != QLatin1Char('$'))
        return -1;
    // The tag includes both dollar signs, as in $fn$, so $$ or another tag inside the body does
    // not end the literal. A positional $1 has already returned -1 above.
    const QString tag = m_sql.mid(from, i - from + 1);
    const qsizetype end = m_sql.indexOf(tag, i + 1);
    return end < 0 ? m_sql.size() : end + tag.size();
}

bool SqlLexer::next(SqlToken &token) {
    const qsizetype n = m_sql.size();
    if (m_pos >= n)
        return false;
    const qsizetype start = m_pos;
    const QChar c = m_sql[start];
    const QChar c1 = start + 1 < n ? m_sql[start + 1] : QChar();
    SqlToken::Kind kind = SqlToken::Symbol;
    qsizetype end = start + 1;

    if (c.isSpace()) {
        kind = SqlToken::Space;
        while (end < n && m_sql[end].isSpace())
            ++end;
    } else if (c == QLatin1Char('-') && c1 == QLatin1Char('-')) {
        kind = SqlToken::Comment;
        // The line break is left out of the comment and starts the next Space token.
        end = m_sql.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = n;
    } else if (c == QLatin1Char('/') && c1 == QLatin1Char('*')) {
        // Block comments nest in PostgreSQL.
        kind = SqlToken::Comment;
        int depth = 0;
        end = start;
        while (end < n) {
            if (m_sql[end] == QLatin1Char('/') && end + 1 < n &&
                m_sql[end + 1] == QLatin1Char('*')) {
                ++depth;
                end += 2;
            } else if (m_sql[end] == QLatin1Char('*') && end + 1 < n &&
                       m_sql[end + 1] == QLatin1Char('/')) {
                end += 2;
                if (--depth == 0)
                    break;
            } else {
                ++end;
            }
        }
    } else if (c == QLatin1Char('\'')) {
        kind = SqlToken::Literal;
        end = quoted(start, c, false);
    } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && c1 == QLatin1Char('\'') &&
               !identifierChar(start - 1)) {
        // This has to come before the identifier branch, or E would become a Word and E'a\'b'
        // would end at the escaped quote.
        kind = SqlToken::Literal;
        end = quoted(start + 1, c1, true);
    } else if (c == QLatin1Char('"')) {
        kind = SqlToken::QuotedIdentifier;
        end = quoted(start, c, false);
    } else if (c == QLatin1Char('$') && !identifierChar(start - 1) && dollarQuoted(start) >= 0) {
        kind = SqlToken::Literal;
        end = dollarQuoted(start);
    } else if (identStart(c)) {
        kind = SqlToken::Word;
        while (end < n && identPart(m_sql[end]))
            ++end;
    } else if (c.isDigit()) {
        kind = SqlToken::Number;
        // Letters are included, so 1e5 and 0x1F are single tokens; a sign ends the token, and 1e-5
        // comes as 1e, - and 5.
        while (end < n && (m_sql[end].isLetterOrNumber() || m_sql[end] == QLatin1Char('.') ||
                           m_sql[end] == QLatin1Char('_')))
            ++end;
    } else if (c == QLatin1Char(':') && c1 == QLatin1Char(':')) {
        // Both colons go together; otherwise the second one in x::text would look like the start
        // of a parameter named text.
        end = start + 2;
    } else if (c == QLatin1Char(':') && (identPart(c1) && c1 != QLatin1Char('$'))) {
        // A colon glued to a name or number on its left is an array slice (a[1:2]), not a
        // parameter.
        const QChar before = start > 0 ? m_sql[start - 1] : QChar();
        // In x = :cod the character before is a space, so :cod becomes one Parameter, colon
        // included. In a[1:2] it is a digit, and the colon stays a Symbol.
        if (!identPart(before) && before != QLatin1Char('"') && before != QLatin1Char(']')) {
            kind = SqlToken::Parameter;
            while (end < n && identPart(m_sql[end]) && m_sql[end] != QLatin1Char('$'))
                ++end;
        }
    }
    token.kind = kind;
    token.pos = start;
    token.length = end - start;
    m_pos = end;
    return true;
}
