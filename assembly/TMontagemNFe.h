#pragma once
// CarregarNFe: turns one invoice of the ERP database into the one document the engine holds. A
// document built before is reloaded from its stored XML; otherwise the invoice and its rows are
// read, the model is filled block by block (header and parties, items, taxes, totals, transport,
// billing, payment, additional information), the engine generates and signs the XML and the signed
// text is stored in the invoice's nfe row. The blocks live in one source file each
// (TMontagemNFe*.cpp). Database, conversion, generation and signing errors propagate unchanged;
// the working queries of a run are released in every case.
#include "TContextoMontagem.h"

#include <QString>
#include <memory>

class NotaFiscal;
class TFDQuery;
class TNFe;
class TDetCollectionItem;

class TMontagemNFe {
public:
    explicit TMontagemNFe(TContextoMontagem contexto);
    ~TMontagemNFe();
    TMontagemNFe(const TMontagemNFe &) = delete;
    TMontagemNFe &operator=(const TMontagemNFe &) = delete;

    // Leaves exactly the invoice's document at index 0 of the engine's NotasFiscais and the pending
    // send request cleared.
    void CarregarNFe(int nfcod);
    // The XML reset: empties the stored XML of a document not yet authorised, so that the next
    // CarregarNFe builds it anew. Authorised, denied, cancelled and voided rows keep theirs.
    void ResetarXML(int nfcod);

    const TContextoMontagem &Contexto() const { return m_ctx; }
    // The receipt-stub summary of the last document built (empty before the first build): a reload
    // leaves it as it was, as it leaves the DANFE component's.
    const QString &ResumoCanhoto() const { return m_resumoCanhoto; }

private:
    struct Execucao;

    TFDQuery &scratch();
    // The invoice number of the log lines: the invoice list's current row, else the built one's.
    QString numeroNota(Execucao &run) const;
    void limparDocumentos();
    void construir(int nfcod, Execucao &run);

    // Header, parties and references (TMontagemNFeCabecalho.cpp).
    void abrirCabecalho(Execucao &run, int nfcod);
    void preencherIde(Execucao &run);
    void preencherReferencias(Execucao &run);
    void preencherEmitente(Execucao &run);
    void preencherRespTec(Execucao &run);
    void preencherAutXML(Execucao &run);
    void preencherDestinatario(Execucao &run);
    void preencherEntrega(Execucao &run);
    void definirResumoCanhoto(Execucao &run);

    // Items and product details (TMontagemNFeItens.cpp).
    void abrirItens(Execucao &run, int nfcod);
    void preencherItens(Execucao &run);
    void preencherProduto(Execucao &run, TDetCollectionItem &det, int nItem);
    // texto cut to the layout's limit (after the writer's text filter), with a log line when cut.
    QString textoNoLimite(Execucao &run, const QString &texto, int limite, const QString &campo);

    // Item taxes (TMontagemNFeImpostos.cpp).
    void preencherImpostos(Execucao &run, TDetCollectionItem &det);

    // Totals, transport, billing, payment, additional information, storing
    // (TMontagemNFeTotais.cpp).
    void abrirFinanceiro(Execucao &run);
    void preencherTotais(Execucao &run);
    // False when the last item has no CFOP: the run ends there.
    bool preencherTransporte(Execucao &run);
    void preencherCobrancaPagamento(Execucao &run);
    void preencherPagamentos(Execucao &run);
    void preencherInfAdic(Execucao &run);
    void gerarAssinarGravar(Execucao &run, int nfcod);

    TContextoMontagem m_ctx;
    std::unique_ptr<TFDQuery> m_scratchProprio;
    QString m_resumoCanhoto;
};
