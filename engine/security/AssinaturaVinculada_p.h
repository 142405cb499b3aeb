#pragma once
// Private to engine/security: which Signature of a document counts, and which element it must
// cover. A signature proves nothing about a document unless it is the document's own enveloped
// signature over the very element a reader takes the content from; anything else (a second signed
// element, a signature elsewhere, several references) is refused before any digest is computed.
#include "LibXmlHandles_p.h"

#include <QString>

struct AssinaturaVinculada {
    xmlNode *assinatura = nullptr; // the Signature element
    xmlNode *signedInfo = nullptr;
    xmlNode *reference = nullptr;
    xmlNode *assinado = nullptr; // the covered element; null: the whole document (empty URI)
};

// An NFe (bare or the one NFe of an nfeProc) must carry exactly one infNFe and exactly one
// Signature as its own child, with one Reference to "#" + that infNFe's Id. Other documents
// (events, voiding requests) take their first Signature, which must be the only one among its
// siblings and reference a sibling element (or, with an empty URI, sit below the root). In every
// case the referenced Id must occur once in the whole document. Returns false with the reason.
bool vincularAssinatura(xmlDoc *doc, AssinaturaVinculada &vinculo, QString &erro);
