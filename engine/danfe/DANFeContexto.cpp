/*
 * Gathers the values shared by the blocks of one print. The document and settings are held by
 * reference and must outlive it.
 */
#include "DANFeContexto.h"

#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

// A positive argument wins, then a positive AltLinhaComun, then 30, so the row height is positive.
DANFeContexto::DANFeContexto(const TNFe &nfe_, const TFxNFeDANFeRL &config_,
                             const QString &quebraLinha_, bool pdf, double esquerda_,
                             double largura_, double alturaLinha_)
    : nfe(nfe_), config(config_), quebraLinha(quebraLinha_), estilo(config_.Fonte),
      status(nfe_, config_.NFeCancelada, config_.ProtocoloNFe), textoItem(config_, quebraLinha_),
      correcaoPDF(pdf ? 10 : 0), esquerda(esquerda_), largura(largura_),
      alturaLinha(alturaLinha_ > 0            ? alturaLinha_
                  : config_.AltLinhaComun > 0 ? config_.AltLinhaComun
                                              : 30) {}
