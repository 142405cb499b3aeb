#pragma once
// A lookup list's highlight rule: rows whose field fCampo reads fCondicaoCampo are drawn in
// fCorDeDestaque. A plain value.
#include <QColor>
#include <QString>

struct TLookupDestaque {
    QString fCampo;
    QString fCondicaoCampo;
    QColor fCorDeDestaque;
};
