#pragma once
// The detail of one event (detEvento). Storing an empty xCondUso stores the fixed conditions of use
// of the correction letter instead.
#include <QString>

class TDetEvento {
public:
    static const QString CondicaoDeUsoPadrao;

    QString xCorrecao;
    const QString &xCondUso() const { return m_xCondUso; }
    void setxCondUso(const QString &value) {
        m_xCondUso = value.isEmpty() ? CondicaoDeUsoPadrao : value;
    }
    QString nProt;
    QString xJust;
    // Cancellation by substitution.
    int cOrgaoAutor = 0;
    QString verAplic;
    QString chNFeRef;

private:
    QString m_xCondUso = CondicaoDeUsoPadrao;
};
