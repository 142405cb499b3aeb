#pragma once
// Geometry of the logo when it fills the issuer box (TFxNFeDANFeRL::ExpandeLogoMarca): a position
// and size that replace the standard ones when any of them is above 0, proportional scaling
// (Dimensionar) and stretching (Esticar). Plain data.

class TExpandeLogoMarcaConfig {
public:
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    int Largura = 0;
    bool Dimensionar = false;
    bool Esticar = true;
};
