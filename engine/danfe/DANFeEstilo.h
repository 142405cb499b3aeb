#pragma once
// The fonts of one DANFE print, from the component's Fonte settings: captions, block titles,
// boxed values, item rows, issuer name and address, additional data and the header's own texts.
// Courier New makes most texts one point smaller, as its glyphs are wider. Value type; throws
// nothing.
#include "TFonteDANFe.h"

#include <QColor>
#include <QFont>
#include <QString>

class DANFeEstilo {
public:
    explicit DANFeEstilo(const TFonteDANFe &fonte);

    // Captions (small regular capitals) and block titles (bold).
    QFont Legenda() const;
    QFont Titulo() const;
    // Boxed values, the access key, nature of operation and protocol.
    QFont Valor() const;
    // Item rows and grid values.
    QFont Item() const;
    QFont RazaoSocial() const;
    QFont Endereco() const;
    // The additional-data texts: Times New Roman unless the DANFE is in Courier New.
    QFont Complementar() const;
    // Header, banner and stub texts at a design size in points (Courier one point smaller).
    QFont Texto(double pontos, bool negrito = false) const;
    // The stub sentence: never made smaller.
    QFont Canhoto(double pontos) const;

    bool Courier() const { return m_fonte.Nome == nfCourierNew; }
    QString Familia() const;
    // Item-row texts move up one unit in Courier New.
    double DeslocamentoItem() const { return Courier() ? -1 : 0; }

    // Light grey of shaded rows and the total box, and the darker grey of strips and banners.
    static QColor CinzaClaro() { return QColor(0xE5, 0xE5, 0xE5); }
    static QColor Cinza() { return QColor(0xD0, 0xD0, 0xD0); }

    static constexpr double kPontosLegenda = 5;
    static constexpr double kPontosTitulo = 6;
    static constexpr double kPontosItem = 6;

private:
    QFont fonte(const QString &familia, double pontos, bool negrito) const;
    double menor(double pontos) const { return Courier() ? pontos - 1 : pontos; }

    TFonteDANFe m_fonte;
};
