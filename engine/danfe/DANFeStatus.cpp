/*
 * Settles everything in the constructor; the accessors just return the results. It first derives
 * status text, banner and environment line from the cancelled flag and cStat, then the emission
 * flags, then the protocol box. Security forms and EPEC fill that box by their own rules and
 * return early, so the general rule at the end serves the other emission types.
 */
#include "DANFeStatus.h"

#include "DANFeFormato.h"
#include "DadosContingencia.h"
#include "TNFe.h"

namespace {

bool umDe(int valor, std::initializer_list<int> lista) {
    for (int v : lista)
        if (v == valor)
            return true;
    return false;
}

} // namespace

DANFeStatus::DANFeStatus(const TNFe &nfe, bool nfeCancelada, const QString &protocoloNFe) {
    const int cStat = nfe.procNFe.cStat;
    const TFxTipoEmissao tpEmis = nfe.Ide.tpEmis;
    bool protocoloVazio = false;
    bool cancelada = false;
    bool denegada = false;
    if (nfe.Ide.tpAmb == taHomologacao)
        m_textoAmbiente = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL");

    // The flag outranks cStat. It leaves the local `cancelada` false, which is what keeps the
    // authorisation caption further down.
    if (nfeCancelada) {
        m_textoStatus = m_faixa = QStringLiteral("NF-e CANCELADA");
    } else if (cStat <= 0) {
        // Without a status code, only normal and SCAN emission count as not sent; other types
        // leave the status text empty. The line set here replaces the homologation one.
        if (tpEmis == teNormal || tpEmis == teSCAN) {
            m_textoStatus = QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ");
            protocoloVazio = true;
            m_textoAmbiente = QStringLiteral("NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL");
        }
    } else if (umDe(cStat, {100, 150})) {
    } else if (umDe(cStat, {101, 135, 151, 155})) {
        m_textoStatus = m_faixa = QStringLiteral("NF-e CANCELADA");
        cancelada = true;
    } else if (umDe(cStat, {110, 205, 301, 302})) {
        m_textoStatus = m_faixa = QStringLiteral("NF-e DENEGADA");
        denegada = true;
    } else {
        // Any other positive code shows the reason that came with it, and the general rule below
        // then leaves the protocol empty.
        m_textoStatus = nfe.procNFe.xMotivo;
        protocoloVazio = true;
    }

    m_contingencia = tpEmis != teNormal;
    m_formularioSeguranca = tpEmis == teContingencia || tpEmis == teFSDA;
    m_epec = tpEmis == teDPEC;
    // Number and receipt time together, or nothing when the number is blank, so that a lone date
    // is not printed.
    const QString protocoloDoDocumento =
        nfe.procNFe.nProt.trimmed().isEmpty()
            ? QString()
            : (nfe.procNFe.nProt + QLatin1Char(' ') + DANFeFormato::DataHora(nfe.procNFe.dhRecbto));

    // This return comes before m_mostraConsulta is set, so security forms show no consult lines.
    if (m_formularioSeguranca) {
        m_legendaProtocolo = QStringLiteral("DADOS DA NF-E");
        m_protocolo = DANFeFormato::EmGruposDeQuatro(DadosContingencia::Gerar(nfe));
        return;
    }
    if (m_epec) {
        m_mostraConsulta = true;
        // While the document has no protocol of its own, the box shows the caller's protocoloNFe
        // under the EPEC caption.
        m_avisoEPEC = nfe.procNFe.nProt.trimmed().isEmpty();
        if (m_avisoEPEC) {
            m_legendaProtocolo = QStringLiteral("NÚMERO DE REGISTRO DO EPEC");
            m_protocolo = protocoloNFe;
        } else {
            m_legendaProtocolo = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
            m_protocolo = protocoloDoDocumento;
        }
        return;
    }
    m_mostraConsulta = cStat > 0;
    // A cancelled or denied document carries the protocol of that outcome, and the caption says
    // which; a document printed as cancelled while still authorised keeps its authorisation.
    if (cancelada)
        m_legendaProtocolo = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");
    else if (denegada)
        m_legendaProtocolo = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
    else
        m_legendaProtocolo = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
    // A protocol given by the caller takes precedence over the document's own.
    if (!protocoloVazio)
        m_protocolo = protocoloNFe.isEmpty() ? protocoloDoDocumento : protocoloNFe;
}
