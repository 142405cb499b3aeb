/*
 * Picks the one Signature that counts in a parsed document and ties it to the element it covers,
 * refusing ambiguous structures. vincularAssinatura chooses the path by the root's name: an NFe,
 * bare or wrapped, goes to vincularNFe, and any other root to vincularOutro. Both store the
 * Signature first, since lerReferencia starts from it, then compare the Reference's URI with the
 * covered element. Where an Id is referenced, its uniqueness is checked last. The node pointers
 * belong to the document and are valid only while it lives; after a failure the result may be
 * partly filled.
 */
#include "AssinaturaVinculada_p.h"
#include "LibXmlSecurity_p.h"

#include <vector>

namespace LX = LibXmlSecurity;

namespace {
// Compares the local name only, so the element's namespace plays no part in the match.
bool named(const xmlNode *n, const char *localName) {
    return n && n->type == XML_ELEMENT_NODE &&
           xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>(localName));
}

// Looks at direct children only, so a namesake deeper in the tree is not counted. A null parent
// gives an empty list.
std::vector<xmlNode *> filhos(xmlNode *pai, const char *localName) {
    std::vector<xmlNode *> encontrados;
    for (xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (named(n, localName))
            encontrados.push_back(n);
    return encontrados;
}

// Works like filhos, but leaves the match to LX::isDSig.
std::vector<xmlNode *> filhosDSig(xmlNode *pai, const char *localName) {
    std::vector<xmlNode *> encontrados;
    for (xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (LX::isDSig(n, localName))
            encontrados.push_back(n);
    return encontrados;
}

// Returns false so that a caller can set the reason and leave in one statement.
bool falha(QString &erro, const QString &texto) {
    erro = texto;
    return false;
}

// SignedInfo and its one Reference, both direct children as the signature syntax places them.
bool lerReferencia(AssinaturaVinculada &v, QString &erro) {
    const std::vector<xmlNode *> signedInfo = filhosDSig(v.assinatura, "SignedInfo");
    if (signedInfo.size() != 1)
        return falha(erro, QStringLiteral("Assinatura (Signature) sem SignedInfo único"));
    v.signedInfo = signedInfo.front();
    const std::vector<xmlNode *> references = filhosDSig(v.signedInfo, "Reference");
    // With several references it would be open which element the signature stands for, so none or
    // more than one is refused.
    if (references.size() != 1)
        return falha(erro,
                     QStringLiteral("A assinatura deve ter exatamente uma referência (Reference)"));
    v.reference = references.front();
    return true;
}

// Counts from the root, not from the signed element, because a second element with the same Id
// anywhere would make the reference ambiguous.
bool idUnico(xmlNode *root, const QString &id, QString &erro) {
    if (LX::countById(root, id) != 1)
        return falha(erro, QStringLiteral("Id \"%1\" repetido no documento").arg(id));
    return true;
}

// nfe is where infNFe and Signature are looked for; root is the wider scope for the Id count. They
// are the same node for a bare NFe.
bool vincularNFe(xmlNode *root, xmlNode *nfe, AssinaturaVinculada &v, QString &erro) {
    const std::vector<xmlNode *> infNFe = filhos(nfe, "infNFe");
    if (infNFe.size() != 1)
        return falha(erro, QStringLiteral("A NFe deve conter exatamente um infNFe (encontrados %1)")
                               .arg(infNFe.size()));
    const std::vector<xmlNode *> assinaturas = filhosDSig(nfe, "Signature");
    if (assinaturas.empty())
        return falha(erro, QStringLiteral("Assinatura (Signature) não encontrada no XML"));
    if (assinaturas.size() > 1)
        return falha(erro,
                     QStringLiteral("A NFe deve conter exatamente uma assinatura (Signature)"));
    v.assinatura = assinaturas.front();
    if (!lerReferencia(v, erro))
        return false;
    const QString id = LX::attribute(infNFe.front(), "Id");
    const QString uri = LX::attribute(v.reference, "URI");
    // An Id of "NFe123" needs the URI "#NFe123". The empty Id is refused separately, since a URI
    // of "#" would otherwise match it.
    if (id.isEmpty() || uri != QLatin1Char('#') + id)
        return falha(erro,
                     QStringLiteral("A assinatura não referencia o infNFe da NFe (URI \"%1\", "
                                    "Id \"%2\")")
                         .arg(uri, id));
    v.assinado = infNFe.front();
    return idUnico(root, id, erro);
}

bool vincularOutro(xmlNode *root, AssinaturaVinculada &v, QString &erro) {
    v.assinatura = LX::findDSig(root, "Signature");
    if (!v.assinatura)
        return falha(erro, QStringLiteral("Assinatura (Signature) não encontrada no XML"));
    xmlNode *pai = v.assinatura->parent;
    // The count includes the Signature just found, so 1 means it has no sibling signature.
    if (filhosDSig(pai, "Signature").size() != 1)
        return falha(erro, QStringLiteral("O elemento assinado deve conter uma única assinatura"));
    if (!lerReferencia(v, erro))
        return false;
    const QString uri = LX::attribute(v.reference, "URI");
    if (uri.isEmpty()) {
        // An empty URI covers the whole document, so the Signature must be a direct child of the
        // root.
        if (pai != root)
            return falha(erro, QStringLiteral("Assinatura do documento inteiro fora da raiz"));
        // Null is a valid result here, so callers must test the return value and not this pointer.
        v.assinado = nullptr;
        return true;
    }
    // Only references inside the same document are accepted; a URI without the leading '#' is
    // refused.
    if (!uri.startsWith(QLatin1Char('#')))
        return falha(
            erro, QStringLiteral("Elemento referenciado pela assinatura não encontrado: ") + uri);
    const QString id = uri.mid(1);
    v.assinado = LX::findById(root, id);
    if (!v.assinado)
        return falha(
            erro, QStringLiteral("Elemento referenciado pela assinatura não encontrado: ") + uri);
    // The Signature and the element it references must share a parent; one that points elsewhere
    // in the tree is refused even if that Id exists.
    if (v.assinado->parent != pai)
        return falha(erro,
                     QStringLiteral("A assinatura não é a do elemento que referencia: ") + uri);
    return idUnico(root, id, erro);
}
} // namespace

bool vincularAssinatura(xmlDoc *doc, AssinaturaVinculada &vinculo, QString &erro) {
    xmlNode *root = xmlDocGetRootElement(doc);
    if (!root)
        return falha(erro, QStringLiteral("Assinatura (Signature) não encontrada no XML"));
    // In a wrapper the NFe must be a direct child and the only one, so that the content read and
    // the content signed cannot be different notes.
    if (named(root, "nfeProc") || named(root, "procNFe")) {
        const std::vector<xmlNode *> nfe = filhos(root, "NFe");
        if (nfe.size() != 1)
            return falha(erro, QStringLiteral("O nfeProc deve conter exatamente uma NFe"));
        return vincularNFe(root, nfe.front(), vinculo, erro);
    }
    if (named(root, "NFe"))
        return vincularNFe(root, root, vinculo, erro);
    return vincularOutro(root, vinculo, erro);
}
