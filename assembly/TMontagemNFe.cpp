/*
 * Puts one invoice into the engine, either from its stored XML or by building it from the database
 * rows. CarregarNFe chooses the path; construir opens the queries, clears the engine's document
 * list, adds one document and fills it block by block. The blocks share their state through
 * Execucao. ResetarXML removes a stored XML, which sends the next CarregarNFe down the building
 * path.
 */
#include "TMontagemNFe.h"

#include "Etapas.h"
#include "Exception.h"
#include "MontagemExecucao_p.h"
#include "NotaFiscal.h"
#include "TFDConnection.h"
#include "TField.h"
#include "TFxNFe.h"
#include "TNotasFiscais.h"

namespace Montagem {
QString texto(const TFDQuery &q, const char *campo) {
    return q.FieldByName(QLatin1String(campo))->AsString();
}

double numero(const TFDQuery &q, const char *campo) {
    return q.FieldByName(QLatin1String(campo))->AsFloat();
}

int inteiro(const TFDQuery &q, const char *campo) {
    return q.FieldByName(QLatin1String(campo))->AsInteger();
}

double dataHora(const TFDQuery &q, const char *campo) {
    return q.FieldByName(QLatin1String(campo))->AsDateTime();
}

// Blanks around the number are accepted, so " 12 " gives 12; the error message quotes the text
// untrimmed.
int textoParaInteiro(const QString &texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return valor;
}
} // namespace Montagem

TMontagemNFe::TMontagemNFe(TContextoMontagem contexto) : m_ctx(std::move(contexto)) {}

TMontagemNFe::~TMontagemNFe() = default;

// The query is shared, with the caller or between calls, so each user closes it and clears its SQL
// first. The own query is created on first need and then kept.
TFDQuery &TMontagemNFe::scratch() {
    if (m_ctx.ExecutarSQL)
        return *m_ctx.ExecutarSQL;
    if (!m_scratchProprio)
        m_scratchProprio = std::make_unique<TFDQuery>(&m_ctx.Conexao);
    return *m_scratchProprio;
}

// Without the list's callback the header query must already be open.
QString TMontagemNFe::numeroNota(Execucao &run) const {
    return m_ctx.NumeroNotaLista ? m_ctx.NumeroNotaLista()
                                 : Montagem::texto(*run.cabecalho, "nfnum");
}

void TMontagemNFe::limparDocumentos() {
    m_ctx.FxNFe.NotasFiscais.Clear();
    m_ctx.FxNFe.LimparRetornoEnvio();
}

void TMontagemNFe::CarregarNFe(int nfcod) {
    Etapas::Medida medida("montagem");
    TFDQuery &q = scratch();
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("select certnfecodref from cert where certempparcod=:0"));
    q.Params(0).setValue(m_ctx.CodigoEmpresaLogada);
    q.Open();
    Execucao run;
    // Copied now, because the same query is reused for the next select.
    run.certnfecodref = q.IsEmpty() ? QString() : Montagem::texto(q, "certnfecodref");

    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("select coalesce(length(trim(nfe_texto_xml)),0) as tam_xml,"
                             "nfe_texto_xml from nfe where nfenfcod=:0"));
    q.Params(0).setValue(nfcod);
    q.Open();
    // The length is taken after trimming, so a stored XML of blanks counts as none and the
    // document is built.
    if (!q.IsEmpty() && Montagem::inteiro(q, "tam_xml") >= 1) {
        const QString xml = Montagem::texto(q, "nfe_texto_xml");
        q.Close();
        limparDocumentos();
        m_ctx.FxNFe.NotasFiscais.LoadFromString(xml, false);
        return;
    }
    q.Close();

    // The run's queries go with `run` whatever happens: a failure anywhere below still releases
    // them, as does the early end for a missing CFOP.
    construir(nfcod, run);
}

void TMontagemNFe::construir(int nfcod, Execucao &run) {
    abrirCabecalho(run, nfcod);
    abrirItens(run, nfcod);
    abrirFinanceiro(run);

    // Clearing waits until the queries have opened: if one fails, the documents loaded earlier are
    // still there.
    limparDocumentos();
    definirResumoCanhoto(run);

    // run keeps pointers into the engine's list, so the list must not be cleared while the blocks
    // are being filled.
    run.nota = &m_ctx.FxNFe.NotasFiscais.Add();
    run.nfe = &run.nota->NFe;
    preencherIde(run);
    preencherReferencias(run);
    preencherEmitente(run);
    preencherRespTec(run);
    preencherAutXML(run);
    preencherDestinatario(run);
    preencherEntrega(run);
    preencherItens(run);
    preencherTotais(run);
    // On false the remaining blocks and the final step are skipped, though the document added
    // above stays in the list.
    if (!preencherTransporte(run))
        return;
    preencherCobrancaPagamento(run);
    preencherInfAdic(run);
    gerarAssinarGravar(run, nfcod);
}

// Invoices in any other situation keep their XML. Null needs its own test because "in" does not
// match it.
void TMontagemNFe::ResetarXML(int nfcod) {
    TFDQuery &q = scratch();
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("update nfe set"));
    q.SQL.Add(QStringLiteral("nfe_texto_xml=null"));
    // A situation of blanks means "not sent" as much as an empty one does.
    q.SQL.Add(QStringLiteral("where (nfesituacao is null or trim(nfesituacao) in "
                             "('','NAO_ENVIADO','REJEITADO')) and nfenfcod=:0"));
    q.Params(0).setValue(nfcod);
    q.ExecSQL();
}
