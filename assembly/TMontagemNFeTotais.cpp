/*
 * Fills the closing groups of an NF-e from the ERP's queries (totals, transport, billing, payments
 * and extra information), then generates, signs and stores it. The steps share one Execucao, which
 * holds the queries and the document being built. preencherTotais has to run before the steps that
 * follow it here: it leaves the items query on its last row, where transport and the extra
 * information read, and it sets the vNF and FCP values used later. abrirFinanceiro must have
 * opened both receivables queries before billing starts. gerarAssinarGravar belongs at the end,
 * once the document is filled.
 */
#include "EventosValor.h"
#include "FloatText.h"
#include "MontagemExecucao_p.h"
#include "NotaFiscal.h"
#include "TFDConnection.h"
#include "TFxNFe.h"
#include "TMontagemNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TextosNFe.h"

#include <QDate>
#include <cmath>

using namespace Montagem;

namespace {
// The invoice's instalments in the ERP's receivables view (excluded ones left out), with the
// billing sums on every row.
const char *const kReceber[] = {
    "select ",
    "creceb_nfnum as fat_nFat, ",
    "SUM(trunc(creceb_vl,2)) OVER (ORDER BY 1) as fat_vOrig, ",
    "SUM(trunc(creceb_vldesc,2)) OVER (ORDER BY 1) as Fat_vDesc, ",
    "SUM(trunc(creceb_vlatual,2)) OVER (ORDER BY 1) as fat_vLiq, ",
    "lpad(cast(row_number() OVER (ORDER BY creceb_dtvenc)as varchar),3,'0') as fat_nDup, ",
    "creceb_dtvenc as fat_dVenc, ",
    "trunc(creceb_vlatual,2) as fat_vDup ",
    "from sd.vw_creceb ",
    "where creceb_sta<>'EX' and creceb_nfnum=:0 and creceb_dev_cod = :1 and creceb_emp_cod = :2 ",
    "order by creceb_dtvenc",
};

// One row per payment kind and card authorisation.
const char *const kPagamentos[] = {
    "select ",
    "case when tctipo in "
    "('DINHEIRO','CHEQUE','CARTAO_CREDITO','CARTAO_DEBITO','DUPLICATA','BOLETO', 'PIX', "
    "'DEPOSITO_EM_CONTA') then tctipo else 'OUTRO' end as tPag, ",
    "creceb_nsu as cAut, ",
    "sum(creceb_vlatual) as vPag ",
    "from sd.vw_creceb ",
    "join tc on creceb_tc_cod = tccod ",
    "where creceb_sta<>'EX' and creceb_nfnum=:0 and creceb_dev_cod = :1 and creceb_emp_cod = :2 ",
    "group by tPag, cAut ",
    "order by tPag ",
};

// The observation's lines are at most this long in infCpl.
constexpr int kLarguraObservacao = 55;

QString moeda(double valor) {
    return FormataValorEmString(valor);
}

// Rounds to whole cents, halves away from zero: 10.126 becomes 1012.6, then 1013, then 10.13.
double centavos(double valor) {
    return std::round(valor * 100) / 100;
}

// A sale's payments add up to its total, as written (in cents): the instalments' discounts left
// the receivables short of vNF, so the last payment takes the difference; a payment above vNF is
// change.
void cobrirTotal(TNFe &nfe) {
    // Each payment is rounded before adding, and the sum and the difference are rounded again, so
    // that binary residue in the doubles can't pass for a missing cent or for change.
    double pago = 0;
    for (const TpagCollectionItem &pag : nfe.pag)
        pago += centavos(double(pag.vPag));
    const double diferenca = centavos(double(nfe.Total.ICMSTot.vNF) - centavos(pago));
    // With vNF 100.00 and payments of 60.00 and 39.50, the difference is 0.50 and the last payment
    // becomes 40.00. Payments adding up to 105.00 give -5.00, written as vTroco 5.00. Equal sums
    // change nothing.
    if (diferenca > 0) {
        // Needs at least one payment, or the index would be -1; preencherPagamentos checks the
        // count before calling.
        TpagCollectionItem &ultimo = nfe.pag[nfe.pag.Count() - 1];
        ultimo.vPag = centavos(double(ultimo.vPag)) + diferenca;
    } else if (diferenca < 0)
        nfe.pag.vTroco = -diferenca;
}

// The names must match those in the CASE of kPagamentos. A kind added only here never arrives,
// because the query has already turned it into OUTRO; one added only to the query ends as fpOutro.
TpcnFormaPagamento formaPagamento(const QString &tipo) {
    if (tipo == QLatin1String("DINHEIRO"))
        return fpDinheiro;
    if (tipo == QLatin1String("CHEQUE"))
        return fpCheque;
    if (tipo == QLatin1String("CARTAO_CREDITO"))
        return fpCartaoCredito;
    if (tipo == QLatin1String("CARTAO_DEBITO"))
        return fpCartaoDebito;
    if (tipo == QLatin1String("DUPLICATA"))
        return fpDuplicataMercantil;
    if (tipo == QLatin1String("BOLETO"))
        return fpBoletoBancario;
    if (tipo == QLatin1String("PIX"))
        return fpPagamentoInstantaneo;
    if (tipo == QLatin1String("DEPOSITO_EM_CONTA"))
        return fpDepositoBancario;
    return fpOutro;
}
} // namespace

// Opens the two receivables queries with the same three keys taken from the header row, so both
// see the same set of instalments. The header query must already be on its row.
void TMontagemNFe::abrirFinanceiro(Execucao &run) {
    const TFDQuery &h = *run.cabecalho;
    const QString nfnum = texto(h, "nfnum");
    const int destCod = inteiro(h, "Dest_Cod");
    const int empcod = inteiro(h, "empcod");
    // The lines come in by reference to keep the array type: the two arrays differ in length, and
    // a plain pointer could not be walked by the range loop.
    const auto abrir = [&](std::unique_ptr<TFDQuery> &q, const auto &linhas) {
        q = std::make_unique<TFDQuery>(&m_ctx.Conexao);
        for (const char *linha : linhas)
            q->SQL.Add(QString::fromUtf8(linha));
        // Parameters are bound by position, so both SQL texts have to keep the order invoice
        // number, recipient code, company code.
        q->Params(0).setValue(nfnum);
        q->Params(1).setValue(destCod);
        q->Params(2).setValue(empcod);
        q->Open();
    };
    abrir(run.receber, kReceber);
    abrir(run.pagamentos, kPagamentos);
}

void TMontagemNFe::preencherTotais(Execucao &run) {
    // Every items row carries the sums: the last one (or none, giving 0) is read.
    TFDQuery &q = *run.itens;
    // Moving the cursor here matters beyond this method: CFOP, the fallback weights and the cubic
    // metres are later read from this same row.
    q.Last();
    const bool comItens = !q.IsEmpty();
    const auto soma = [&](const char *campo) { return comItens ? numero(q, campo) : 0.0; };

    TICMSTot &t = run.nfe->Total.ICMSTot;
    t.vBC = soma("ICMSTot_vBC");
    t.vICMS = soma("ICMSTot_vICMS");
    t.vBCST = soma("ICMSTot_vBCST");
    t.vST = soma("ICMSTot_vST");
    t.vProd = soma("ICMSTot_vProd");
    t.vFrete = soma("ICMSTot_vFrete");
    t.vSeg = soma("ICMSTot_vSeg");
    t.vDesc = soma("ICMSTot_vDesc");
    t.vII = soma("ICMSTot_vII");
    t.vIPI = soma("ICMSTot_vIPI");
    t.vPIS = soma("ICMSTot_vPIS");
    t.vCOFINS = soma("ICMSTot_vCOFINS");
    t.vOutro = soma("ICMSTot_vOutro");
    // The ERP's invoice total, never recomputed.
    t.vNF = numero(*run.cabecalho, "ICMSTot_vNF");
    t.vICMSUFDest = soma("ICMSTot_vICMSUFDest");
    t.vICMSUFRemet = soma("ICMSTot_vICMSUFRemet");
    t.vFCP = soma("ICMSTot_vFCP");
    t.vFCPST = soma("ICMSTot_vFCPST");
    t.vFCPUFDest = soma("ICMSTot_vFCPUFDest");

    const double baseReforma = soma("ICMSTot_vBCIBSCBS");
    // The IBS/CBS totals are touched only when there is a taxable base, so an invoice without one
    // keeps that group as it was.
    if (baseReforma > 0) {
        TIBSCBSTot &r = run.nfe->Total.IBSCBSTot;
        r.vBCIBSCBS = baseReforma;
        r.gIBS.gIBSUFTot.vIBSUF = soma("ICMSTot_vIBSUF");
        r.gIBS.gIBSMunTot.vIBSMun = soma("ICMSTot_vIBSMun");
        // Not read from the query but added up from the state and municipal parts just set: 1.00
        // and 0.50 give 1.50.
        r.gIBS.vIBS = r.gIBS.gIBSUFTot.vIBSUF + r.gIBS.gIBSMunTot.vIBSMun;
        r.gCBS.vCBS = soma("ICMSTot_vCBS");
    }
}

// Returns false when the items give no CFOP. By then the freight mode and the carrier are already
// written, but no vehicle or volume has been added, so the caller must treat the document as
// incomplete.
bool TMontagemNFe::preencherTransporte(Execucao &run) {
    const TFDQuery &h = *run.cabecalho;
    TTransp &tr = run.nfe->Transp;
    switch (inteiro(h, "modFrete")) {
    case 0:
        tr.modFrete = mfContaEmitente;
        break;
    case 1:
        tr.modFrete = mfContaDestinatario;
        break;
    case 2:
        tr.modFrete = mfContaTerceiros;
        break;
    case 3:
        tr.modFrete = mfProprioRemetente;
        break;
    case 4:
        tr.modFrete = mfProprioDestinatario;
        break;
    // Any code outside 0 to 4 is written as a transport without freight.
    default:
        tr.modFrete = mfSemFrete;
        break;
    }

    TTransporta &t = tr.Transporta;
    const QString cnpj = texto(h, "transp_CNPJ");
    const QString cpf = texto(h, "mot_CPF");
    // The carrier company wins over the driver. Eleven characters are enough, the length of a CPF,
    // so the carrier may also be a person; the driver's CPF is tried only when this field is
    // shorter. If both are too short, the carrier group stays untouched.
    if (cnpj.trimmed().size() >= 11) {
        t.CNPJCPF = cnpj;
        t.xNome = texto(h, "transp_xNome");
        t.IE = texto(h, "transp_IE");
        t.xEnder = texto(h, "transp_xEnder");
        t.xMun = texto(h, "transp_xMun");
        t.UF = texto(h, "transp_UF");
    } else if (cpf.trimmed().size() > 10) {
        t.CNPJCPF = cpf;
        t.xNome = texto(h, "mot_xNome");
        t.xEnder = texto(h, "mot_xEnder");
        t.xMun = texto(h, "mot_xMun");
        t.UF = texto(h, "mot_UF");
    }

    // The query is still on its last row (the totals).
    const TFDQuery &itens = *run.itens;
    const QString cfop = itens.IsEmpty() ? QString() : texto(itens, "CFOP");
    if (cfop.trimmed().isEmpty()) {
        // The message callback is optional; without one, the false result is the only sign of the
        // problem.
        if (m_ctx.Mensagem)
            m_ctx.Mensagem(QStringLiteral("--> ") + numeroNota(run) +
                           QStringLiteral(": Produto sem CFOP cadastrado para a operação."));
        return false;
    }

    // A CFOP starting with 2 or 6 marks an interstate operation, and the vehicle is left out for
    // those. With a plate filled in, 5102 writes the vehicle group and 6102 doesn't.
    const QChar primeiro = cfop.at(0);
    if (primeiro != QLatin1Char('2') && primeiro != QLatin1Char('6') &&
        !TextoPuro(texto(h, "vei_placa")).isEmpty()) {
        tr.veicTransp.placa = texto(h, "vei_placa");
        tr.veicTransp.UF = texto(h, "vei_UF");
        tr.veicTransp.RNTC = texto(h, "vei_rntc");
    }

    // One volume entry is added for the whole invoice, with default texts where the header has
    // blanks.
    TVolCollectionItem &vol = tr.Vol.Add();
    vol.qVol = inteiro(h, "nfvol");
    const QString especie = texto(h, "vol_esp");
    vol.esp = especie.trimmed().isEmpty() ? QStringLiteral("VOLUMES") : especie;
    vol.marca = QStringLiteral("DIVERSOS");
    const QString numeracao = texto(h, "vol_numeracaovol");
    vol.nVol = numeracao.trimmed().isEmpty() ? QStringLiteral("N/A") : numeracao;
    const double bruto = numero(h, "nfpesobruto");
    const double liquido = numero(h, "nfpesoliq");
    // The header's weight is used when positive, otherwise the one on the items row: a header
    // gross weight of 0 with 12.5 on the row gives 12.5. Gross and net are decided separately.
    vol.pesoB = bruto > 0 ? bruto : (itens.IsEmpty() ? 0.0 : numero(itens, "tnfi_pesobruto"));
    vol.pesoL = liquido > 0 ? liquido : (itens.IsEmpty() ? 0.0 : numero(itens, "tnfi_pesoliq"));
    return true;
}

// Writes the invoice and its instalments when they are to be billed, then the payments. It
// compares with dEmi and vNF, so both must be set beforehand.
void TMontagemNFe::preencherCobrancaPagamento(Execucao &run) {
    TFDQuery &r = *run.receber;
    TNFe &nfe = *run.nfe;
    // The rows are sorted by due date, so the first holds the earliest one, and that date alone
    // decides for the whole set.
    r.First();
    // Instalments due after the emission date are billed; one due on it is a cash sale, paid
    // but not billed.
    if (!r.IsEmpty() &&
        DateTimeUtil::toQDate(dataHora(r, "fat_dVenc")) != DateTimeUtil::toQDate(nfe.Ide.dEmi)) {
        TFat &fat = nfe.Cobr.Fat;
        fat.nFat = texto(r, "fat_nFat");
        fat.vOrig = numero(r, "fat_vOrig");
        fat.vLiq = numero(r, "fat_vLiq");
        const double vNF = nfe.Total.ICMSTot.vNF;
        // The discount is what separates the invoice total from the net receivables: vNF 100.00
        // and vLiq 95.00 give 5.00. When vNF is not higher, the discount recorded in the
        // receivables is used.
        fat.vDesc = vNF > fat.vLiq ? vNF - fat.vLiq : numero(r, "Fat_vDesc");
        for (; !r.Eof(); r.Next()) {
            TDupCollectionItem &dup = nfe.Cobr.Dup.Add();
            dup.nDup = texto(r, "fat_nDup");
            dup.dVenc = dataHora(r, "fat_dVenc");
            dup.vDup = numero(r, "fat_vDup");
        }
    }
    // This stands outside the billing block so that a cash sale, which has no billing, still gets
    // its payments.
    if (!r.IsEmpty())
        preencherPagamentos(run);
    if (nfe.pag.Count() == 0) {
        // Nothing to collect: one payment "without payment".
        nfe.pag.New().tPag = fpSemPagamento;
    }
}

// Adds one payment for each grouped row, notes card authorisations in infCpl, and finally matches
// the sum to the invoice total.
void TMontagemNFe::preencherPagamentos(Execucao &run) {
    TNFe &nfe = *run.nfe;
    TFDQuery &p = *run.pagamentos;
    for (p.First(); !p.Eof(); p.Next()) {
        TpagCollectionItem &pag = nfe.pag.New();
        const QString tipo = texto(p, "tPag");
        pag.tPag = formaPagamento(tipo);
        // Cash, debit card, PIX and deposit count as paid at once; the rest, cheque and credit
        // card included, as paid in time.
        pag.indPag = (pag.tPag == fpDinheiro || pag.tPag == fpCartaoDebito ||
                      pag.tPag == fpPagamentoInstantaneo || pag.tPag == fpDepositoBancario)
                         ? ipVista
                         : ipPrazo;
        if (pag.tPag == fpCartaoCredito || pag.tPag == fpCartaoDebito)
            pag.tpIntegra = tiPagNaoIntegrado;
        // Kept in a local because the text below quotes the amount from the receivables, while
        // cobrirTotal may still raise the last payment.
        const double vPag = numero(p, "vPag");
        pag.vPag = vPag;
        if (pag.tPag == fpOutro)
            pag.xPag = tipo;
        pag.cAut = texto(p, "cAut");
        if (!pag.cAut.isEmpty())
            nfe.InfAdic.infCpl += QStringLiteral("; Autorizacao do pagamento: ") + pag.cAut +
                                  QStringLiteral(" - R$") + moeda(vPag) + QStringLiteral("; ");
    }
    // Documents with another purpose keep their payments exactly as read.
    if (nfe.Ide.finNFe == fnNormal && nfe.pag.Count() > 0)
        cobrirTotal(nfe);
}

// Appends to infCpl rather than assigning it, so the payment authorisations already written there
// are kept.
void TMontagemNFe::preencherInfAdic(Execucao &run) {
    TNFe &nfe = *run.nfe;
    QString &infCpl = nfe.InfAdic.infCpl;
    const TICMSTot &t = nfe.Total.ICMSTot;
    if (t.vFCP > 0)
        infCpl += QStringLiteral("; FCP: ") + QStringLiteral(" - R$") + moeda(t.vFCP) +
                  QStringLiteral("; ");
    if (t.vFCPST > 0)
        infCpl += QStringLiteral("; FCP ST: ") + QStringLiteral(" - R$") + moeda(t.vFCPST) +
                  QStringLiteral("; ");
    // Line breaks in the observation become blanks and the text is wrapped again; the pieces are
    // then joined with one blank each, leaving infCpl as a single running text.
    const QStringList linhas =
        ListaAlinhEsq(texto(*run.cabecalho, "nfobs"), kLarguraObservacao, true, true);
    for (const QString &linha : linhas)
        infCpl += QLatin1Char(' ') + linha;

    const TFDQuery &itens = *run.itens;
    const double m3 = itens.IsEmpty() ? 0.0 : numero(itens, "xTexto_m3");
    if (m3 > 0) {
        TobsContCollectionItem &obs = nfe.InfAdic.obsCont.Add();
        obs.xCampo = QStringLiteral("M3");
        obs.xTexto = FloatText::FloatToStr(m3);
    }
}

void TMontagemNFe::gerarAssinarGravar(Execucao &run, int nfcod) {
    TNotasFiscais &notas = m_ctx.FxNFe.NotasFiscais;
    notas.GerarNFe();
    notas.Assinar();

    const QString id = run.nfe->infNFe.ID;
    TFDQuery &q = scratch();
    // The scratch query is reused, so its previous result and SQL must be cleared before the new
    // statement is built.
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("update nfe set"));
    q.SQL.Add(QStringLiteral("nfechave=:0,"));
    q.SQL.Add(QStringLiteral("nfe_xml_id=:1,"));
    q.SQL.Add(QStringLiteral("nfe_texto_xml=:2"));
    q.SQL.Add(QStringLiteral("where nfenfcod=:3"));
    q.Params(0).setValue(id);
    q.Params(1).setValue(id);
    q.Params(2).setValue(QString::fromUtf8(run.nota->XMLOriginal()));
    q.Params(3).setValue(nfcod);
    q.ExecSQL();
}
