#pragma once
// The independent checks of a written document: libxml2 in-process and the xmllint program, both
// against the official schema set beside the executables.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace SchemaOracle {
QString schemaNFe();     // Schemas/NFe/nfe_v4.00.xsd
QString schemaNFeProc(); // Schemas/NFe/procNFe_v4.00.xsd
// xmllint's verdict: empty when it says the file validates, else its output.
QString xmllint(const QByteArray &xml, const QString &xsd);
} // namespace SchemaOracle
