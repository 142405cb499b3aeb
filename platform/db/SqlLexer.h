#pragma once
// Splits PostgreSQL statement text into tokens with the server's quoting rules, so that callers can
// find parameters and keywords without being fooled by literals, quoted identifiers, comments or
// "::" casts.
#include <QString>

struct SqlToken {
    enum Kind {
        Space,
        Comment, // -- to end of line, /* nested */ block
        Word,    // keyword or identifier
        Number,
        QuotedIdentifier, // "..." with "" inside
        Literal,          // '...', E'...', $tag$...$tag$
        Parameter,        // :name or :0 (the text includes the colon)
        Symbol            // any other character; "::" is one symbol
    };
    Kind kind = Space;
    qsizetype pos = 0;
    qsizetype length = 0;
};

class SqlLexer {
public:
    explicit SqlLexer(const QString &sql) : m_sql(sql) {}
    // The next token; false at the end of the text. An unterminated literal or comment runs to the
    // end.
    bool next(SqlToken &token);
    QString text(const SqlToken &token) const { return m_sql.mid(token.pos, token.length); }

private:
    qsizetype quoted(qsizetype from, QChar quote, bool backslashEscapes) const;
    qsizetype dollarQuoted(qsizetype from) const;
    bool identifierChar(qsizetype i) const;

    const QString &m_sql;
    qsizetype m_pos = 0;
};
