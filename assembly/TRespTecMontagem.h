#pragma once
// The technical responsible written into every document built (infRespTec): the identification of
// the software house that maintains this installation. A setting of the installation; the defaults
// are this software's own. Plain data.
#include <QString>

struct TRespTecMontagem {
    QString CNPJ = QStringLiteral("27182818000129");
    QString xContato = QStringLiteral("SUPORTE TREVIX");
    QString email = QStringLiteral("suporte@trevix.example");
    QString fone = QStringLiteral("1132514000");
};
