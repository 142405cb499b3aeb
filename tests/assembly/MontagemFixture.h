#pragma once
// A demo database, a connection on it, an engine configured as the application configures it (demo
// certificate from the test PKI) and the assembly for company 1, with the message-log lines kept.
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TEventoNFe.h"
#include "TFDConnection.h"
#include "TFxNFe.h"
#include "TMontagemNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TestDatabase.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class MontagemFixture : public ::testing::Test {
protected:
    MontagemFixture();
    void SetUp() override;

    // A copy of invoice `modelo` (header, items, nfe row with no XML) as invoice `nfcod`, number
    // `nfcod`; the items of the copy are then changed by the caller's SQL.
    void copiarNota(int nfcod, int modelo = 1038);
    // Builds invoice nfcod and returns the engine's document.
    TNFe &montar(int nfcod);
    QString xmlGuardado(int nfcod) const;

    TestDatabase db{TestDatabase::Content::Demo};
    TFDConnection conn;
    QTemporaryDir pasta;
    TFxNFe engine;
    QStringList mensagens;
    std::unique_ptr<TMontagemNFe> montagem;
};
