#pragma once
// The print of one event (a correction letter, a cancellation...): an A4 portrait page with the
// header, the NF-e identification and barcode, the event and its registration, issuer and
// recipient when the document is loaded, the event's own texts and the footer. Lives for one
// print; the event, document and settings must outlive it. Throws nothing of its own.
#include "Report.h"

#include <QString>

class DANFeContexto;
class DANFeDesenho;
class TEventoDANFe;
class TFxNFeDANFeRL;
class TNFe;

class TfrlDANFeEventoRLRetrato {
public:
    TfrlDANFeEventoRLRetrato(const TEventoDANFe &evento, const TNFe *nfe,
                             const TFxNFeDANFeRL &config, const QString &quebraLinha, bool pdf);
    ~TfrlDANFeEventoRLRetrato();
    TfrlDANFeEventoRLRetrato(const TfrlDANFeEventoRLRetrato &) = delete;
    TfrlDANFeEventoRLRetrato &operator=(const TfrlDANFeEventoRLRetrato &) = delete;

    ReportLayout Gerar();

    // The conditions of use as printed: breaks turned into line breaks and each ": I" list
    // starting on a line of its own.
    static QString CondicoesDeUso(const QString &texto, const QString &quebraLinha);

private:
    void cabecalho(const DANFeContexto &ctx);
    void documento(const DANFeContexto &ctx);
    void evento(const DANFeContexto &ctx);
    void parte(const DANFeContexto &ctx, bool emitente);
    void textoLivre(const DANFeContexto &ctx, const QString &titulo, const QString &texto,
                    const QString &nome);
    void rodape(const DANFeContexto &ctx);

    const TEventoDANFe &m_evento;
    const TNFe *m_nfe;
    const TFxNFeDANFeRL &m_config;
    QString m_quebraLinha;
    bool m_pdf;
    Report m_report;
};
