#pragma once
// The table a query writes to and how its fields map onto that table's columns and key, looked up
// in the server's catalog; builds and runs the parameterised INSERT, UPDATE (changed columns only)
// and DELETE of one row. A statement that does not touch exactly one row raises EDatabaseError (the
// row changed meanwhile or the key is not unique), as does a table or key that cannot be found.
#include "TDataSet.h"
#include "TFDUpdateOptions.h"

#include <QString>
#include <QVector>

class TFDConnection;

class UpdateTarget {
public:
    static UpdateTarget resolve(TFDConnection &connection, const TDataSet &dataSet,
                                const QString &sqlText, const TFDUpdateOptions &options);
    // True when the change would write something (an update of fields that are not the table's is a
    // no-op).
    static bool touchesTable(const TRecordChange &change, const TDataSet &dataSet);
    void write(TFDConnection &connection, TRecordChange &change, const TDataSet &dataSet) const;

    // The first table named after FROM at the statement's top level, as written ("" when there is
    // none).
    static QString firstFromTable(const QString &sql);

private:
    unsigned m_oid = 0;
    QString m_table; // quoted, schema-qualified
    QVector<QString>
        m_column;        // per field: quoted column name, or "" when the field is not the table's
    QVector<int> m_keys; // field indexes
};
