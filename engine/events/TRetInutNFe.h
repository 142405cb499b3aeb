#pragma once
// The authority's answer to a voiding request (retInutNFe). Reading raises EFxXmlException when the
// text is not XML; absent fields read as empty or 0.
#include "EnumsIde.h"
#include "TDateTime.h"

#include <QByteArray>
#include <QString>

class TRetInutNFe {
public:
    QString versao;
    QString Id;
    TFxTipoAmbiente tpAmb = taHomologacao;
    // tpAmb as the answer wrote it.
    QString tpAmbTexto;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    int ano = 0;
    QString CNPJ; // or the CPF, whichever the answer carries
    int Modelo = 0;
    int Serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    TDateTime dhRecbto = 0;
    QString nProt;

    void LerXml(const QByteArray &texto);
};
