#pragma once
// The outcome of one statement as the datasets need it, free of libpq types: the columns' server
// metadata and the rows already decoded into variants (null = invalid QVariant).
#include <QString>
#include <QVariant>
#include <QVector>
#include <vector>

struct DbColumn {
    QString name;
    unsigned typeOid = 0;
    int typmod = -1;
    unsigned tableOid = 0; // 0 when the column is not a plain reference to a table column
    int tableColumn = 0;   // attribute number inside tableOid
};

struct DbResult {
    bool hasRows = false; // the statement returned a result set (possibly empty)
    QVector<DbColumn> columns;
    std::vector<QVector<QVariant>> rows;
    qint64 rowsAffected = 0;
};
