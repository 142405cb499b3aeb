#pragma once
// A connection to a demo database and the invoice list opened on it, shared by the list's tests.
#include "FiltroListaNF.h"
#include "ListaNF.h"
#include "TFDConnection.h"
#include "TFDQuery.h"
#include "TestDatabase.h"

#include <QList>
#include <memory>

struct ListaDemo {
    TestDatabase db{TestDatabase::Content::Demo};
    TFDConnection connection;
    TFDQuery lista{&connection};

    ListaDemo() {
        auto &p = connection.Params();
        p.setValue(QStringLiteral("server"), db.host());
        p.setValue(QStringLiteral("port"), db.port());
        p.setValue(QStringLiteral("user_name"), db.user());
        p.setValue(QStringLiteral("password"), db.password());
        p.setValue(QStringLiteral("database"), db.name());
        connection.Open();
        lista.setCachedUpdates(true);
    }

    // The nfcod of every listed row, in list order.
    QList<int> selecionar(const FiltroListaNF &filtro, int empresa = 1) {
        SelecionarListaNF(lista, filtro, empresa);
        QList<int> codigos;
        for (lista.First(); !lista.Eof(); lista.Next())
            codigos << lista.FieldByName(QStringLiteral("nfcod"))->AsInteger();
        return codigos;
    }
};

inline FiltroListaNF semSituacao() {
    FiltroListaNF f;
    f.NaoEnviado = f.Rejeitado = false;
    return f;
}

inline QList<int> faixa(int de, int ate) {
    QList<int> r;
    for (int i = de; i <= ate; ++i)
        r << i;
    return r;
}
