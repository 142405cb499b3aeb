#pragma once
// The data module's pieces that work without a window: the single database connection, the scratch
// query, the invoice list, the company's settings rows and the three components that do the NF-e
// work (engine, mail, DANFE) with the fixed settings the installation gives them. The window's data
// module (TDM) adds its data sources, editing and dialogs on top; the automatic sending service
// uses it as it is. Owns everything here; printing goes to the handler set with setImpressao.
#include "ConfiguracaoInstalacao.h"
#include "FxMail.h"
#include "TFDConnection.h"
#include "TFDQuery.h"
#include "TFxNFe.h"
#include "TFxNFeDANFeRL.h"

#include <QString>
#include <functional>
#include <memory>

class ReportPrintHandler;

class ModuloNFe {
public:
    ModuloNFe();
    virtual ~ModuloNFe();
    ModuloNFe(const ModuloNFe &) = delete;
    ModuloNFe &operator=(const ModuloNFe &) = delete;

    TFDConnection FDConnection1;
    TFDQuery ExecutarSQL;
    TFDQuery FDQueryNF;
    TFDQuery FDQueryConf;
    TFDQuery FDQueryCert;
    // The installation's own settings, read once at creation.
    ConfiguracaoInstalacao Instalacao;
    FxMail FxMail1;
    TFxNFeDANFeRL FxNFeDANFeRL1;
    // Declared after the two components it links to, so it unlinks them before they go.
    TFxNFe FxNFe1;

    // Points the connection at a server and connects. An empty password leaves it to libpq's
    // password file (PGPASSFILE). Raises EDatabaseError when refused; the message never carries the
    // password.
    void Conectar(const QString &servidor, const QString &porta, const QString &usuario,
                  const QString &senha, const QString &banco);
    // Opens the company's `conf` and `cert` rows.
    void AbrirConfiguracoes(int empresa);
    // Applies the open `cert` and `conf` rows to the components (the caller has checked that the
    // `cert` row exists). impressora is the DANFE's printer; aviso hears what the settings warn.
    void AplicarEmpresa(int empresa, const QString &impressora,
                        const std::function<void(const QString &)> &aviso);

    // Where the DANFE's print jobs go from now on (owned here).
    void setImpressao(std::unique_ptr<ReportPrintHandler> impressao);

private:
    std::unique_ptr<ReportPrintHandler> m_impressao;
};
