#pragma once
// The event client (WebServices.EnvEvento): sends the engine's event batch (TFxNFe::EventoNFe) as
// batch idLote. The batch goes to the authority of its first event: the state of the key, SVC-AN or
// SVC-RS under those contingency forms, and the national authority "AN" for the recipient's
// manifestation whatever the emission form. A fresh copy of the items is written, each event signed
// alone and the message checked against the batch and detail schemas before it leaves; the ids are
// copied back into the caller's items. The answer fills EventoRetorno and each item's
// RetInfEvento from the answer that names the item's key, type and sequence (none: the item stays
// unanswered); an answer in another environment or whose signature does not verify leaves the item
// unanswered with the reason in xMotivo. A registered event (135, 136, 155) also gets its processed
// event (procEventoNFe).
// Success only for the batch answer 128; a refused event inside it is no failure.
// Raises as TNFeWebService says, and the signing and schema texts of TEventoNFe.
#include "TEventoNFe.h"
#include "TNFeWebService.h"
#include "TRetEventoNFe.h"

class TNFeEnvEvento : public TNFeWebService {
public:
    explicit TNFeEnvEvento(TWebServices &owner);

    void Clear() override;

    // --- input ---
    qint64 idLote = 0;

    // --- set by the send ---
    // The first event's author.
    QString CNPJ;
    // The parsed answer; a new empty one at the start of every send.
    TRetEventoNFe EventoRetorno;

protected:
    void DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) override;
    QByteArray GerarDadosMsg() override;
    bool TratarResposta() override;
    QString PrefixoArquivo(bool resposta) override;
    QString GerarMsgLog() const override;

private:
    void copiarItens(TEventoNFe &envio) const;
    // Why an event's answer cannot be taken (empty when it can): another environment, or the
    // authority's signature not verifying.
    QString conferir(const TRetInfEvento &resposta);
    void registrarProcessado(TInfEventoCollectionItem &item, qsizetype indice,
                             TRetInfEvento &resposta);

    // The batch as it was sent: its signed events build the processed events.
    TEventoNFe m_envio;
};
