#pragma once
// Reading a web-service answer as the authorities send it: the content of the first of a service's
// answer elements, found as text (without regard to case, with or without a namespace prefix), so
// that an answer cut short or wrapped in an unexpected envelope still yields what it holds.
// Never throws.
#include <QByteArray>
#include <QStringList>

namespace RespostaSoap {
// The content between the start and end tags of the first element of the list present in
// resposta, or empty when none is present with both tags.
QByteArray Extrair(const QByteArray &resposta, const QStringList &elementos);
// Every occurrence of the element nome (without a prefix) in texto, start to end tag included, in
// document order.
QList<QByteArray> Elementos(const QByteArray &texto, const QString &nome);
} // namespace RespostaSoap
