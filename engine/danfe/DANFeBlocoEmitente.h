#pragma once
// The issuer box of the DANFE header: logo, name and address in the standard arrangement, with the
// logo above the name (LogoEmCima), filling the box (ExpandeLogoMarca) or at an explicit size.
// Throws nothing.
#include <QString>

class DANFeContexto;
class DANFeDesenho;

class DANFeBlocoEmitente {
public:
    static void Montar(DANFeDesenho &desenho, const DANFeContexto &ctx);
    // The issuer name as printed: trade name with ImprimeNomeFantasia when there is one.
    static QString Nome(const DANFeContexto &ctx);
    // The address lines: street, phone, Site and Email (those two only when set).
    static QString Endereco(const DANFeContexto &ctx, const QString &separador);
};
