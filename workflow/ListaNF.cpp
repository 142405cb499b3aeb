/*
 * Builds and runs the query behind the invoice list. A fixed block of SQL lines, ending in a
 * "where", is extended by montar with one "and" line per active filter and closed by the ordering.
 * Two statements share that path: one on the original lines, the other on a faster set derived
 * from them by text edits, which is the one SelecionarListaNF opens. Code filters enter as checked
 * integers, and the typed state is bound as a parameter. After opening, the column table gives the
 * fields their titles.
 */
#include "ListaNF.h"

#include "TFDQuery.h"

namespace {
// The last line must stay the "where" clause, because montar appends its conditions as "and ..."
// lines. linhasBaseRapida finds several of these lines by their exact text, trailing spaces
// included, so a change to one of them must be repeated there.
const QStringList &linhasBase() {
    static const QStringList linhas = {
        QStringLiteral("select distinct"),
        QStringLiteral("cast(1 as integer) as ativo,"),
        QStringLiteral("nfcarcod,"),
        QStringLiteral("nf.nfcod,"),
        QStringLiteral("cast (nfdtemi as date) as nfdtemi,"),
        QStringLiteral("nfpvcod,"),
        QStringLiteral("nfnum,"),
        QStringLiteral("nfserie,"),
        QStringLiteral("nfopnfcod,"),
        QStringLiteral("opnftopnfcod,"),
        QStringLiteral("nfvl,"),
        QStringLiteral("nfparcod as clicod,"),
        QStringLiteral("c.pardes as clides,"),
        QStringLiteral("c.parcnpjcpf as clicnpj,"),
        QStringLiteral("cast(mundes||'-'||munufsigla as varchar(80)) as mundes,"),
        QStringLiteral("nfechave,munufsigla,"),
        QStringLiteral(
            "case when nfesituacao is null or trim(nfesituacao)='' then 'NAO_ENVIADO' else "
            "nfesituacao end as nfesituacao,"),
        QStringLiteral(
            "case when nfesituacao='CANCELADO' then nfe_infcanc_msg else nfe_infprot_msg end "
            "as nfe_infprot_msg,"),
        QStringLiteral("nfe_texto_xml,"),
        QStringLiteral("cast(c.paremail as varchar(120)) as email_cliente,"),
        QStringLiteral("nfmodelo,"),
        QStringLiteral("e.parcnpjcpf as empcnpj,"),
        QStringLiteral("nfrcaparcod,nfe_infprot_digval,nfecancusuparcod,canc.pardes as cancpardes,"
                       "nfecancdthorario,nfecancmotivo,"),
        QStringLiteral("case when coalesce(n2.nfcod) > 0 then 'S' else 'N' end as devolvido "),
        QStringLiteral("from nf"),
        QStringLiteral("join opnf on nfopnfcod=opnfcod"),
        QStringLiteral("join par e on nfempparcod=e.parcod"),
        QStringLiteral("join par c on nfparcod=c.parcod"),
        QStringLiteral("join ("),
        QStringLiteral("select climuncodent,cliparcod"),
        QStringLiteral("from cli"),
        QStringLiteral("union"),
        QStringLiteral("("),
        QStringLiteral("select parmuncod,p.parcod"),
        QStringLiteral("from par as p"),
        QStringLiteral("join ("),
        QStringLiteral("select parcod"),
        QStringLiteral("from par"),
        QStringLiteral("except"),
        QStringLiteral("select cliparcod"),
        QStringLiteral("from cli"),
        QStringLiteral(") as p2 on p.parcod=p2.parcod"),
        QStringLiteral(")"),
        QStringLiteral(") as m on nfparcod=m.cliparcod"),
        QStringLiteral("join mun on climuncodent=muncod"),
        QStringLiteral("join nfe on nfcod=nfenfcod"),
        QStringLiteral("left join par canc on nfecancusuparcod = canc.parcod"),
        QStringLiteral("left join "),
        QStringLiteral("( "),
        QStringLiteral("select nfcod,nfdevolnfcod "),
        QStringLiteral("from nf "),
        QStringLiteral("where nfdevolnfcod >0 "),
        QStringLiteral("and nftipoemissao = 'P' "),
        QStringLiteral(")as n2 on n2.nfdevolnfcod = nf.nfcod "),
        QStringLiteral("where nfmodelo='55' and nftipoemissao='P' and opnfsta in ('C','GC')"),
    };
    return linhas;
}

// The same rows as linhasBase, in the same order, without what made it slow on a large ERP: the
// stored XML of every row (read from nfe by key when an action needs it), a sort over whole rows
// for "distinct" (no join here can repeat a row: every join meets a primary key, and a returned
// invoice is told by "exists" instead of a join with the invoices that return it), and the
// municipality table built from every party (a client's delivery municipality, else the party's
// own, read per row). Ties in nfnum keep the order the old statement's sort gave them.
const QStringList &linhasBaseRapida() {
    // Derived once, on first use, from a copy of linhasBase, so a column added to the base list
    // appears in both statements. An indexOf that finds nothing gives -1, and the edits below have
    // no check for it.
    static const QStringList linhas = [] {
        QStringList l = linhasBase();
        l[0] = QStringLiteral("select");
        l.removeAll(QStringLiteral("nfe_texto_xml,"));
        const qsizetype devolvido = l.indexOf(
            QStringLiteral("case when coalesce(n2.nfcod) > 0 then 'S' else 'N' end as devolvido "));
        // Keeps the alias devolvido, which the row colour depends on, and needs no join, so the n2
        // block can be removed further down.
        l[devolvido] = QStringLiteral(
            "case when exists (select 1 from nf n2 where n2.nfdevolnfcod = nf.nfcod and "
            "n2.nfdevolnfcod > 0 and n2.nftipoemissao = 'P' and n2.nfcod > 0) then 'S' else 'N' "
            "end as devolvido ");
        // indexOf returns the first match, which is the outer "join (" and not the one nested
        // inside the same block. From there through the join with mun, both ends included, 17
        // lines go and two take their place.
        const qsizetype m = l.indexOf(QStringLiteral("join ("));
        const qsizetype fimM = l.indexOf(QStringLiteral("join mun on climuncodent=muncod"));
        l.remove(m, fimM - m + 1);
        l.insert(m, QStringLiteral("left join cli on cliparcod=nfparcod"));
        // A null cliparcod means that the left join found no client, and the party's own parmuncod
        // is used. A client whose climuncodent is null matches no municipality and is left out of
        // the list, as in the original statement.
        l.insert(m + 1, QStringLiteral("join mun on muncod=case when cliparcod is null then "
                                       "c.parmuncod else climuncodent end"));
        // The text with the trailing space matches only the line that opens the n2 block; "left
        // join par canc ..." is a longer line and stays. The positions are looked up again here
        // because the edits above moved the lines.
        const qsizetype n2 = l.indexOf(QStringLiteral("left join "));
        const qsizetype fimN2 = l.indexOf(QStringLiteral(")as n2 on n2.nfdevolnfcod = nf.nfcod "));
        l.remove(n2, fimN2 - n2 + 1);
        return l;
    }();
    return linhas;
}

// Must keep the same day, month and year order as the TO_DATE mask in montar.
QString dataDoFiltro(const QDate &data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

// Returns 0 for "no filter". " 12 " gives 12, while an empty text, "12a", "-5" and "3000000000",
// which does not fit an int, all give 0.
int CodigoDoFiltro(const QString &texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok && valor > 0 ? valor : 0;
}

namespace {
// Adds the filters to either base. The company condition is always added; the others appear only
// when their control holds something usable.
SqlListaNF montar(const QStringList &base, const FiltroListaNF &filtro, int CodigoEmpresaLogada,
                  const QString &ordem) {
    SqlListaNF sql;
    sql.Linhas = base;
    // The dates come from the date pickers, never from typed text, so they are safe to write in.
    if (!filtro.QualquerData)
        sql.Linhas << QStringLiteral("and nfdtemi between TO_DATE('%1', 'DD/MM/YYYY') and "
                                     "TO_DATE('%2', 'DD/MM/YYYY') ")
                          .arg(dataDoFiltro(filtro.De), dataDoFiltro(filtro.Ate));
    sql.Linhas << QStringLiteral("and nfempparcod=%1").arg(CodigoEmpresaLogada);

    // Starts with an empty literal so that each box can add its text with a leading comma. The
    // default filter gives '','NAO_ENVIADO','REJEITADO'. The empty literal matches no row, because
    // the case expression turns a blank situation into NAO_ENVIADO.
    QString situacoes = QStringLiteral("''");
    const std::pair<bool, const char *> caixas[] = {
        {filtro.NaoEnviado, ",'NAO_ENVIADO'"},  {filtro.Rejeitado, ",'REJEITADO'"},
        {filtro.Autorizado, ",'AUTORIZADO'"},   {filtro.Cancelado, ",'CANCELADO'"},
        {filtro.Inutilizado, ",'INUTILIZADO'"}, {filtro.Denegado, ",'DENEGADO'"},
    };
    bool algumaMarcada = false;
    for (const auto &[marcada, texto] : caixas) {
        if (marcada) {
            situacoes += QLatin1String(texto);
            algumaMarcada = true;
        }
    }
    // With no box ticked the condition is left out, so invoices in every situation are listed
    // instead of none.
    if (algumaMarcada)
        sql.Linhas << QStringLiteral(
                          "and case when nfesituacao is null or trim(nfesituacao)='' then "
                          "'NAO_ENVIADO' else nfesituacao end in (") +
                          situacoes + QLatin1Char(')');

    // Only the converted number is written into the SQL, never the typed text. A result of 0 adds
    // no line.
    auto codigo = [&sql](const QString &texto, const char *condicao) {
        if (const int valor = CodigoDoFiltro(texto))
            sql.Linhas << QLatin1String(condicao) + QString::number(valor);
    };
    codigo(filtro.CarCod, "and nfcarcod=");
    codigo(filtro.NFiscal, "and nfnum=");
    codigo(filtro.ParCod, "and nfparcod=");
    codigo(filtro.RcaCod, "and nfrcaparcod=");
    if (!filtro.UF.isEmpty()) {
        // The placeholder takes its number from the parameter count before the value is added,
        // here :0, so the numbers match the positions that SelecionarListaNF binds. A further
        // bound filter must keep this order of steps.
        sql.Linhas << QStringLiteral("and munufsigla=:%1").arg(sql.Parametros.size());
        sql.Parametros << QVariant(filtro.UF);
    }
    codigo(filtro.TcCod, "and nftccod=");
    sql.Linhas << ordem;
    return sql;
}
} // namespace

SqlListaNF MontarSqlListaNF(const FiltroListaNF &filtro, int CodigoEmpresaLogada) {
    return montar(linhasBase(), filtro, CodigoEmpresaLogada, QStringLiteral("order by nfnum"));
}

// After the constant ativo, nfcarcod and nf.nfcod are the first columns of the original select
// list, so naming them orders equal invoice numbers as sorting whole rows did.
SqlListaNF MontarSqlListaNFRapida(const FiltroListaNF &filtro, int CodigoEmpresaLogada) {
    return montar(linhasBaseRapida(), filtro, CodigoEmpresaLogada,
                  QStringLiteral("order by nfnum,nfcarcod,nf.nfcod"));
}

// The first member of each entry is a column name or alias from the select list. Renaming an alias
// there without changing it here leaves that field without its title, since SelecionarListaNF
// passes over names it does not find.
const std::vector<ColunaListaNF> &ColunasListaNF() {
    static const std::vector<ColunaListaNF> colunas = {
        {QStringLiteral("ativo"), QStringLiteral("-"), 20},
        {QStringLiteral("nfcarcod"), QStringLiteral("Carreg"), 0},
        {QStringLiteral("nfcod"), QStringLiteral("ID"), 0},
        {QStringLiteral("nfdtemi"), QStringLiteral("Dt.Emissão"), 74},
        {QStringLiteral("nfnum"), QStringLiteral("N.Fiscal"), 0},
        {QStringLiteral("nfserie"), QStringLiteral("Série"), 41},
        {QStringLiteral("nfpvcod"), QStringLiteral("Pedido"), 0},
        {QStringLiteral("nfopnfcod"), QStringLiteral("Operação"), 0},
        {QStringLiteral("nfvl"), QStringLiteral("Valor"), 73},
        {QStringLiteral("clicod"), QStringLiteral("Cód.Cliente"), 0},
        {QStringLiteral("clides"), QStringLiteral("Cliente"), 192},
        {QStringLiteral("mundes"), QStringLiteral("Município"), 195},
        {QStringLiteral("nfesituacao"), QStringLiteral("Situação"), 0},
        {QStringLiteral("nfe_infprot_msg"), QStringLiteral("Mensagem"), 309},
        {QStringLiteral("nfechave"), QStringLiteral("Chave"), 255},
        {QStringLiteral("nfecancusuparcod"), QStringLiteral("Canc.Usu.Cod"), 80},
        {QStringLiteral("cancpardes"), QStringLiteral("Canc.Usuário"), 100},
        {QStringLiteral("nfecancdthorario"), QStringLiteral("Canc.Dt.Envio"), 130},
        {QStringLiteral("nfecancmotivo"), QStringLiteral("Canc.Motivo"), 300},
    };
    return colunas;
}

// The returned mark is tested first and wins over the situation: an AUTORIZADO invoice with
// devolvido "S" is purple, not green. Situations not named here, such as NAO_ENVIADO, give an
// invalid QColor, which a caller can tell with isValid().
QColor CorDaLinhaNF(const QString &nfesituacao, const QString &devolvido) {
    if (devolvido == QLatin1String("S"))
        return QColor(128, 0, 128);
    if (nfesituacao == QLatin1String("REJEITADO"))
        return QColor(128, 128, 0);
    if (nfesituacao == QLatin1String("AUTORIZADO"))
        return QColor(0, 128, 0);
    if (nfesituacao == QLatin1String("DENEGADO"))
        return QColor(255, 0, 0);
    if (nfesituacao == QLatin1String("CANCELADO"))
        return QColor(128, 0, 0);
    if (nfesituacao == QLatin1String("INUTILIZADO"))
        return QColor(128, 128, 128);
    return {};
}

// Replaces the list's rows with those of the filter. The opened query has no nfe_texto_xml field,
// because the fast statement leaves it out; code that needs the document must read it by invoice.
void SelecionarListaNF(TFDQuery &FDQueryNF, const FiltroListaNF &filtro, int CodigoEmpresaLogada) {
    const SqlListaNF sql = MontarSqlListaNFRapida(filtro, CodigoEmpresaLogada);
    FDQueryNF.Close();
    FDQueryNF.SQL.Clear();
    for (const QString &linha : sql.Linhas)
        FDQueryNF.SQL.Add(linha);
    // Values are bound after the whole text is in place, by position. Today there is at most one,
    // the state.
    for (int i = 0; i < sql.Parametros.size(); ++i)
        FDQueryNF.Params(i).setValue(sql.Parametros[i]);
    FDQueryNF.Open();
    // The grid's titles are the fields' labels, so exports of the grid carry them too.
    for (const ColunaListaNF &coluna : ColunasListaNF()) {
        // Labels are set after Open, when the fields of the new result can be looked up, and are
        // applied again at each selection.
        if (TField *field = FDQueryNF.FindField(coluna.Campo))
            field->setDisplayLabel(coluna.Titulo);
    }
    if (TField *valor = FDQueryNF.FindField(QStringLiteral("nfvl")))
        valor->setDisplayFormat(QStringLiteral("#,##0.00"));
}
