#pragma once
// What an installation decides for itself rather than the company's rows: the support link, the
// DANFE's footer texts, the software house written as technical responsible, where the SEFAZ
// service-address table and the CA bundle that verifies the SEFAZ servers are, the proxy, the
// time-out and the PKCS #11 module of the A3 certificates. Read from one INI file: $TREVIX_CONF
// when set, else "trevix.conf" beside the executable, else "trevix.conf" in the user's
// configuration folder; no file gives the defaults. Plain data; reading never throws (a missing or
// unreadable file reads as defaults).
#include "TRespTecMontagem.h"

#include <QString>

struct ConfiguracaoInstalacao {
    // [SEFAZ]
    // The official schema folder; empty: "Schemas/NFe" beside the executable.
    QString PastaSchemas;
    QString IniServicos;   // path of an FxNFeServicos.ini; empty: the embedded table
    QString CABundle;      // PEM file of the CAs that verify the SEFAZ servers; empty: the system's
    int TimeOutMs = 15000; // of one exchange
    QString ProxyHost;
    QString ProxyPort;
    QString ProxyUser;
    // The proxy password never sits in the settings file: it is read from this file (owner-only).
    QString ProxyPassFile;
    // [Suporte]
    QString LinkSuporte = QStringLiteral("https://suporte.trevix.example/certificado");
    // [DANFE]
    QString Sistema = QStringLiteral("Trevix ERP - www.trevix.example");
    QString Site = QStringLiteral("www.trevix.example");
    // [RespTec]
    TRespTecMontagem RespTec;
    // [Email] trusted roots of the SMTP server; empty: the system's.
    QString EmailCABundle;
    // [Certificados] the PKCS #11 module of the installation's smart cards and tokens (A3), e.g.
    // OpenSC's opensc-pkcs11.so; empty: only the certificate store.
    QString ModuloPKCS11;
    // [Impressao] a folder that receives every print job as a PDF file instead of a printer
    // (servers without a printer, the demo); empty: the system's printers.
    QString PastaImpressao;
    // The printer of the automatic sending service (empty: the system's default), and whether that
    // service prints at all (a server without printers sets it off; e-mail and PDF still go).
    QString ImpressoraServico;
    bool ImprimirServico = true;

    // The file the installation reads (the first of the three places that exists; $TREVIX_CONF
    // even when it does not).
    static QString Arquivo();
    static ConfiguracaoInstalacao Ler();
    static ConfiguracaoInstalacao Ler(const QString &arquivo);
    // PastaSchemas, or the folder beside the executable.
    QString Schemas() const;
    // The proxy password from ProxyPassFile (trailing line break dropped); empty without one.
    QString SenhaProxy() const;
};
