#pragma once
// The SOAP 1.2 envelope of the NF-e 4.00 web services: one line, no header, the data message inside
// nfeDadosMsg (or nfeDadosMsgZip for a compressed batch) in the service's namespace. Never throws.
#include <QByteArray>
#include <QString>

namespace EnvelopeSoap {
inline constexpr char NamespaceSoap12[] = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr char ContentType[] = "application/soap+xml; charset=utf-8";

// dadosMsg goes in as XML, unescaped. A message that carries a signature is sent without the XML
// declaration; any other gets the UTF-8 declaration in front.
QByteArray Montar(const QByteArray &dadosMsg, const QString &namespaceServico,
                  bool compactado = false);
} // namespace EnvelopeSoap
