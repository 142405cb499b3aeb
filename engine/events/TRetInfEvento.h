#pragma once
// The authority's answer to one event (retEvento/infEvento); XML holds the processed event
// (procEventoNFe) once the event is registered.
#include "EnumsIde.h"
#include "TDateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TRetInfEvento {
public:
    QString Id;
    TFxTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chNFe;
    QString tpEvento;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    int cOrgaoAutor = 0;
    TDateTime dhRegEvento = 0;
    QString nProt;
    QStringList chNFePend;
    QByteArray XML;
    QString NomeArquivo;
    // The answer element as received (used to build the processed event).
    QByteArray XMLRetorno;
    // The whole retEvento as received, the authority's signature included when it carries one.
    QByteArray XMLElementoRetorno;
    // tpAmb as the answer wrote it.
    QString tpAmbTexto;
};
