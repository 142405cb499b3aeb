#include "FxDFeException.h"
#include "XmlDSigUris.h"
#include "XmlReferencia_p.h"

#include <libxml/c14n.h>
#include <vector>

namespace {
struct OutputBufferDeleter {
    void operator()(xmlOutputBuffer *p) const { xmlOutputBufferClose(p); }
};
using OutputBufferPtr = std::unique_ptr<xmlOutputBuffer, OutputBufferDeleter>;

const xmlChar *xml(const char *text) {
    return reinterpret_cast<const xmlChar *>(text);
}

QString atributo(const xmlNode *node, const char *name) {
    if (!node)
        return QString();
    XmlCharPtr value(xmlGetNoNsProp(node, xml(name)));
    return value ? QString::fromUtf8(reinterpret_cast<const char *>(value.get())) : QString();
}

struct Selection {
    xmlNode *apex;     // null: the whole document
    xmlNode *excluded; // null: nothing left out
    // The canonicaliser asks in document order, so most questions are about a child of the
    // element asked about last: its answer is kept.
    const xmlNode *lastParent = nullptr;
    int lastParentVisible = 0;
};

bool inside(const xmlNode *node, const xmlNode *ancestor) {
    for (; node; node = node->parent)
        if (node == ancestor)
            return true;
    return false;
}

int visible(const Selection &selection, const xmlNode *owner) {
    if (selection.excluded && inside(owner, selection.excluded))
        return 0;
    return !selection.apex || inside(owner, selection.apex) ? 1 : 0;
}

// Tells libxml2's canonicaliser which nodes belong to the selected node-set. Namespace nodes carry
// no parent of their own, so their element (handed over as parent) decides for them. A node that is
// neither the apex nor the excluded node is in the set exactly when its parent is.
int isVisible(void *userData, xmlNode *node, xmlNode *parent) {
    auto *selection = static_cast<Selection *>(userData);
    const xmlNode *owner = (!node || node->type == XML_NAMESPACE_DECL) ? parent : node;
    if (!owner || owner == selection->apex || owner == selection->excluded || !owner->parent)
        return visible(*selection, owner);
    if (owner->parent != selection->lastParent) {
        selection->lastParent = owner->parent;
        selection->lastParentVisible = visible(*selection, owner->parent);
    }
    return selection->lastParentVisible;
}

// While a subtree is canonicalised, everything beside the path from it up to the root element is
// taken out of the tree: the canonicaliser still walks every node of the document, visible or not,
// and the signature's SignedInfo is a few hundred bytes next to a signed element of hundreds of
// kilobytes. The form of a subtree depends on nothing beside that path (only on its ancestors' own
// namespaces and attributes), so the result is the same. The links are put back as they were, node
// for node: the canonicaliser changes nothing in the tree meanwhile.
class SoOCaminho {
public:
    explicit SoOCaminho(xmlNode *apex) {
        for (xmlNode *n = apex; n && n->parent && n->parent->type == XML_ELEMENT_NODE;
             n = n->parent) {
            m_elos.push_back({n, n->parent->children, n->parent->last, n->prev, n->next});
            n->parent->children = n->parent->last = n;
            n->prev = n->next = nullptr;
        }
    }
    ~SoOCaminho() {
        for (auto elo = m_elos.rbegin(); elo != m_elos.rend(); ++elo) {
            elo->no->parent->children = elo->primeiro;
            elo->no->parent->last = elo->ultimo;
            elo->no->prev = elo->anterior;
            elo->no->next = elo->seguinte;
        }
    }
    SoOCaminho(const SoOCaminho &) = delete;
    SoOCaminho &operator=(const SoOCaminho &) = delete;

private:
    struct Elo {
        xmlNode *no, *primeiro, *ultimo, *anterior, *seguinte;
    };
    std::vector<Elo> m_elos;
};

bool algoritmoDoDigest(const QString &uri, QCryptographicHash::Algorithm &algoritmo) {
    if (uri == QLatin1String(XmlDSig::DigestSHA1))
        algoritmo = QCryptographicHash::Sha1;
    else if (uri == QLatin1String(XmlDSig::DigestSHA256))
        algoritmo = QCryptographicHash::Sha256;
    else if (uri == QLatin1String(XmlDSig::DigestSHA512))
        algoritmo = QCryptographicHash::Sha512;
    else
        return false;
    return true;
}
} // namespace

namespace XmlReferencia {
QByteArray canonicalize(xmlDoc *doc, xmlNode *node, xmlNode *excluded, bool exclusive,
                        bool withComments) {
    QByteArray canonico;
    if (!exclusive && canonicalizeSimples(node, excluded, canonico))
        return canonico;
    return canonicalizeLibxml2(doc, node, excluded, exclusive, withComments);
}

QByteArray canonicalizeLibxml2(xmlDoc *doc, xmlNode *node, xmlNode *excluded, bool exclusive,
                               bool withComments) {
    OutputBufferPtr output(xmlAllocOutputBuffer(nullptr));
    Selection selection{node, excluded};
    const int mode = exclusive ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0;
    const SoOCaminho caminho(node);
    if (!output || xmlC14NExecute(doc, isVisible, &selection, mode, nullptr, withComments ? 1 : 0,
                                  output.get()) < 0)
        throw EFxDFeException(QStringLiteral("Erro ao aplicar transformação C14N"));
    return QByteArray(reinterpret_cast<const char *>(xmlOutputBufferGetContent(output.get())),
                      qsizetype(xmlOutputBufferGetSize(output.get())));
}

bool canonicalizacao(const QString &uri, bool &exclusiva, bool &comentarios) {
    exclusiva = uri == QLatin1String(XmlDSig::ExcC14N) ||
                uri == QLatin1String(XmlDSig::ExcC14NWithComments);
    comentarios = uri == QLatin1String(XmlDSig::C14NWithComments) ||
                  uri == QLatin1String(XmlDSig::ExcC14NWithComments);
    return exclusiva || comentarios || uri == QLatin1String(XmlDSig::C14N);
}

QByteArray digest(xmlDoc *doc, xmlNode *reference, xmlNode *alvo, xmlNode *assinatura,
                  QCryptographicHash::Algorithm padrao, QString &erro) {
    bool exclusiva = false;
    bool comentarios = false;
    bool envelopada = false;
    xmlNode *transforms = findDSig(reference, "Transforms");
    for (xmlNode *t = transforms ? transforms->children : nullptr; t; t = t->next) {
        if (!isDSig(t, "Transform"))
            continue;
        const QString algoritmo = atributo(t, "Algorithm");
        if (algoritmo == QLatin1String(XmlDSig::EnvelopedSignature)) {
            envelopada = true;
        } else if (!canonicalizacao(algoritmo, exclusiva, comentarios)) {
            erro = QStringLiteral("Transformação não suportada: ") + algoritmo;
            return {};
        }
    }
    QCryptographicHash::Algorithm algoritmo = padrao;
    const QString digestMethod = atributo(findDSig(reference, "DigestMethod"), "Algorithm");
    if (!digestMethod.isEmpty() && !algoritmoDoDigest(digestMethod, algoritmo)) {
        erro = QStringLiteral("DigestMethod não suportado: ") + digestMethod;
        return {};
    }
    const QByteArray canonico =
        canonicalize(doc, alvo, envelopada ? assinatura : nullptr, exclusiva, comentarios);
    return QCryptographicHash::hash(canonico, algoritmo).toBase64();
}

bool isDSig(const xmlNode *node, const char *name) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, xml(name)) &&
           node->ns && xmlStrEqual(node->ns->href, xml(XmlDSig::Namespace));
}

xmlNode *findDSig(xmlNode *from, const char *name) {
    return firstElement(from, [&](xmlNode *n) { return isDSig(n, name); });
}
} // namespace XmlReferencia
