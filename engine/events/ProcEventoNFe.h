#pragma once
// The processed event (procEventoNFe) of a registered event: the signed event as sent and the
// authority's answer to it, under the NF-e namespace, with the UTF-8 declaration in front.
#include <QByteArray>
#include <QString>

namespace ProcEventoNFe {
// eventoAssinado: the signed evento element (its own namespace declaration, infEvento and
// Signature); infEventoRetorno: the answer's infEvento as received.
QByteArray Gerar(const QString &versao, const QByteArray &eventoAssinado,
                 const QByteArray &infEventoRetorno);
} // namespace ProcEventoNFe
