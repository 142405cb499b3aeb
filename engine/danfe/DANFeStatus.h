#pragma once
// What a document's state prints on its DANFE: the status text in the key box, the banner over
// the items, whether the protocol box stays empty, the environment line of the additional data
// and the protocol box's caption and value. Decided once per print from the document, the
// cancelled-print flag and ProtocoloNFe. Value type; throws nothing.
#include <QString>

class TNFe;

class DANFeStatus {
public:
    DANFeStatus(const TNFe &nfe, bool nfeCancelada, const QString &protocoloNFe);

    const QString &TextoStatus() const { return m_textoStatus; }
    // "NF-e CANCELADA" or "NF-e DENEGADA", else empty.
    const QString &Faixa() const { return m_faixa; }
    // Empty when the additional data carries no environment line.
    const QString &TextoAmbiente() const { return m_textoAmbiente; }
    const QString &LegendaProtocolo() const { return m_legendaProtocolo; }
    const QString &Protocolo() const { return m_protocolo; }
    // EPEC without a protocol number yet: the contingency notice reads the EPEC text.
    bool AvisoEPEC() const { return m_avisoEPEC; }
    // Any emission other than normal shows the contingency notice band.
    bool Contingencia() const { return m_contingencia; }
    // The consult lines under the key ("Consulta de autenticidade...").
    bool MostraConsulta() const { return m_mostraConsulta; }
    // FS and FS-DA: the key box carries the contingency data and its barcode.
    bool FormularioSeguranca() const { return m_formularioSeguranca; }
    bool EPEC() const { return m_epec; }

private:
    QString m_textoStatus;
    QString m_faixa;
    QString m_textoAmbiente;
    QString m_legendaProtocolo;
    QString m_protocolo;
    bool m_avisoEPEC = false;
    bool m_contingencia = false;
    bool m_mostraConsulta = false;
    bool m_formularioSeguranca = false;
    bool m_epec = false;
};
