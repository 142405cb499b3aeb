#pragma once
// The voiding request (inutNFe, layout 4.00), composed as text: the Id and the infInut body, the
// justification trimmed and escaped. Never throws; signing is the caller's.
#include "EnumsIde.h"

#include <QByteArray>
#include <QString>

class TinutNFe {
public:
    TFxTipoAmbiente tpAmb = taHomologacao;
    int cUF = 0;
    int ano = 0; // four digits or two
    QString CNPJ;
    int modelo = 55;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QString xJust;
    QString Versao = QStringLiteral("4.00");

    // "ID" + cUF + year (2) + CNPJ (or "000" + CPF for cUF 51) + model + series (3) + numbers (9).
    QString ID() const;
    // The unsigned request without declaration.
    QByteArray GerarXML() const;

private:
    bool cpfMatoGrosso() const;
};
