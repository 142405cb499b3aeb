/*
 * Wraps the signed event and its answer in one document, pasting both in unparsed, so each must be
 * UTF-8 without an XML declaration.
 */
#include "ProcEventoNFe.h"

namespace ProcEventoNFe {
QByteArray Gerar(const QString &versao, const QByteArray &eventoAssinado,
                 const QByteArray &infEventoRetorno) {
    const QByteArray v = versao.toUtf8();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<procEventoNFe versao=\"" +
           v + "\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + eventoAssinado +
           "<retEvento versao=\"" + v + "\">" + infEventoRetorno + "</retEvento></procEventoNFe>";
}
} // namespace ProcEventoNFe
