#pragma once
// What the "NF" tab's filter controls hold when the invoice list is selected.
// Code texts are kept as typed: a text that is not a whole number greater than 0 is ignored.
#include <QDate>
#include <QString>

struct FiltroListaNF {
    bool QualquerData = true;
    QDate De;
    QDate Ate;
    bool NaoEnviado = true;
    bool Rejeitado = true;
    bool Autorizado = false;
    bool Cancelado = false;
    bool Inutilizado = false;
    bool Denegado = false;
    QString CarCod;
    QString NFiscal;
    QString ParCod;
    QString RcaCod;
    QString UF;
    QString TcCod;
};
