#pragma once
// The protocol query by access key (WebServices.Consulta): the caller sets NFeChave (checked at
// once: "Chave "…" inválida."), then Executar asks the authority of the key's state. The answer
// gives the authorisation protocol, a former cancellation answer and every registered event; a
// cancellation (or cancellation-by-substitution) marks the key cancelled. A loaded document with
// the same key takes the result (protocol attached after the digest check, file rewritten), and
// with events a combined <key>-NFeDFe.xml is written beside it. Success for a processed (100, 150)
// or cancelled (101, 135, 151, 155) key; any other answer, such as 217, returns false. Raises as
// TNFeWebService says, and with the digest message.
#include "TNFeWebService.h"
#include "TProtocoloNFe.h"

#include <QList>

class NotaFiscal;

// One event the authority holds for the key (procEventoNFe), as it came.
struct TProcEventoNFe {
    QString tpEvento;
    int nSeqEvento = 0;
    QString chNFe;
    TDateTime dhEvento = 0;
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    TDateTime dhRegEvento = 0;
    QByteArray XML;
};

// A cancellation answer of the layouts before events (retCancNFe).
struct TRetCancNFe {
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    TDateTime dhRecbto = 0;
    QByteArray XML;
};

class TNFeConsulta : public TNFeWebService {
public:
    explicit TNFeConsulta(TWebServices &owner);

    void Clear() override;

    // --- input ---
    const QString &NFeChave() const { return m_nfeChave; }
    // Keeps the digits; raises "Chave "<text>" inválida." (EFxNFeException) when they are not a
    // well-formed access key with the right check digit.
    void setNFeChave(const QString &chave);
    // Also saves each event of the answer as a file of its own.
    bool ExtrairEventos = false;

    // --- the answer ---
    QString Protocolo;
    TDateTime DhRecbto = 0;
    TProtocoloNFe protNFe;
    TRetCancNFe retCancNFe;
    QList<TProcEventoNFe> procEventoNFe;
    // The key is cancelled (former cancellation answer or cancellation event).
    bool Cancelado = false;

protected:
    void DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) override;
    QByteArray GerarDadosMsg() override;
    bool TratarResposta() override;
    QString PrefixoArquivo(bool resposta) override;
    QString GerarMsgLog() const override;
    TFxTipoAmbiente AmbienteEsperado() const override { return ambienteConsulta(); }

private:
    TFxTipoAmbiente ambienteConsulta() const;
    void atualizarDocumento(NotaFiscal &nota);
    void gravarEventos(NotaFiscal *nota);

    QString m_nfeChave;
};
