#pragma once
// The voiding of a range of unused numbers (WebServices.Inutilizacao): the caller sets the inputs
// (TWebServices::Inutiliza checks them first), Executar signs an inutNFe for the configured state
// and environment and sends it to that state's authority in the given model, also under a
// contingency emission form. For 102 (voided) and 563 (already voided) the processed voiding is
// built and, with Arquivos.Salvar, written as <Id digits>-procInutNFe.xml in the voiding folder.
// The answer must be about the range asked and the environment configured, or it is refused.
// Success only for 102. Raises as TNFeWebService says, plus "Modelo Inválido: " for a model other
// than 55 and 65 and "Falha ao assinar Inutilização Nota Fiscal Eletrônica " when signing fails.
#include "TNFeWebService.h"
#include "TRetInutNFe.h"

class TNFeInutilizacao : public TNFeWebService {
public:
    explicit TNFeInutilizacao(TWebServices &owner);

    // Refuses, before anything is signed or sent, a year outside 2000..2099, a series outside
    // 0..999, a number outside 1..999999999 and a range whose first number is above its last
    // ("Inutilização recusada: ...", EFxNFeException).
    bool Executar() override;
    void Clear() override;

    // --- inputs, kept between calls ---
    QString CNPJ;
    int Modelo = 55;
    int Serie = 0;
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    QString Justificativa;

    // --- the answer ---
    QString ID;
    TDateTime dhRecbto = 0;
    QString Protocolo;
    QByteArray XML_ProcInutNFe;
    QString NomeArquivo;
    TRetInutNFe RetInutNFe;

protected:
    void DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) override;
    QByteArray GerarDadosMsg() override;
    bool TratarResposta() override;
    QString PrefixoArquivo(bool resposta) override;
    QString GerarMsgLog() const override;

private:
    // Refuses (ERespostaRecusada) a voiding answer about another range than the one asked.
    void conferirFaixa() const;
    void gerarProcInutNFe();

    // The signed request without declaration, as the processed voiding holds it.
    QByteArray m_inutAssinado;
};
