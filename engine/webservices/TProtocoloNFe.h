#pragma once
// One authorisation protocol (protNFe) as an authority answered it: its fields and its XML text
// exactly as received. Plain data; Ler never throws (absent fields stay empty or 0).
#include "EnumsIde.h"
#include "TDateTime.h"
#include "TFxXmlNode.h"

#include <QByteArray>
#include <QString>

struct TProtocoloNFe {
    QString Id;
    TFxTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    QString chNFe;
    TDateTime dhRecbto = 0;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    QByteArray XML;

    // Fields from a protNFe element; xml is its text as it came.
    static TProtocoloNFe Ler(const TFxXmlNode &protNFe, const QByteArray &xml);
    // cStat 100 or 150.
    bool Autorizado() const { return cStat == 100 || cStat == 150; }
};
