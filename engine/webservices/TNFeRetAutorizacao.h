#pragma once
// The result of an asynchronous batch (WebServices.Retorno): consReciNFe with the receipt, repeated
// while the authority answers 105 (at most Tentativas further tries, IntervaloTentativas apart);
// with 104 every protocol that proves to be its document's (key, environment, digest, the
// authority's signature) is attached to it; one that does not leaves its document unconfirmed with
// the reason as its message. A poll whose answer is lost is repeated up to twice. Success when at
// least one document of the collection is then confirmed; Msg lists the documents that are not.
// Raises as TNFeWebService says, and refuses an answer about another receipt.
#include "TNFeWebService.h"
#include "TProtocoloNFe.h"

#include <QList>

class TNFeRetAutorizacao : public TNFeWebService {
public:
    explicit TNFeRetAutorizacao(TWebServices &owner);

    bool Executar() override;
    void Clear() override;

    // --- input ---
    QString Recibo;

    // --- the answer (ChaveNFe, Protocolo and, after 104, cStat from the first protocol) ---
    QString ChaveNFe;
    QString Protocolo;
    TDateTime dhRecbto = 0;
    int cMsg = 0;
    QString xMsg;
    QList<TProtocoloNFe> ProtNFe;
    // Requests made by the last Executar.
    int Requisicoes = 0;

protected:
    QByteArray GerarDadosMsg() override;
    bool TratarResposta() override;
    QString PrefixoArquivo(bool resposta) override;
    QString GerarMsgLog() const override;
    void DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) override;

private:
    // Repeats of one poll whose answer was lost, before the polling gives up.
    static constexpr int RepeticoesPorFalha = 2;

    // One poll, repeated while its answer is lost (at most RepeticoesPorFalha times).
    void consultar();
    bool finalizar();

    int m_cStatLote = 0;
};
