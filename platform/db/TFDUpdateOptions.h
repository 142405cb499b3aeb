#pragma once
// Where a query writes its edited rows. Both may stay empty: the table is then the first one after
// FROM (or, failing that, the table of the first plain column) and the key is that table's primary
// key, read from the catalog. Only fields that come straight from that table are ever written.
#include <QString>

struct TFDUpdateOptions {
    QString UpdateTableName; // "nfe", "sd.tabela", "\"Quoted\""
    QString KeyFields;       // field names separated by ";"
};
