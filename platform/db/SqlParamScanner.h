#pragma once
// Turns the original's parameter markers (:0, :1, :name) into PostgreSQL's $1, $2 ... Parameters
// are numbered by first appearance, a repeated name reuses its number, and markers inside literals,
// quoted identifiers, comments and "::" casts are left alone.
#include <QString>
#include <QStringList>

struct ScannedSql {
    QString text;      // the statement with $n markers
    QStringList names; // distinct parameter names (without colon) in order of first appearance
};

namespace SqlParamScanner {
ScannedSql scan(const QString &sql);
} // namespace SqlParamScanner
