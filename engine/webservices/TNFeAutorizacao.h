#pragma once
// The batch authorisation (WebServices.Enviar): the loaded documents as enviNFe, asynchronous
// (answer 103 with a receipt) or synchronous (answer 104 with the protocol, attached at once to its
// document), optionally gzip-compressed. Refuses more than 50 NF-e (one NFC-e, always synchronous),
// a document whose tpAmb differs from the configuration and a data message above 500 KB, with the
// operator's texts (EFxNFeException). Otherwise raises as TNFeWebService says.
#include "TNFeWebService.h"
#include "TProtocoloNFe.h"

class TNFeAutorizacao : public TNFeWebService {
public:
    explicit TNFeAutorizacao(TWebServices &owner);

    bool Executar() override;
    void Clear() override;

    // --- inputs ---
    qint64 Lote = 0;
    bool Sincrono = false;
    bool Zipado = false;

    // --- the answer ---
    QString Recibo;
    QString Protocolo;
    TDateTime dhRecbto = 0;
    int TMed = 0;
    // The protocol of a synchronous answer (cStat 0 when none came).
    TProtocoloNFe ProtNFe;

protected:
    void DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) override;
    QByteArray GerarDadosMsg() override;
    QByteArray DadosMsgParaArquivo() const override;
    bool Compactado() const override { return Zipado; }
    // The compressed batch has an operation of its own.
    QString AcaoEnvio() const override;
    bool TratarResposta() override;
    QString PrefixoArquivo(bool resposta) override;
    QString SufixoResposta() const override;
    QString GerarMsgLog() const override;

private:
    bool modeloNFCe() const;

    QByteArray m_dadosXml; // the data message before compression
    bool m_respostaSincrona = false;
};
