/*
 * Derives every font from the stored settings through fonte(), which applies family, minimum size
 * and weight. Sizes passed through menor() lose a point in Courier New; captions, titles, the
 * issuer's name, the complementary text and the stub sentence skip that step.
 */
#include "DANFeEstilo.h"

#include <algorithm>

DANFeEstilo::DANFeEstilo(const TFonteDANFe &fonte) : m_fonte(fonte) {}

QString DANFeEstilo::Familia() const {
    switch (m_fonte.Nome) {
    case nfCourierNew:
        return QStringLiteral("Courier New");
    case nfArial:
        return QStringLiteral("Arial");
    // Times New Roman shares the return below the switch, which also catches a value outside the
    // enumeration.
    case nfTimesNewRoman:
        break;
    }
    return QStringLiteral("Times New Roman");
}

QFont DANFeEstilo::fonte(const QString &familia, double pontos, bool negrito) const {
    QFont f(familia);
    // Qt needs a point size above zero, so a setting of 0, or one reduced by menor(), ends at 3 at
    // the least.
    f.setPointSizeF(std::max(3.0, pontos));
    f.setBold(negrito);
    return f;
}

QFont DANFeEstilo::Legenda() const {
    return fonte(Familia(), kPontosLegenda, false);
}

QFont DANFeEstilo::Titulo() const {
    return fonte(Familia(), kPontosTitulo, true);
}

QFont DANFeEstilo::Valor() const {
    return fonte(Familia(), menor(m_fonte.TamanhoFonteDemaisCampos), m_fonte.Negrito);
}

QFont DANFeEstilo::Item() const {
    return fonte(Familia(), menor(kPontosItem), false);
}

QFont DANFeEstilo::RazaoSocial() const {
    return fonte(Familia(), m_fonte.TamanhoFonteRazaoSocial, true);
}

QFont DANFeEstilo::Endereco() const {
    // An unset size (0 or less) becomes 7, which menor() turns into 6 in Courier New.
    const int pontos = m_fonte.TamanhoFonteEndereco > 0 ? m_fonte.TamanhoFonteEndereco : 7;
    return fonte(Familia(), menor(pontos), false);
}

QFont DANFeEstilo::Complementar() const {
    return fonte(Courier() ? Familia() : QStringLiteral("Times New Roman"),
                 m_fonte.TamanhoFonteInformacoesComplementares, false);
}

QFont DANFeEstilo::Texto(double pontos, bool negrito) const {
    return fonte(Familia(), menor(pontos), negrito);
}

QFont DANFeEstilo::Canhoto(double pontos) const {
    return fonte(Familia(), pontos, false);
}
