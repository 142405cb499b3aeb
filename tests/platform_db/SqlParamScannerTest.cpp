/*
 * Checks the rewriting of named markers into PostgreSQL's numbered ones as pure text work, without
 * a server. The scan returns the new text and the list of names, where the name at index i belongs
 * to placeholder i + 1. Table rows cover the SQL constructs in which a colon is not a marker.
 */
#include "SqlParamScanner.h"

#include <gtest/gtest.h>

namespace {
struct Case {
    const char *sql;
    const char *expected;
    QStringList names;
};

// Catches markers replaced inside literals, identifiers, comments or casts, and wrong numbering.
TEST(SqlParamScanner, ReplacesOnlyRealMarkers) {
    // Numbers follow first appearance, not the name: ":1" before ":0" becomes $1, with names 1
    // then 0. Names differing only in case share a number, and the first spelling is kept. The
    // e'a\\' row ends at its quote because the backslash is itself escaped. An unterminated
    // literal runs to the end, so its marker stays text.
    const Case cases[] = {
        {"select * from nf where nfcod=:0", "select * from nf where nfcod=$1", {"0"}},
        {"a = :0 and b = :1 and c = :0", "a = $1 and b = $2 and c = $1", {"0", "1"}},
        {"where x = :1 and y = :0", "where x = $1 and y = $2", {"1", "0"}},
        {"select :0::int, '2024'::date", "select $1::int, '2024'::date", {"0"}},
        {"select ':1' || :0", "select ':1' || $1", {"0"}},
        {"select 'it''s :1' || :0", "select 'it''s :1' || $1", {"0"}},
        {"select E'\\' :1' || :0", "select E'\\' :1' || $1", {"0"}},
        {"select e'a\\\\' || :0", "select e'a\\\\' || $1", {"0"}},
        {"select $$ :1 ' $$ || :0", "select $$ :1 ' $$ || $1", {"0"}},
        {"select $fn$ :1 $$ :2 $fn$, :0", "select $fn$ :1 $$ :2 $fn$, $1", {"0"}},
        {"select \":1\" from t where a=:0", "select \":1\" from t where a=$1", {"0"}},
        {"select \"a\"\":1\" , :0", "select \"a\"\":1\" , $1", {"0"}},
        {"select 1 -- :1 here\n, :0", "select 1 -- :1 here\n, $1", {"0"}},
        {"select /* :1 /* :2 */ :3 */ :0", "select /* :1 /* :2 */ :3 */ $1", {"0"}},
        {"select arr[1:2], arr[i:j] from t where k=:k",
         "select arr[1:2], arr[i:j] from t where k=$1",
         {"k"}},
        {"where a = :Nome and b = :NOME", "where a = $1 and b = $1", {"Nome"}},
        {"select $1, x$y from t", "select $1, x$y from t", {}},
        {"select 'unterminated :0", "select 'unterminated :0", {}},
    };
    for (const Case &c : cases) {
        const ScannedSql s = SqlParamScanner::scan(QString::fromUtf8(c.sql));
        EXPECT_EQ(s.text.toStdString(), c.expected) << c.sql;
        EXPECT_EQ(s.names, c.names) << c.sql;
    }
}
} // namespace
