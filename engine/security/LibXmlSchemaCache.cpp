/*
 * Compiles XSD files with libxml2 and keeps the results in a process-wide table keyed by absolute
 * path. A call to get takes the lock, returns the stored schema if the file's date and size are
 * unchanged, and otherwise compiles, stores and returns a new one. Callers share ownership of the
 * schema.
 */
#include "FxDFeException.h"
#include "LibXmlSchemaCache_p.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <libxml/xmlIO.h>
#include <mutex>

namespace {
struct Entry {
    QDateTime modified;
    qint64 size = 0;
    std::shared_ptr<xmlSchema> schema;
};

// Keeps the first message only; later errors are ignored once the target has text.
void collectFirst(void *userData, xmlError *error) {
    auto *target = static_cast<QString *>(userData);
    if (target->isEmpty() && error && error->message)
        *target = QString::fromUtf8(error->message).trimmed();
}

// Schemas import others by location: those come from the local folder only, never from the network.
class NoNetworkDuringScope {
public:
    // The loader is a global setting of libxml2, so the previous one is saved and put back even
    // when the scope is left by an exception.
    NoNetworkDuringScope() : m_previous(xmlGetExternalEntityLoader()) {
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    }
    ~NoNetworkDuringScope() { xmlSetExternalEntityLoader(m_previous); }

private:
    xmlExternalEntityLoader m_previous;
};
} // namespace

namespace LibXmlSchemaCache {
std::shared_ptr<xmlSchema> get(const QString &path) {
    static std::mutex lock;
    static QHash<QString, Entry> cache;
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    // Held through the compilation too, so simultaneous requests for one file compile it once, and
    // the swaps of the global loader made here cannot interleave.
    std::lock_guard guard(lock);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd() && found->modified == info.lastModified() &&
        found->size == info.size())
        return found->schema;

    XmlSchemaParserCtxtPtr parser(xmlSchemaNewParserCtxt(QFile::encodeName(key).constData()));
    if (!parser)
        throw EFxDFeException(
            QStringLiteral("Erro: Não foi possivel criar um contexto para o Schema"));
    QString reason;
    xmlSchemaSetParserStructuredErrors(parser.get(), collectFirst, &reason);
    XmlSchemaPtr schema;
    {
        const NoNetworkDuringScope noNetwork;
        schema.reset(xmlSchemaParse(parser.get()));
    }
    // Throwing before the insert keeps a failed file out of the table, so the next call tries it
    // again.
    if (!schema)
        throw EFxDFeException(QStringLiteral("Erro: Schema inválido") +
                              (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason));
    Entry entry{info.lastModified(), info.size(),
                std::shared_ptr<xmlSchema>(schema.release(), xmlSchemaFree)};
    // Replaces an outdated entry; callers still holding the old schema keep it alive through their
    // shared_ptr.
    cache.insert(key, entry);
    return entry.schema;
}
} // namespace LibXmlSchemaCache
