#pragma once
// Reading a web-service answer as the authorities send it: the content of the first of a service's
// answer elements, found as text (without regard to case, with or without a namespace prefix), so
// that an answer cut short or wrapped in an unexpected envelope still yields what it holds.
// Never throws.
#include "FxDFeException.h"

#include <QByteArray>
#include <QStringList>

// An answer whose form is not the authority's: a DTD, another envelope, another namespace, or no
// answer element. The message says what was wrong; the raw answer is not part of it.
class ERespostaRecusada : public EFxDFeException {
public:
    using EFxDFeException::EFxDFeException;
};

namespace RespostaSoap {
// The ret… element of a SOAP 1.2 answer, as its text came, once the answer proved to be what was
// asked for: no DTD anywhere, a SOAP 1.2 Envelope whose Body holds one of the service's result
// elements (names compared without regard to case) in the service's namespace, holding the
// element elementoRet in the NF-e namespace. Raises ERespostaRecusada otherwise.
QByteArray ExtrairVerificado(const QByteArray &resposta, const QString &namespaceServico,
                             const QStringList &elementos, const QString &elementoRet);

// The content between the start and end tags of the first element of the list present in
// resposta, or empty when none is present with both tags.
QByteArray Extrair(const QByteArray &resposta, const QStringList &elementos);
// Every occurrence of the element nome (without a prefix) in texto, start to end tag included, in
// document order.
QList<QByteArray> Elementos(const QByteArray &texto, const QString &nome);
} // namespace RespostaSoap
