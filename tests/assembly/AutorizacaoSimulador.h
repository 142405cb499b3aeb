#pragma once
// The SEFAZ stand-in as the judge of a built document: one synchronous authorisation request over
// mutual TLS, answered with the code and text the document got.
#include "WebServicesTestSupport.h"

#include <QByteArray>
#include <QString>

class AutorizacaoSimulador {
public:
    struct Resposta {
        int cStat = 0;
        QString xMotivo;
    };
    // Sends one signed NF-e (as stored, XML declaration allowed) to the authority and environment
    // its ide names; the document's cStat when the batch was processed, else the batch's.
    Resposta autorizar(const QByteArray &nfeAssinada);
    SefazSimulador &simulador() { return m_sim; }

private:
    SefazSimulador m_sim;
};
