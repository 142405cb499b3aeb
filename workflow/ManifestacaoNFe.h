#pragma once
// The recipient's manifestation about an invoice another company issued to this one (the "Eventos"
// tab): confirmation, awareness, not recognised or not carried out, sent to the national
// environment's event service for a typed access key; SEFAZ's answer goes to the tab's log. Nothing
// is stored. Failures of the exchange are written to the tab's log; an empty key is refused with a
// message and a silent abort (EAbort).
#include "ContextoAcoes.h"

#include <QString>

class LogDaAba;

// The "Eventos" tab as the operator filled it.
struct PedidoManifestacao {
    QString Chave;
    // The index in "Evento": 0 confirmation, 1 awareness, 2 not recognised, 3 not carried out.
    int Evento = 0;
    QString Justificativa;
};

class ManifestacaoNFe {
public:
    explicit ManifestacaoNFe(ContextoAcoes &ctx) : m_ctx(ctx) {}

    void bbEnvEventoClick(const PedidoManifestacao &pedido, LogDaAba &log);

    // The captions of "Evento", in index order.
    static QStringList Eventos();

private:
    void enviar(const PedidoManifestacao &pedido, const QString &cnpj, LogDaAba &log);

    ContextoAcoes &m_ctx;
};
