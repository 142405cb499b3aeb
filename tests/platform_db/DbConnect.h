#pragma once
// Opens a connection on a test's own database. The test's tables go into a schema of their own,
// first on the search path, so that they never meet the ERP tables the template database carries.
#include "TFDConnection.h"
#include "TestDatabase.h"

inline void connectTo(TFDConnection &c, const TestDatabase &db) {
    if (db.scalar(QStringLiteral("select to_regnamespace('dbt') is null")) == QLatin1String("t"))
        db.exec(QStringLiteral("create schema dbt; alter database %1 set search_path = dbt, public")
                    .arg(db.name()));
    c.Params().setValue(QStringLiteral("server"), db.host());
    c.Params().setValue(QStringLiteral("port"), db.port());
    c.Params().setValue(QStringLiteral("user_name"), db.user());
    c.Params().setValue(QStringLiteral("password"), db.password());
    c.Params().setValue(QStringLiteral("database"), db.name());
    c.Open();
}
