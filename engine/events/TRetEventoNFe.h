#pragma once
// The parsed answer to an event batch (retEnvEvento), or the event inside a processed event,
// batch, NFeDFe file or single event (InfEvento). LerXml never raises: a text that does not parse
// leaves every field empty.
#include "TInfEvento.h"
#include "TProcNFe.h"
#include "TRetInfEvento.h"

#include <QByteArray>
#include <QList>

class TRetEventoNFe {
public:
    qint64 idLote = 0;
    QString versao;
    TFxTipoAmbiente tpAmb = taHomologacao;
    // tpAmb as the answer wrote it; empty when the answer carries none.
    QString tpAmbTexto;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QList<TRetInfEvento> retEvento;
    TInfEvento InfEvento;
    TSignature signature;
    QByteArray XML;
    QByteArray XmlRetorno;

    // Reads text; returns false when it did not parse.
    bool LerXml(const QByteArray &texto);
};
