#pragma once
// The authority's own signature on an answer element that carries one (an authorisation protocol,
// a registered event's answer): such an element is taken only when its signature verifies. Never
// throws.
#include <QByteArray>
#include <QString>

class TDFeSSL;

namespace AssinaturaAutoridade {
// Empty when elemento (the element's text as it came, start to end tag) carries no Signature or
// one that verifies; otherwise why it does not.
QString Erro(TDFeSSL &ssl, const QByteArray &elemento);
} // namespace AssinaturaAutoridade
