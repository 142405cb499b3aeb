/*
 * Assembles the additional-data text as one string, block by block in a fixed order. Until the
 * last step lines are separated by the marker m_quebra, which may also occur inside the document's
 * own texts; Montar then turns every marker into a newline. The helpers for references and
 * payments end their text with a marker, or return nothing at all, so an absent block leaves no
 * blank line. Configuration switches decide whether SUFRAMA, payments, references and the
 * contributor's notes appear.
 */
#include "DANFeTextoDadosAdicionais.h"

#include "DANFeDescricoes.h"
#include "DANFeFormato.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

namespace {

// Joins one referenced document to the list: its label comes first unless the list already
// shows that label.
void juntar(QString &lista, const QString &rotulo, const QString &valor) {
    // Two NF-e references give "NFe Ref.:(key), (key)": the label is written once and later
    // entries add only their bracketed value.
    const QString entrada = QLatin1Char('(') + valor + QLatin1Char(')');
    if (lista.isEmpty())
        lista = rotulo + entrada;
    else if (lista.contains(rotulo))
        lista += QStringLiteral(", ") + entrada;
    else
        lista += QStringLiteral(", ") + rotulo + entrada;
}

// One "field: text" line per note, with no marker after the last; the caller adds it.
QString observacoes(const TobsContCollection &lista, const QString &quebra) {
    QStringList linhas;
    for (const TobsContCollectionItem &o : lista)
        linhas << o.xCampo + QStringLiteral(": ") + o.xTexto;
    return linhas.join(quebra);
}

} // namespace

// The marker must not be empty: every string ends with an empty one, so the trimming loop in
// Montar would never finish.
DANFeTextoDadosAdicionais::DANFeTextoDadosAdicionais(const TFxNFeDANFeRL &config,
                                                     const QString &quebraLinha)
    : m_config(config), m_quebra(quebraLinha.isEmpty() ? QStringLiteral("|") : quebraLinha) {}

QString DANFeTextoDadosAdicionais::DocumentosReferenciados(const TNFe &nfe) const {
    QString lista;
    for (const TNFrefCollectionItem &ref : nfe.Ide.NFref) {
        const QString chave = DANFeFormato::Digitos(ref.refNFe);
        if (!chave.isEmpty()) {
            // In an access key the two-digit model follows 20 digits: state (2), year and month
            // (4) and CNPJ (14). Any model other than 65 or 59, or a key too short to have one, is
            // labelled as NF-e.
            const QString modelo = chave.mid(20, 2);
            const QString rotulo = modelo == QLatin1String("65")   ? QStringLiteral("NFCe Ref.:")
                                   : modelo == QLatin1String("59") ? QStringLiteral("CFe-SAT Ref.:")
                                                                   : QStringLiteral("NFe Ref.:");
            juntar(lista, rotulo, DANFeFormato::EmGruposDeQuatro(chave));
        }
        // The kinds are tested independently, not as alternatives, so one item may add several
        // entries.
        const QString cte = DANFeFormato::Digitos(ref.refCTe);
        if (!cte.isEmpty())
            juntar(lista, QStringLiteral("CTe Ref.:"), DANFeFormato::EmGruposDeQuatro(cte));
        if (ref.RefECF.modelo != ECFModRefVazio)
            juntar(lista, QStringLiteral("ECF Ref.:"),
                   QStringLiteral("modelo: ") + EnumToStr(ref.RefECF.modelo) +
                       QStringLiteral(" ECF: ") + ref.RefECF.nECF + QStringLiteral(" COO: ") +
                       ref.RefECF.nCOO);
        if (!ref.RefNF.CNPJ.trimmed().isEmpty())
            juntar(lista, QStringLiteral("NF Ref.:"),
                   QStringLiteral("série: ") + QString::number(ref.RefNF.serie) +
                       QStringLiteral(" número: ") + QString::number(ref.RefNF.nNF) +
                       QStringLiteral(" emit: ") + DANFeFormato::CNPJCPF(ref.RefNF.CNPJ) +
                       QStringLiteral(" modelo: ") + QString::number(ref.RefNF.modelo));
        if (ref.RefNFP.nNF > 0)
            juntar(lista, QStringLiteral("NFP Ref.:"),
                   QStringLiteral("série: ") + QString::number(ref.RefNFP.serie) +
                       QStringLiteral(" número: ") + QString::number(ref.RefNFP.nNF) +
                       QStringLiteral(" modelo: ") + ref.RefNFP.modelo + QStringLiteral(" emit: ") +
                       DANFeFormato::CNPJCPF(ref.RefNFP.CNPJCPF) + QStringLiteral(" IE: ") +
                       ref.RefNFP.IE + QStringLiteral(" UF: ") +
                       DANFeDescricoes::SiglaUF(ref.RefNFP.cUF));
    }
    // The marker is added only to a list with content. A caller using this method directly gets
    // the marker, not a newline.
    return lista.isEmpty() ? lista : lista + m_quebra;
}

QString DANFeTextoDadosAdicionais::pagamentos(const TNFe &nfe) const {
    if (nfe.pag.Count() == 0)
        return {};
    QStringList partes;
    for (const TpagCollectionItem &p : nfe.pag)
        partes << DANFeDescricoes::Pagamento(p) + QStringLiteral(" R$ ") +
                      DANFeFormato::Valor(p.vPag);
    // Two payments with change read "PAGAMENTO: A R$ 10,00; B R$ 5,00 - TROCO R$ 1,00".
    QString texto = QStringLiteral("PAGAMENTO: ") + partes.join(QStringLiteral("; "));
    if (nfe.pag.vTroco.count() != 0)
        texto += QStringLiteral(" - TROCO R$ ") + DANFeFormato::Valor(nfe.pag.vTroco);
    return texto + m_quebra;
}

QString DANFeTextoDadosAdicionais::Montar(const TNFe &nfe) const {
    const TInfAdic &inf = nfe.InfAdic;
    QString texto;
    const TFxTipoEmissao tpEmis = nfe.Ide.tpEmis;
    // For these two emission types DANFeStatus fills the protocol box with the contingency data,
    // so the authorisation is printed here instead, once the document has status 100.
    if ((tpEmis == teContingencia || tpEmis == teFSDA) && nfe.procNFe.cStat == 100)
        texto += QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + nfe.procNFe.nProt +
                 QLatin1Char(' ') + DANFeFormato::DataHora(nfe.procNFe.dhRecbto) + m_quebra;
    if (m_config.ExibeDadosInscricaoSuframa && !nfe.Dest.ISUF.trimmed().isEmpty())
        texto += QStringLiteral("INSCRIÇÃO SUFRAMA: ") + nfe.Dest.ISUF.trimmed() + m_quebra;
    if (m_config.ExibeCampoDePagamento == eipAdicionais)
        texto += pagamentos(nfe);
    if (m_config.ExibeDadosDocReferenciados)
        texto += DocumentosReferenciados(nfe);

    QString fisco = inf.infAdFisco;
    // Trailing breaks of any of the three kinds go one by one, in any mix: with "|" as marker,
    // "ABC|\r\n" ends as "ABC". A marker is removed at its full length, which may exceed one
    // character.
    while (fisco.endsWith(m_quebra) || fisco.endsWith(QLatin1Char('\n')) ||
           fisco.endsWith(QLatin1Char('\r')))
        fisco.chop(fisco.endsWith(m_quebra) ? m_quebra.size() : 1);
    texto += fisco;
    const bool haMais = !inf.infCpl.isEmpty() || inf.obsFisco.Count() > 0 ||
                        inf.procRef.Count() > 0 || inf.obsCont.Count() > 0;
    // Separates the text so far from what follows, unless it already ends in a marker, as it does
    // when infAdFisco is empty and an earlier block was written.
    if (haMais && !texto.isEmpty() && !texto.endsWith(m_quebra))
        texto += m_quebra;

    // The blank after the marker becomes the first character of the next line; the process and
    // contributor blocks do the same.
    if (inf.obsFisco.Count() > 0)
        texto += observacoes(inf.obsFisco, m_quebra) + m_quebra + QLatin1Char(' ');
    if (inf.procRef.Count() > 0) {
        QStringList processos;
        for (const TprocRefCollectionItem &p : inf.procRef)
            processos << p.nProc.trimmed();
        texto += QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") +
                 processos.join(QStringLiteral(", ")) + m_quebra + QLatin1Char(' ');
    }
    // Contributor notes need both the switch and at least one entry.
    if (m_config.ImprimeInfContr && inf.obsCont.Count() > 0)
        texto += observacoes(inf.obsCont, m_quebra) + m_quebra + QLatin1Char(' ');
    // Added untouched, so markers typed inside it also become line breaks at the end.
    texto += inf.infCpl;

    // The contingency lines start a line of their own instead of running on from the text above.
    if (tpEmis != teNormal && !texto.isEmpty() && !texto.endsWith(m_quebra))
        texto += m_quebra;
    if (tpEmis == teDPEC) {
        // An unset start time or reason prints as a blank, so that both labels still appear on
        // their lines.
        const QString inicio =
            nfe.Ide.dhCont == 0 ? QStringLiteral(" ") : DANFeFormato::DataHora(nfe.Ide.dhCont);
        const QString motivo = nfe.Ide.xJust.isEmpty() ? QStringLiteral(" ") : nfe.Ide.xJust;
        texto += QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA "
                                "RECEITA FEDERAL DO BRASIL") +
                 m_quebra + QStringLiteral("DATA/HORA INÍCIO: ") + inicio + m_quebra +
                 QStringLiteral("MOTIVO CONTINGÊNCIA: ") + motivo + m_quebra;
    } else if (tpEmis != teNormal) {
        texto +=
            QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS") +
            m_quebra;
    }
    // Must stay last: the endsWith tests above recognise a finished line by its marker, and
    // newlines put in earlier would go unnoticed by them.
    texto.replace(m_quebra, QStringLiteral("\n"));
    return texto;
}
