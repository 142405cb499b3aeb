/*
 * Turns one changed dataset row into SQL in two stages. resolve asks the PostgreSQL catalog for
 * the table, then uses the oid it found to fetch that table's columns and, unless the options name
 * a key, its primary key. The result is a list of column names by field position and a list of key
 * positions, which write later reads, so the dataset must still have the same field order by then.
 * Values travel as numbered parameters; the table and column names put into the text come back
 * from the server already quoted.
 */
#include "UpdateTarget.h"

#include "EDatabaseError.h"
#include "SqlLexer.h"
#include "TFDConnection.h"

namespace {
// An index past the end of a value list yields an invalid variant, so a missing value counts as
// null here too.
bool isNull(const QVariant &v) {
    return !v.isValid() || v.isNull();
}

// The argument is a string even when it holds an oid, which is why the statements cast $1 to oid
// themselves.
DbResult lookup(TFDConnection &c, const char *sql, const QString &arg) {
    return c.Execute(QString::fromLatin1(sql), {PgTypes::encode(arg)});
}

// The count is known only after the statement has run: when a key matches 3 rows, all 3 are
// already written as this raises, and undoing them depends on the transaction around the call.
void checkOneRow(const DbResult &r, const QString &what, const QString &table) {
    if (r.rowsAffected == 1)
        return;
    if (r.rowsAffected == 0)
        throw EDatabaseError(
            QStringLiteral("%1 of a row of %2 failed: the row was not found (changed or deleted by "
                           "another user)")
                .arg(what, table));
    throw EDatabaseError(QStringLiteral("%1 of a row of %2 failed: the key matched %3 rows")
                             .arg(what, table)
                             .arg(r.rowsAffected));
}
} // namespace

// Parentheses are counted until the top-level FROM, so "select extract(year from d) from only
// public.b x" gives "public.b": the inner FROM is at depth 1, ONLY is skipped, and x ends the name
// because a dot was expected.
QString UpdateTarget::firstFromTable(const QString &sql) {
    SqlLexer lexer(sql);
    SqlToken t;
    int depth = 0;
    bool afterFrom = false;
    QString name;
    bool wantPart = true;
    while (lexer.next(t)) {
        if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment)
            continue;
        const QString text = lexer.text(t);
        if (!afterFrom) {
            if (t.kind == SqlToken::Symbol && text == QLatin1String("("))
                ++depth;
            else if (t.kind == SqlToken::Symbol && text == QLatin1String(")"))
                --depth;
            else if (depth == 0 && t.kind == SqlToken::Word &&
                     text.compare(QLatin1String("from"), Qt::CaseInsensitive) == 0)
                afterFrom = true;
            continue;
        }
        if (name.isEmpty() && t.kind == SqlToken::Word &&
            text.compare(QLatin1String("only"), Qt::CaseInsensitive) == 0)
            continue;
        if (wantPart && (t.kind == SqlToken::Word || t.kind == SqlToken::QuotedIdentifier)) {
            name += text;
            wantPart = false;
        } else if (!wantPart && t.kind == SqlToken::Symbol && text == QLatin1String(".")) {
            name += text;
            wantPart = true;
        } else {
            // Whatever cannot continue the name ends it. For "from (select ..." that happens at
            // once, the result is empty and resolve falls back to the fields' origins.
            break;
        }
    }
    // wantPart is still set when no name was found or the name stops after a dot; neither can be
    // looked up.
    return wantPart ? QString() : name;
}

UpdateTarget UpdateTarget::resolve(TFDConnection &c, const TDataSet &ds, const QString &sqlText,
                                   const TFDUpdateOptions &options) {
    // to_regclass gives null for an unknown relation instead of an error, so a name that is really
    // a WITH alias returns no rows and the search can go on.
    static const char *byName =
        "select c.oid::text, quote_ident(n.nspname) || '.' || quote_ident(c.relname) from pg_class "
        "c "
        "join pg_namespace n on n.oid = c.relnamespace where c.oid = to_regclass($1)";
    static const char *byOid =
        "select c.oid::text, quote_ident(n.nspname) || '.' || quote_ident(c.relname) from pg_class "
        "c "
        "join pg_namespace n on n.oid = c.relnamespace where c.oid = $1::oid";
    UpdateTarget t;
    DbResult table;
    const QString explicitName = options.UpdateTableName.trimmed();
    // An explicit name gets no fallback: if it is not found, guessing another table could write to
    // the wrong one.
    if (!explicitName.isEmpty()) {
        table = lookup(c, byName, explicitName);
        if (table.rows.empty())
            throw EDatabaseError(QStringLiteral("Update table '%1' not found").arg(explicitName));
    } else {
        const QString fromName = firstFromTable(sqlText);
        if (!fromName.isEmpty())
            table = lookup(c, byName, fromName);
        // Runs only while no table has been found, and the first field whose origin resolves
        // decides. In a join this makes the order of the selected columns matter.
        for (int i = 0; table.rows.empty() && i < ds.FieldCount(); ++i)
            if (ds.Fields(i)->OriginTable() != 0)
                table = lookup(c, byOid, QString::number(ds.Fields(i)->OriginTable()));
        if (table.rows.empty())
            throw EDatabaseError(QStringLiteral(
                "Cannot tell which table to update; set UpdateOptions.UpdateTableName"));
    }
    t.m_oid = table.rows.front()[0].toString().toUInt();
    t.m_table = table.rows.front()[1].toString();
    const QString oidText = QString::number(t.m_oid);

    QHash<int, QString> columns;
    const DbResult cols = lookup(c,
                                 "select attnum::int, quote_ident(attname) from pg_attribute "
                                 "where attrelid = $1::oid and attnum > 0 and not attisdropped",
                                 oidText);
    for (const auto &row : cols.rows)
        columns.insert(row[0].toInt(), row[1].toString());
    t.m_column.resize(ds.FieldCount());
    // Fields of other tables and expressions keep an empty name, which write takes as the sign to
    // leave them out.
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField *f = ds.Fields(i);
        if (f->OriginTable() == t.m_oid)
            t.m_column[i] = columns.value(f->OriginColumn());
    }

    // Configured keys replace the primary key altogether, so this also serves tables without one.
    // "id; line" gives two keys, each trimmed before the lookup.
    if (!options.KeyFields.trimmed().isEmpty()) {
        for (const QString &name : options.KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const TField *f = ds.FieldByName(name.trimmed());
            if (t.m_column[f->Index()].isEmpty())
                throw EDatabaseError(QStringLiteral("Key field '%1' is not a column of table %2")
                                         .arg(f->FieldName(), t.m_table));
            t.m_keys.append(f->Index());
        }
        return t;
    }
    // indkey holds the column numbers of the whole key; unnest makes one row of each, so a key of
    // two columns gives two rows.
    const DbResult pk = lookup(c,
                               "select k::int from pg_index i, unnest(i.indkey::int2[]) k "
                               "where i.indrelid = $1::oid and i.indisprimary",
                               oidText);
    if (pk.rows.empty())
        throw EDatabaseError(
            QStringLiteral("Table %1 has no primary key; set UpdateOptions.KeyFields")
                .arg(t.m_table));
    for (const auto &row : pk.rows) {
        // Matching by column number, not by name, still finds a key selected under an alias. If
        // the column is selected twice, the first field is used.
        int found = -1;
        for (int i = 0; i < ds.FieldCount() && found < 0; ++i)
            if (ds.Fields(i)->OriginTable() == t.m_oid &&
                ds.Fields(i)->OriginColumn() == row[0].toInt())
                found = i;
        // A partly matched composite key is refused as well, since the remaining columns could
        // select several rows.
        if (found < 0)
            throw EDatabaseError(
                QStringLiteral("The primary key of %1 is not among the query's fields; set "
                               "UpdateOptions.KeyFields")
                    .arg(t.m_table));
        t.m_keys.append(found);
    }
    return t;
}

// Works without a resolved target, so a changed field from any table counts. write makes the
// narrower test and sends nothing if no changed field belongs to its own table.
bool UpdateTarget::touchesTable(const TRecordChange &change, const TDataSet &ds) {
    if (change.status != usModified)
        return true;
    for (int i = 0; i < change.changed.size() && i < ds.FieldCount(); ++i)
        if (change.changed[i] && ds.Fields(i)->OriginTable() != 0)
            return true;
    return false;
}

void UpdateTarget::write(TFDConnection &c, TRecordChange &change, const TDataSet &ds) const {
    std::vector<PgParamValue> params;
    // The value is stored before the number is taken, so numbering starts at $1 and follows the
    // order of the calls. Statement text must therefore be built in the same run as params.
    auto placeholder = [&params](const QVariant &v) {
        params.push_back(PgTypes::encode(v));
        return QStringLiteral("$%1").arg(params.size());
    };
    // Uses the old values, so an edited key still finds its stored row: changing id from 5 to 7
    // sends "set id = $1 where id = $2" with 7 and 5. A null key raises, because "= null" matches
    // no row.
    auto whereKey = [&]() {
        QStringList parts;
        for (int k : m_keys) {
            const QVariant v = change.oldValues.value(k);
            if (isNull(v))
                throw EDatabaseError(
                    QStringLiteral("Key field '%1' is null; the row cannot be found")
                        .arg(ds.Fields(k)->FieldName()));
            parts << m_column[k] + QStringLiteral(" = ") + placeholder(v);
        }
        return parts.join(QStringLiteral(" and "));
    };

    if (change.status == usModified) {
        QStringList sets;
        for (int i = 0; i < m_column.size(); ++i)
            if (change.changed.value(i) && !m_column[i].isEmpty())
                sets << m_column[i] + QStringLiteral(" = ") +
                            placeholder(change.newValues.value(i));
        if (sets.isEmpty())
            return;
        // The SET list is complete before whereKey runs, so two changed columns take $1 and $2 and
        // a single key takes $3. One arg call fills all the places in a single pass, which keeps a
        // percent sign inside a quoted name from being read as a place marker.
        const QString sql = QStringLiteral("update %1 set %2 where %3")
                                .arg(m_table, sets.join(QStringLiteral(", ")), whereKey());
        checkOneRow(c.Execute(sql, params), QStringLiteral("Update"), m_table);
    } else if (change.status == usDeleted) {
        const QString sql = QStringLiteral("delete from %1 where %2").arg(m_table, whereKey());
        checkOneRow(c.Execute(sql, params), QStringLiteral("Delete"), m_table);
    } else if (change.status == usInserted) {
        QStringList names, values, returning;
        QVector<int> returned;
        for (int i = 0; i < m_column.size(); ++i) {
            if (m_column[i].isEmpty())
                continue;
            // Every column of the table is asked back, but only changed ones are sent; the rest
            // get the server's defaults, which an explicit null would override.
            returning << m_column[i];
            returned << i;
            if (change.changed.value(i)) {
                names << m_column[i];
                values << placeholder(change.newValues.value(i));
            }
        }
        // An empty column list is not valid SQL, so a row with nothing set needs the "default
        // values" form.
        QString sql = names.isEmpty() ? QStringLiteral("insert into %1 default values").arg(m_table)
                                      : QStringLiteral("insert into %1 (%2) values (%3)")
                                            .arg(m_table, names.join(QStringLiteral(", ")),
                                                 values.join(QStringLiteral(", ")));
        if (!returning.isEmpty())
            sql += QStringLiteral(" returning ") + returning.join(QStringLiteral(", "));
        const DbResult r = c.Execute(sql, params);
        // The row as stored (defaults, serial keys), converted to the fields' kinds.
        change.returned = change.newValues;
        // The k-th value returned belongs to field returned[k], as both lists were filled
        // together. Fields outside the table keep the value from newValues.
        if (!r.rows.empty())
            for (int k = 0; k < returned.size(); ++k)
                change.returned[returned[k]] =
                    ds.Fields(returned[k])->convert(r.rows.front().value(k));
    }
}
