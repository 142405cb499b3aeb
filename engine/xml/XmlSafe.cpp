/*
 * Puts a Qt interface over XmlSafeCore: bytes go in as a QByteArray, and the core's std::string
 * message comes back as a QString. That message is relayed only on failure, so after a success the
 * caller's string keeps whatever it held before.
 */
#include "LibXmlHandles_p.h"
#include "XmlSafeCore_p.h"

namespace {
void relay(const std::string &message, QString *error) {
    if (error)
        *error = QString::fromStdString(message);
}
} // namespace

namespace XmlSafe {
const QString &doctypeRefused() {
    static const QString message = QString::fromUtf8(XmlSafeCore::kDoctypeRefused);
    return message;
}

XmlDocPtr parse(const QByteArray &text, QString *error, bool substituteEntities) {
    std::string message;
    XmlDocPtr doc = XmlSafeCore::parse(text.constData(), std::size_t(text.size()), &message,
                                       substituteEntities);
    if (!doc)
        relay(message, error);
    return doc;
}

bool validateWhileParsing(const QByteArray &text, xmlSchemaValidCtxt *validator, QString *error) {
    std::string message;
    // True speaks for well-formedness alone: schema violations go to the error handler set on the
    // validator.
    const bool wellFormed = XmlSafeCore::validateWhileParsing(
        text.constData(), std::size_t(text.size()), validator, &message);
    if (!wellFormed)
        relay(message, error);
    return wellFormed;
}

XmlDocPtr parseWithoutDtd(const QByteArray &text, QString *error) {
    XmlDocPtr doc = parse(text, error);
    // Recognised by comparing the relayed text, so a null error leaves just the null document.
    if (!doc && error && *error == doctypeRefused())
        *error = QStringLiteral("documento com DTD recusado");
    return doc;
}
} // namespace XmlSafe
