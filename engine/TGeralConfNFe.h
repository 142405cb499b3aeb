#pragma once
// The general settings of the engine (Configuracoes.Geral): back ends, writer options, document
// model and version, emission form. The four back-end settings keep SSLLib and the security
// object in step (see the setters); the other settings are plain fields read when used.
// Never throws.
#include "ConfiguracoesTypes.h"
#include "DFeSSLTypes.h"
#include "EnumsIde.h"
#include "TFxXmlReader.h"
#include "TNFeXmlWriterOptions.h"

#include <QString>

class TDFeSSL;

class TGeralConfNFe {
public:
    explicit TGeralConfNFe(TDFeSSL &ssl);
    TGeralConfNFe(const TGeralConfNFe &) = delete;
    TGeralConfNFe &operator=(const TGeralConfNFe &) = delete;

    // A named bundle sets the three back ends; libCustom leaves them as they are.
    TSSLLib SSLLib() const { return m_sslLib; }
    void setSSLLib(TSSLLib value);
    // Each of these is forwarded to SSL at once and recomputes SSLLib (the matching bundle, else
    // libCustom).
    TSSLCryptLib SSLCryptLib() const;
    void setSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const;
    void setSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const;
    void setSSLXmlSignLib(TSSLXmlSignLib value);

    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    // Also writes the web services' data messages.
    bool Salvar = true;
    // Validation failures raise the message with the validator's text (else only the short one).
    bool ExibirErroSchema = true;
    bool ValidarDigest = true;
    TpcnModeloDF ModeloDF = moNFe;
    TpcnVersaoDF VersaoDF = ve400;
    TFxTipoEmissao FormaEmissao = teNormal;
    bool AtualizarXMLCancelado = false;
    TpcnVersaoQrCode VersaoQRCode = veqr200;
    bool CamposFatObrigatorios = true;
    // Largest XML text a document is read from, in bytes.
    qsizetype TamanhoMaximoXML = TFxXmlReader::TamanhoMaximoPadrao;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;
    // NFC-e only.
    QString IdCSC;
    QString CSC;

private:
    void recalcularSSLLib();

    TDFeSSL &m_ssl;
    TSSLLib m_sslLib = libNone;
};
