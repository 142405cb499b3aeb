#pragma once
// The technical-responsible token pair (Configuracoes.RespTec) the writer copies into infRespTec's
// hash. Plain data.
#include <QString>

class TRespTecConf {
public:
    int IdCSRT = 0;
    // A secret of the software house: never logged or shown.
    QString CSRT;
};
