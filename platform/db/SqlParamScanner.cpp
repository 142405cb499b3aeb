/*
 * Copies tokens to the output as they are, except parameters, which are looked up without regard
 * to case among the names already collected and replaced by a numbered marker.
 */
#include "SqlParamScanner.h"

#include "SqlLexer.h"

namespace SqlParamScanner {
ScannedSql scan(const QString &sql) {
    ScannedSql out;
    out.text.reserve(sql.size());
    SqlLexer lexer(sql);
    SqlToken t;
    while (lexer.next(t)) {
        if (t.kind != SqlToken::Parameter) {
            out.text.append(QStringView(sql).mid(t.pos, t.length));
            continue;
        }
        const QString name = sql.mid(t.pos + 1, t.length - 1);
        qsizetype index = -1;
        for (qsizetype i = 0; i < out.names.size(); ++i)
            if (out.names[i].compare(name, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
        if (index < 0) {
            out.names.append(name);
            index = out.names.size() - 1;
        }
        // Positions are 0-based, markers 1-based: ":b, :a, :B" gives "$1, $2, $1".
        out.text.append(QLatin1Char('$')).append(QString::number(index + 1));
    }
    return out;
}
} // namespace SqlParamScanner
