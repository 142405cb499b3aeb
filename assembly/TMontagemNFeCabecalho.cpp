/*
 * Opens the invoice's header row and fills from it the document's identification, references,
 * issuer, recipient, delivery place and XML access list, together with the receipt-stub summary;
 * the technical contact comes from the context instead. abrirCabecalho has to run first, because
 * the methods that need invoice data read the open query in run.cabecalho and write into run.nfe.
 * preencherIde has to come before preencherDestinatario, which looks at the idDest it sets to
 * decide whether the CEP is checked. Lookups outside the header go through the shared scratch
 * query or a short-lived local one. A malformed CEP or a keyless reference throws, which ends the
 * build.
 */
#include "EventosDigitos.h"
#include "EventosValor.h"
#include "Exception.h"
#include "MontagemExecucao_p.h"
#include "ResumoCanhoto.h"
#include "TConfiguracoesNFe.h"
#include "TFDConnection.h"
#include "TFxNFe.h"
#include "TFxNFeDANFeClass.h"
#include "TMontagemNFe.h"
#include "TNFe.h"
#include "TextosNFe.h"

#include <QLocale>
#include <QRegularExpression>

using namespace Montagem;

namespace {
// The header query: one row with the invoice, its issuer and recipient, delivery place, freight,
// carrier, driver, vehicle, weights and volumes, references and totals of the ERP. Only invoices of
// own issue ('P') return a row.
const char *const kCabecalho[] = {
    "select",
    "nfcod,",
    "nfnum,",
    "nfserie,",
    "nfdtemi as nfdtemi,",
    "nfdtsai as nfdtsai,",
    "nfcarcod,",
    "nfhrsai,",
    "opnfdes,",
    "ue.ufcodibge as Ide_cUF,",
    "me.muncod as Ide_cMunFG,",
    "pe.parcod as empcod,",
    "pe.parcnpjcpf as Emit_CNPJCPF,",
    "pe.parierg as Emit_IE,",
    "substr(pe.pardes,1,60) as Emit_xNome,",
    "substr(pe.parfan,1,60) as Emit_xFant,",
    "'('||pe.pardddfone||') '||pe.parfone as Emit_EnderEmit_fone,",
    "translate(pe.parcep,'.-','') as Emit_EnderEmit_CEP,",
    "pe.parrua as Emit_EnderEmit_xLgr,",
    "1 as Emit_EnderEmit_nro,",
    "'' as Emit_EnderEmit_xCpl,",
    "pe.parbai as Emit_EnderEmit_xBairro,",
    "me.muncod as Emit_EnderEmit_cMun,",
    "me.mundes as Emit_EnderEmit_xMun,",
    "ue.ufsigla as Emit_EnderEmit_UF,",
    "empregtribcod as Emit_CRT,",
    "empcnpjauth as autXML,",
    "1058 as Emit_cPais,",
    "'BRASIL' as Emit_xPais,",
    "pc.parcod as Dest_Cod,",
    "pc.parcnpjcpf as Dest_CNPJCPF,",
    "pc.parierg as Dest_IE,",
    "substr(pc.pardes,1,60) as Dest_xNome,",
    "substr(pc.parfan,1,60) as Dest_xFant,",
    "'('||pc.pardddfone||') '||pc.parfone as Dest_EnderDest_Fone,",
    "translate(pc.parcep,'.-','') as Dest_EnderDest_CEP,",
    "pc.parrua as Dest_EnderDest_xLgr,",
    "pc.parnro as Dest_EnderDest_nro,",
    "'' as Dest_EnderDest_xCpl,",
    "pc.parbai as Dest_EnderDest_xBairro,",
    "mc.muncod as Dest_EnderDest_cMun,",
    "mc.mundes as Dest_EnderDest_xMun,",
    "uc.ufsigla as Dest_EnderDest_UF,",
    "pc.parcontricms as Dest_indIEDest,",
    "pc.parconsfinal as indFinal,",
    "cast(pc.paremail as varchar(120)) as Dest_Email,",
    "paiscodibge as Dest_cPais,",
    "paisdes as Dest_xPais,",
    "case when nfobs is null or trim(nfobs)='' then '.' else nfobs end as nfobs,",
    "clisuframa as ISUF,",
    "pvcliendcod ,",
    "cliendrua  as entrega_xLgr,",
    "cliendnro as entrega_nro,",
    "'*' as entrega_xCpl,",
    "cliendbai  as entrega_xBairro,",
    "entrega_mun.muncodibge as entrega_cMun,",
    "entrega_mun.mundes as entrega_xMun,",
    "entrega_uf.ufsigla as entrega_UF,",
    "case ",
    "when nftipofrete='C' then 0 ",
    "when nftipofrete='F' then 1 ",
    "else cast(nftipofrete as integer) ",
    "end as modFrete,",
    "case when transp_par.parcnpjcpf is null or transp_par.parcnpjcpf='' then '0' else "
    "transp_par.parcnpjcpf end as transp_CNPJ,",
    "case when transp_par.parierg is null or transp_par.parierg='' then '' else transp_par.parierg "
    "end as transp_IE,",
    "case when transp_par.pardes is null or transp_par.pardes='' then '.' else transp_par.pardes "
    "end as transp_xNome,",
    "case when transp_par.parfan is null or transp_par.parfan='' then '.' else transp_par.parfan "
    "end as transp_xFan,",
    "case when transp_par.parrua is null or transp_par.parrua='' then '.' else transp_par.parrua "
    "end as transp_xEnder,",
    "case when transp_par.parbai is null or transp_par.parbai='' then '.' else transp_par.parbai "
    "end as transp_xBairro,",
    "case when transp_mun.mundes is null or transp_mun.mundes='' then '.' else transp_mun.mundes "
    "end as transp_xMun,",
    "case when transp_uf.ufsigla is null or transp_uf.ufsigla='' then '.' else transp_uf.ufsigla "
    "end as transp_UF,",
    "case when mot_par.parcnpjcpf is null or mot_par.parcnpjcpf='' then '0' else "
    "mot_par.parcnpjcpf end as mot_CPF,",
    "case when mot_par.parierg is null or mot_par.parierg='' then '0' else mot_par.parierg end as "
    "mot_RG,",
    "case when mot_par.pardes is null or mot_par.pardes='' then '.' else mot_par.pardes end as "
    "mot_xNome,",
    "case when mot_par.parfan is null or mot_par.parfan='' then '.' else mot_par.parfan end as "
    "mot_xFan,",
    "case when mot_par.parrua is null or mot_par.parrua='' then '.' else mot_par.parrua end as "
    "mot_xEnder,",
    "case when mot_par.parbai is null or mot_par.parbai='' then '.' else mot_par.parbai end as "
    "mot_xBairro,",
    "case when mot_mun.mundes is null or mot_mun.mundes='' then '.' else mot_mun.mundes end as "
    "mot_xMun,",
    "case when mot_uf.ufsigla is null or mot_uf.ufsigla='' then '.' else mot_uf.ufsigla end as "
    "mot_UF,",
    "veiplaca as vei_placa,",
    "veiufplaca as vei_UF,",
    "vei_rntc,",
    "round(coalesce(nfpesobruto,0),2) as nfpesobruto,",
    "round(coalesce(nfpesoliq,0),2)  as nfpesoliq,",
    "case when coalesce(nfvol,0)>0 then round(nfvol,0) else case when coalesce(nfnumvol,0)=0 then "
    "1 else round(nfnumvol,0) end end as nfvol, ",
    "nfespecievolume as vol_esp, ",
    "nfnumeracaovolume as vol_numeracaovol,",
    "opnfdes as natOp,",
    "opnftopnfcod,",
    "case when opnfnat='E' then 0 else 1 end as tpNF,",
    "nfdevolnum,nfdevolserie,nfdevolnfcod,",
    "nfvl as ICMSTot_vNF,",
    "nfvlpro,",
    "pvpedcli as xPed, ",
    "nfrefnfcod as NFref, ",
    "nfibsvlmun as vIBSMun, ",
    "nfibsvluf as vIBSUF, ",
    "nfcbsvl as vCBS ",
    "from nf",
    "join opnf on nfopnfcod=opnfcod",
    "join par pe on nfempparcod=pe.parcod",
    "join mun me on parmuncod=me.muncod",
    "join uf ue on me.munufsigla=ue.ufsigla",
    "join emp on pe.parcod=empparcod",
    "join regtrib on empregtribcod=regtribcod",
    "join par pc on nfparcod=pc.parcod",
    "join (",
    "select climuncodent,cliparcod",
    "from cli",
    "union",
    "(",
    "select parmuncod,p.parcod",
    "from par as p",
    "join (",
    "select parcod",
    "from par",
    "except",
    "select cliparcod",
    "from cli",
    ") as p2 on p.parcod=p2.parcod",
    ")",
    ") as m on nfparcod=m.cliparcod",
    "join mun mc on climuncodent=mc.muncod",
    "join uf uc on mc.munufsigla=uc.ufsigla",
    "join pais on pc.parpaiscod=paiscod",
    "left join cli on nfparcod=cli.cliparcod",
    "left join pv on nfpvcod = pvcod",
    "left join cliend on pvcliendcod = cliendcod",
    "left join mun entrega_mun on cliendmuncod = entrega_mun.muncod ",
    "left join uf entrega_uf on entrega_mun.munufsigla = entrega_uf.ufsigla ",
    "left join par as transp_par on nftranspcod=transp_par.parcod",
    "left join mun transp_mun on transp_par.parmuncod=transp_mun.muncod",
    "left join uf transp_uf on transp_mun.munufsigla=transp_uf.ufsigla",
    "left join par as mot_par on nfmotparcod = mot_par.parcod",
    "left join mun mot_mun on mot_par.parmuncod=mot_mun.muncod",
    "left join uf mot_uf on mot_mun.munufsigla=mot_uf.ufsigla",
    "left join vei on nfveicod=veicod",
    "where nftipoemissao='P' and nfcod=:0",
};

// The referenced invoice, with the CNPJ and state of whoever issued it: the company for an invoice
// of own issue, the party for a third party's.
const char *const kReferencia[] = {
    ("select uf.ufcodibge,nfdtemi,par.parcnpjcpf,nfnum,cast(nfserie as varchar(4)) as "
     "nfserie,nfechave,nfmodelo,"),
    "case when nftipoemissao='P' then pe.parcnpjcpf else par.parcnpjcpf end as emit_cnpjcpf,",
    "case when nftipoemissao='P' then ue.ufcodibge else uf.ufcodibge end as emit_cuf",
    "from nf",
    "join nfe on nfenfcod = nfcod",
    "join par on par.parcod   = nfparcod",
    "join mun on mun.muncod   = par.parmuncod",
    "join uf  on uf.ufsigla  = mun.munufsigla",
    "join par pe on pe.parcod = nfempparcod",
    "join mun me on me.muncod = pe.parmuncod",
    "join uf ue on ue.ufsigla = me.munufsigla",
    "where nfcod =:0 and nfempparcod =:1",
};

// A Brazilian CEP: eight digits once "." and "-" are gone. Anything else stops the build, naming
// the party whose register needs mending.
int cepDaParte(const QString &cep, const QString &papel, const QString &codigo,
               const QString &nome) {
    // The query's translate() has already taken "." and "-" out of the value, so 01310-100 arrives
    // as 01310100 and just the outer blanks are left to drop. The trim also matters to the pattern
    // below, where "$" would accept a final line feed.
    const QString digitos = cep.trimmed();
    // Static, so the pattern is built once and shared by the later calls for issuer and recipient.
    static const QRegularExpression oitoDigitos(QStringLiteral("^[0-9]{8}$"));
    // An empty value, seven digits or a letter all fail here. The message quotes the value as
    // read, before trimming, so that the user can find it in the register.
    if (!oitoDigitos.match(digitos).hasMatch())
        throw Exception(QStringLiteral("CEP inválido no cadastro do %1 (código %2, %3): '%4'. "
                                       "Informe os oito dígitos do CEP.")
                            .arg(papel, codigo, nome, cep));
    // Eight digits give at most 99999999, which fits an int, so the conversion cannot overflow.
    // Leading zeros are lost: 01310100 becomes 1310100, and whoever prints the number has to pad
    // it to eight digits again.
    return digitos.toInt();
}

// A reference that would go out without a key (or paper data) is refused by SEFAZ: say which.
[[noreturn]] void referenciaSemChave(int referenciada, bool achou) {
    // achou tells the two causes apart. The reference query joins nfe and filters by issuer, so
    // "no row" covers an unknown code, another company's invoice and an invoice without an nfe
    // row; with a row found, it is the key that is empty.
    throw Exception(
        achou ? QStringLiteral("A nota referenciada (código %1) não tem chave de acesso: gere e "
                               "autorize o documento dela antes de referenciá-la.")
                    .arg(referenciada)
              : QStringLiteral("A nota referenciada (código %1) não existe para o emitente ou não "
                               "tem registro de NF-e.")
                    .arg(referenciada));
}
} // namespace

// Leaves the query open in run for the preencher methods, which read its current row. An invoice
// whose nftipoemissao is not 'P' opens without rows, and that raises no error here.
void TMontagemNFe::abrirCabecalho(Execucao &run, int nfcod) {
    // run owns the query, and a query left from an earlier call is destroyed by the assignment. It
    // works on the context's connection, which therefore has to outlive the run.
    run.cabecalho = std::make_unique<TFDQuery>(&m_ctx.Conexao);
    TFDQuery &q = *run.cabecalho;
    for (const char *linha : kCabecalho)
        q.SQL.Add(QString::fromUtf8(linha));
    // The parameter has to be bound before Open, which sends the text and its value together.
    q.Params(0).setValue(nfcod);
    q.Open();
}

// Builds the summary once and hands the same text to the DANFE component and to m_resumoCanhoto,
// so that the print and ResumoCanhoto() agree.
void TMontagemNFe::definirResumoCanhoto(Execucao &run) {
    const TFDQuery &h = *run.cabecalho;
    // ICMSTot_vNF is the header's alias for nfvl, the total stored by the ERP; it is not added up
    // from the items.
    const QString resumo =
        TextoResumoCanhoto(texto(h, "Dest_xNome"), texto(h, "nfnum"), texto(h, "nfserie"),
                           texto(h, "nfcarcod"), numero(h, "ICMSTot_vNF"));
    // The component is optional: with a null pointer the summary is still kept in the member
    // below.
    if (TFxNFeDANFeClass *danfe = m_ctx.FxNFe.DANFE()) {
        danfe->ExibeResumoCanhoto = true;
        danfe->TextoResumoCanhoto = resumo;
    }
    m_resumoCanhoto = resumo;
}

// Fills the identification group. The idDest and tpNF set here are read again further down for the
// export group, and idDest once more by preencherDestinatario.
void TMontagemNFe::preencherIde(Execucao &run) {
    const TFDQuery &h = *run.cabecalho;
    TIde &ide = run.nfe->Ide;
    ide.verProc = QStringLiteral("4.00_b016");
    // The invoice's database code is the numeric code of the access key.
    ide.cNF = inteiro(h, "nfcod");
    ide.natOp = texto(h, "opnfdes");
    ide.modelo = 55;
    ide.serie = inteiro(h, "nfserie");
    ide.nNF = inteiro(h, "nfnum");
    ide.dEmi = dataHora(h, "nfdtemi");
    // The ERP keeps the day and the hour of departure in two columns; their sum is one moment,
    // which hSaiEnt then repeats.
    ide.dSaiEnt = dataHora(h, "nfdtsai") + dataHora(h, "nfhrsai");
    ide.hSaiEnt = ide.dSaiEnt;
    // The emission mode is the engine's current setting and not a column of the invoice, so the
    // same invoice built under another setting gets another tpEmis.
    ide.tpEmis = m_ctx.FxNFe.Configuracoes.Geral.FormaEmissao;
    ide.cUF = inteiro(h, "Ide_cUF");
    ide.cMunFG = inteiro(h, "Ide_cMunFG");
    ide.procEmi = peAplicativoContribuinte;
    // Just an exact "S" marks a final consumer; an empty or different value counts as "no".
    ide.indFinal = texto(h, "indFinal") == QLatin1String("S") ? cfConsumidorFinal : cfNao;
    // The query gives 0 for operations of nature 'E' and 1 for the rest, so a null or unknown
    // nature goes out as an outgoing invoice.
    ide.tpNF = inteiro(h, "tpNF") == 0 ? tnEntrada : tnSaida;

    const QString ufEmit = texto(h, "Emit_EnderEmit_UF");
    // This state belongs to the municipality in climuncodent when the party has a cli row, and to
    // the one in parmuncod otherwise. It can therefore differ from the state of the party's own
    // register, and it is the one that decides idDest.
    const QString ufDest = texto(h, "Dest_EnderDest_UF");
    // "EX" has to be tested first: it also differs from the issuer's state and would otherwise
    // pass for an interstate sale. From SP, "EX" gives doExterior, "MG" doInterestadual and "SP"
    // doInterna.
    if (ufDest == QLatin1String("EX"))
        ide.idDest = doExterior;
    else if (ufDest != ufEmit)
        ide.idDest = doInterestadual;
    else
        ide.idDest = doInterna;

    // The export group is for goods leaving the country; an incoming invoice from abroad skips it.
    // The issuer's own state and city serve as both the place of loading and the place of exit.
    if (ide.idDest == doExterior && ide.tpNF == tnSaida) {
        TExporta &ex = run.nfe->exporta;
        ex.UFembarq = ufEmit;
        ex.UFSaidaPais = ufEmit;
        ex.xLocEmbarq = texto(h, "Emit_EnderEmit_xMun");
        ex.xLocExporta = ex.xLocEmbarq;
    }
}

// Sets finNFe and adds at most one reference. The operation type decides how strict it is: type IC
// accepts an access key and nothing else, while the other types may fall back to the data of a
// paper invoice.
void TMontagemNFe::preencherReferencias(Execucao &run) {
    const TFDQuery &h = *run.cabecalho;
    TIde &ide = run.nfe->Ide;
    const int nfref = inteiro(h, "NFref");
    // NFref wins when both codes are filled; the return's code is used just when NFref is not
    // positive. With NFref 0 and nfdevolnfcod 812, invoice 812 is looked up.
    const int referenciada = nfref > 0 ? nfref : inteiro(h, "nfdevolnfcod");
    const QString tipo = texto(h, "opnftopnfcod").trimmed();
    // Types SR and AR go out as normal without a reference even when a code is present. Without a
    // code the type no longer matters, so an IC invoice also ends here as fnNormal.
    if (referenciada < 1 || tipo == QLatin1String("SR") || tipo == QLatin1String("AR")) {
        ide.finNFe = fnNormal;
        return;
    }

    // The scratch query is shared, so it may still hold another method's text. Without the Clear,
    // the lines below would be appended to that text.
    TFDQuery &r = scratch();
    r.Close();
    r.SQL.Clear();
    for (const char *linha : kReferencia)
        r.SQL.Add(QString::fromUtf8(linha));
    r.Params(0).setValue(referenciada);
    // Binding the issuer keeps the lookup inside the company: a code that belongs to another
    // company's invoice finds no row.
    r.Params(1).setValue(inteiro(h, "empcod"));
    r.Open();
    // Kept apart from the key, since an empty key alone would not tell whether the invoice was
    // found, and the error message depends on that.
    const bool achou = !r.IsEmpty();
    const QString chave = achou ? texto(r, "nfechave") : QString();

    if (tipo == QLatin1String("IC")) {
        ide.finNFe = fnComplementar;
        // Tested before New(), so that a document never receives a reference with an empty key.
        // The call throws and does not come back.
        if (chave.trimmed().isEmpty())
            referenciaSemChave(referenciada, achou);
        ide.NFref.New().refNFe = chave;
        r.Close();
        return;
    }

    // The purpose follows nfdevolnum alone, not the column that supplied the code. An invoice
    // referenced through NFref with a null nfdevolnum stays fnNormal and still gets its reference
    // below.
    ide.finNFe = h.FieldByName(QStringLiteral("nfdevolnum"))->IsNull() ? fnNormal : fnDevolucao;
    if (achou && inteiro(r, "nfnum") > 0) {
        // An invoice with an access key is referenced by it; only a paper invoice (no key) gets
        // the paper reference, which names the invoice's issuer.
        const QString emitente = texto(r, "emit_cnpjcpf");
        if (!chave.trimmed().isEmpty())
            ide.NFref.New().refNFe = chave;
        else if (texto(r, "nfmodelo") != QLatin1String("65") && emitente.size() > 11) {
            // Reached without a key, with a model other than 65 and an issuer number longer than
            // 11 characters, which means a CNPJ, as RefNF.CNPJ requires. An issuer with a CPF
            // takes the exception below instead.
            TNFrefCollectionItem &ref = ide.NFref.New();
            ref.RefNF.cUF = inteiro(r, "emit_cuf");
            // Two digits of the year, then two of the month: an invoice issued in March of year 24
            // gives "2403".
            ref.RefNF.AAMM = QDate(DateTimeUtil::toQDate(dataHora(r, "nfdtemi")))
                                 .toString(QStringLiteral("yyMM"));
            ref.RefNF.CNPJ = emitente;
            ref.RefNF.modelo = 1;
            // The query casts nfserie to text, hence the conversion back to a number.
            ref.RefNF.serie = textoParaInteiro(texto(r, "nfserie"));
            ref.RefNF.nNF = inteiro(r, "nfnum");
        } else
            referenciaSemChave(referenciada, achou);
    }
    // Frees the result set for the next user of the shared query.
    r.Close();
}

// Copies the issuer's block. The name is stored before the address because cepDaParte quotes
// e.xNome in its error message.
void TMontagemNFe::preencherEmitente(Execucao &run) {
    const TFDQuery &h = *run.cabecalho;
    TEmit &e = run.nfe->Emit;
    e.CNPJCPF = texto(h, "Emit_CNPJCPF");
    e.IE = texto(h, "Emit_IE");
    e.xNome = texto(h, "Emit_xNome");
    e.xFant = texto(h, "Emit_xFant");
    TenderEmit &end = e.enderEmit;
    end.fone = texto(h, "Emit_EnderEmit_fone");
    end.CEP = cepDaParte(texto(h, "Emit_EnderEmit_CEP"), QStringLiteral("emitente"),
                         texto(h, "empcod"), e.xNome);
    end.xLgr = texto(h, "Emit_EnderEmit_xLgr");
    end.nro = texto(h, "Emit_EnderEmit_nro");
    end.xCpl = texto(h, "Emit_EnderEmit_xCpl");
    end.xBairro = texto(h, "Emit_EnderEmit_xBairro");
    end.cMun = inteiro(h, "Emit_EnderEmit_cMun");
    end.xMun = texto(h, "Emit_EnderEmit_xMun");
    end.UF = texto(h, "Emit_EnderEmit_UF");
    // Code and name of the country are constants of the query, as the issuer is taken to be in
    // Brazil.
    end.cPais = inteiro(h, "Emit_cPais");
    end.xPais = texto(h, "Emit_xPais");
    e.IEST.clear();

    switch (inteiro(h, "Emit_CRT")) {
    case 1:
    case 2:
        e.CRT = crtRegimeNormal;
        break;
    case 3:
        e.CRT = crtSimplesNacional;
        break;
    default:
        break;
    }
}

// The technical contact comes from the context given to the constructor, so it is the same for
// each invoice this object builds. The CSRT id and hash are reset and not computed.
void TMontagemNFe::preencherRespTec(Execucao &run) {
    TinfRespTec &r = run.nfe->infRespTec;
    r.CNPJ = m_ctx.RespTec.CNPJ;
    r.xContato = m_ctx.RespTec.xContato;
    r.email = m_ctx.RespTec.email;
    r.fone = m_ctx.RespTec.fone;
    r.idCSRT = 0;
    r.hashCSRT.clear();
}

// Adds up to two entries to the list of those allowed to fetch the XML: the one stored for the
// invoice's issuer and the accountant's. Each is skipped when it has no value.
void TMontagemNFe::preencherAutXML(Execucao &run) {
    const QString autorizado = texto(*run.cabecalho, "autXML");
    if (!autorizado.isEmpty())
        run.nfe->autXML.New().CNPJCPF = autorizado;

    // A local query, destroyed when the method is left, whether normally or by an exception, so
    // the shared scratch query is not disturbed.
    TFDQuery cont(&m_ctx.Conexao);
    cont.SQL.Add(QStringLiteral("select emp_cont_cnpj "));
    cont.SQL.Add(QStringLiteral("from emp "));
    cont.SQL.Add(QStringLiteral("where empparcod = :0 "));
    // The accountant is looked up for the logged company, whereas the entry above belongs to the
    // invoice's issuer.
    cont.Params(0).setValue(m_ctx.CodigoEmpresaLogada);
    cont.Open();
    // A person (11 characters) is no accountant's office: only a CNPJ gets the authorisation.
    const QString contador = cont.IsEmpty() ? QString() : texto(cont, "emp_cont_cnpj");
    if (contador.size() > 11)
        run.nfe->autXML.New().CNPJCPF = contador;
}

// Needs Ide filled beforehand: idDest chooses between a checked CEP and none.
void TMontagemNFe::preencherDestinatario(Execucao &run) {
    const TFDQuery &h = *run.cabecalho;
    TDest &d = run.nfe->Dest;
    d.CNPJCPF = texto(h, "Dest_CNPJCPF");
    d.xNome = texto(h, "Dest_xNome");
    const QString contribuinte = texto(h, "Dest_indIEDest");
    if (contribuinte == QLatin1String("S"))
        d.indIEDest = inContribuinte;
    else if (contribuinte == QLatin1String("N"))
        d.indIEDest = inNaoContribuinte;
    else if (contribuinte == QLatin1String("I"))
        d.indIEDest = inIsento;
    // Depends on the indicator chosen just above. An exempt party gets the literal word whatever
    // its register holds; for the others the register's text goes through SomenteNumeros.
    d.IE = d.indIEDest == inIsento ? QStringLiteral("ISENTO") : SomenteNumeros(texto(h, "Dest_IE"));

    TEnderDest &end = d.EnderDest;
    end.fone = texto(h, "Dest_EnderDest_Fone");
    // A foreign address has no CEP of ours (its postal code may hold letters): none is written.
    end.CEP = run.nfe->Ide.idDest == doExterior
                  ? 0
                  : cepDaParte(texto(h, "Dest_EnderDest_CEP"), QStringLiteral("destinatário"),
                               texto(h, "Dest_Cod"), d.xNome);
    end.xLgr = texto(h, "Dest_EnderDest_xLgr");
    end.nro = texto(h, "Dest_EnderDest_nro");
    end.xCpl = texto(h, "Dest_EnderDest_xCpl");
    end.xBairro = texto(h, "Dest_EnderDest_xBairro");
    end.cMun = inteiro(h, "Dest_EnderDest_cMun");
    end.xMun = texto(h, "Dest_EnderDest_xMun");
    end.UF = texto(h, "Dest_EnderDest_UF");
    end.cPais = inteiro(h, "Dest_cPais");
    end.xPais = texto(h, "Dest_xPais");
    d.ISUF = texto(h, "ISUF");
}

// Fills the delivery group from the address chosen in the sales order (nfpvcod to pv, pvcliendcod
// to cliend). Without a positive address code the group stays untouched.
void TMontagemNFe::preencherEntrega(Execucao &run) {
    const TFDQuery &h = *run.cabecalho;
    if (inteiro(h, "pvcliendcod") <= 0)
        return;
    TEntrega &e = run.nfe->Entrega;
    // The address is another place of the same customer, so it is identified by the recipient's
    // own number.
    e.CNPJCPF = texto(h, "Dest_CNPJCPF");
    e.xLgr = texto(h, "entrega_xLgr");
    e.nro = texto(h, "entrega_nro");
    // The complement is the constant "*" written in the query, not a value of the address
    // register.
    e.xCpl = texto(h, "entrega_xCpl");
    e.xBairro = texto(h, "entrega_xBairro");
    e.cMun = inteiro(h, "entrega_cMun");
    e.xMun = texto(h, "entrega_xMun");
    e.UF = texto(h, "entrega_UF");
}
