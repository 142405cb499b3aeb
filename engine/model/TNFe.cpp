#include "TNFe.h"

TNFe::TNFe() {
    // Both parties are Brazilian unless the caller says otherwise.
    Emit.enderEmit.cPais = 1058;
    Emit.enderEmit.xPais = QStringLiteral("BRASIL");
    Dest.EnderDest.cPais = 1058;
    Dest.EnderDest.xPais = QStringLiteral("BRASIL");
}
