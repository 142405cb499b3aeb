/*
 * Signs XML documents, checks them against a schema and verifies their signatures on libxml2
 * trees. Signing cleans the tree, digests the canonical content, adds a signature built from a
 * template and fills in its values from the inside out. That order is fixed, because SignedInfo
 * contains DigestValue and is itself what the key signs. Verifying goes the same way on an
 * existing signature: first the content against DigestValue, then SignedInfo against
 * SignatureValue. Signing takes hashes, key and certificate from the owning TDFeSSL, while
 * verifying uses the certificate carried in the document.
 */
#include "TDFeSSLXmlSignLibXml2.h"

#include "AssinaturaVinculada_p.h"
#include "FxDFeException.h"
#include "LibXmlSecurity_p.h"
#include "SSLDgstAlgorithm.h"
#include "TDFeSSL.h"
#include "X509Certificate.h"
#include "XmlDSig.h"
#include "XmlDeclaration.h"
#include "XmlSchemaValidator.h"

#include <QFile>
#include <algorithm>

namespace LX = LibXmlSecurity;

namespace {
const QString CRLF = QStringLiteral("\r\n");

QString erroInterpretacao(const QString &detalhe) {
    return QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"") +
           (detalhe.isEmpty() ? QString() : CRLF + detalhe);
}

// Turns a null search result into an error naming the element, so callers can use the returned
// node directly.
xmlNode *exigir(xmlNode *node, const char *nome) {
    if (!node)
        throw EFxDFeException(QStringLiteral("Node ") + QLatin1String(nome) +
                              QStringLiteral(" não encontrado"));
    return node;
}

// Every earlier signature of the element goes, however many there were: among the signed element's
// siblings, in the element that receives the new one, and directly below the root.
void removerAssinaturasExistentes(xmlNode *root, xmlNode *assinado, xmlNode *raizDoc) {
    // The three parents may be the same node; a repeated pass then simply finds nothing left. The
    // parent may also be null, which the loop below allows for.
    for (xmlNode *pai : {assinado->parent, raizDoc, root}) {
        for (xmlNode *n = pai ? pai->children : nullptr; n;) {
            // The next sibling is read before the node is freed, since its links are gone
            // afterwards.
            xmlNode *seguinte = n->next;
            if (LX::isDSig(n, "Signature")) {
                // xmlFreeNode does not detach the node, so without the unlink its parent and
                // siblings would keep pointers to freed memory.
                xmlUnlinkNode(n);
                xmlFreeNode(n);
            }
            n = seguinte;
        }
    }
}

QString semBrancos(QString text) {
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// The same choice as AlgoritmoDoDgst, in Qt's type, which XmlReferencia::digest takes.
QCryptographicHash::Algorithm hashDoDgst(TSSLDgst dgst) {
    switch (dgst) {
    case dgstSHA256:
        return QCryptographicHash::Sha256;
    case dgstSHA512:
        return QCryptographicHash::Sha512;
    case dgstSHA1:
        break;
    }
    return QCryptographicHash::Sha1;
}

// The digest named by SignatureMethod: the fragment after the XML-DSig or "xmldsig-more" prefix.
TSSLDgst dgstDaAssinatura(const QString &algoritmo) {
    if (algoritmo.isEmpty())
        throw EFxDFeException(
            QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
    const qsizetype hash = algoritmo.lastIndexOf(QLatin1Char('#'));
    // The prefix keeps its "#": a value ending in "xmldsig-more#rsa-sha256" gives the name
    // "rsa-sha256" and everything before it as prefix. Prefix and name are tested separately, so
    // each known name is accepted under either prefix, and a name such as rsa-sha384 is refused.
    const QString nome = hash < 0 ? algoritmo : algoritmo.mid(hash + 1);
    const QString prefixo = hash < 0 ? QString() : algoritmo.left(hash + 1);
    const bool prefixoConhecido =
        prefixo == QLatin1String(XmlDSig::Namespace) ||
        prefixo == QLatin1String("http://www.w3.org/2001/04/xmldsig-more#");
    if (prefixoConhecido && nome == QLatin1String("rsa-sha1"))
        return dgstSHA1;
    if (prefixoConhecido && nome == QLatin1String("rsa-sha256"))
        return dgstSHA256;
    if (prefixoConhecido && nome == QLatin1String("rsa-sha512"))
        return dgstSHA512;
    throw EFxDFeException(QStringLiteral("Digest Algorithm, \"") + nome +
                          QStringLiteral("\" não suportado"));
}

} // namespace

QByteArray TDFeSSLXmlSignLibXml2::Assinar(const QByteArray &conteudoXML, const QString &docElement,
                                          const QString &infElement) {
    LX::initialise();
    // The parser decodes whatever encoding the text declares (or its byte-order mark); the signed
    // text is UTF-8 whatever came in.
    QString detalhe;
    const XmlDocPtr doc = XmlSafe::parse(conteudoXML, &detalhe, true);
    if (!doc)
        throw EFxDFeException(erroInterpretacao(detalhe));
    // An encoding recorded by the parser also counts as a declaration, so such a document is
    // written out with one.
    const bool tinhaDeclaracao = !XmlDeclaration::find(conteudoXML).isEmpty() || doc->encoding;
    xmlNode *root = xmlDocGetRootElement(doc.get());

    // The first match in document order is signed, so a repeated element name leaves the later
    // ones unsigned.
    xmlNode *assinado = LX::findElement(root, infElement);
    if (!assinado)
        throw EFxDFeException(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
    xmlNode *raizDoc = LX::findElement(root, docElement);
    if (!raizDoc)
        throw EFxDFeException(QStringLiteral("Nenhum elemento encontrado"));
    // The reference is the signed element's own Id as parsed, whatever quoting or blanks the text
    // used around it; none means the whole document is signed.
    const QString uri = LX::attribute(assinado, "Id");
    // Both clean-ups must come before the digest, because they change the content it covers.
    removerAssinaturasExistentes(root, assinado, raizDoc);
    LX::dropLineFeedsFromText(doc->children);

    const bool exclusiva = FpDFeSSL.SSLC14NMode() == cmExcC14N_1_0;
    const TSSLDgst dgst = FpDFeSSL.SSLDgst();
    // The new signature is not in the tree yet. When the whole document is signed, the digest
    // therefore covers it without its signature.
    const QByteArray canonico =
        LX::canonicalize(doc.get(), uri.isEmpty() ? nullptr : assinado, nullptr, exclusiva);

    QString erroModelo;
    const XmlDocPtr modelo = XmlSafe::parse(
        XmlDSig::SignatureTemplate(dgst, FpDFeSSL.SSLC14NMode(), uri).toUtf8(), &erroModelo);
    if (!modelo)
        throw EFxDFeException(QStringLiteral("Erro ao selecionar os elementos do XML.") + CRLF +
                              erroModelo);
    // The template's tree is freed with modelo, so its root is copied into doc; once xmlAddChild
    // has attached the copy, doc owns it.
    xmlNode *assinatura = xmlDocCopyNode(xmlDocGetRootElement(modelo.get()), doc.get(), 1);
    if (!assinatura || !xmlAddChild(raizDoc, assinatura))
        throw EFxDFeException(QStringLiteral("Erro ao selecionar os elementos do XML."));

    xmlNode *digestValue = exigir(LX::findDSig(assinatura, "DigestValue"), "DigestValue");
    // A plain digest, which needs no certificate; the certificate's key is first used for
    // SignatureValue below.
    LX::setText(digestValue, FpDFeSSL.CalcHash(canonico, dgst, outBase64, false));

    xmlNode *signedInfo = exigir(LX::findDSig(assinatura, "SignedInfo"), "SignedInfo");
    // SignedInfo is canonicalised after DigestValue is filled and in its final place in the tree.
    // Inclusive canonicalisation also writes the namespaces inherited from the ancestors, so the
    // detached template could give other bytes than a verifier computes.
    const QByteArray signedInfoCanonico =
        LX::canonicalize(doc.get(), signedInfo, nullptr, exclusiva);
    xmlNode *signatureValue = exigir(LX::findDSig(assinatura, "SignatureValue"), "SignatureValue");
    LX::setText(signatureValue, FpDFeSSL.CalcHash(signedInfoCanonico, dgst, outBase64, true));

    xmlNode *certificado = exigir(LX::findDSig(assinatura, "X509Certificate"), "X509Certificate");
    // The signature just made has normally loaded the certificate, and then this does nothing.
    // X509Certificate lies outside SignedInfo, so filling it last does not change what was signed.
    FpDFeSSL.CarregarCertificadoSeNecessario();
    LX::setText(certificado, FpDFeSSL.DadosCertificado().DER64base.toLatin1());

    QByteArray assinadoTexto = LX::serialize(doc.get(), tinhaDeclaracao);
    // One pass: QByteArray::replace searches the whole text again for each line break it drops.
    assinadoTexto.erase(std::remove_if(assinadoTexto.begin(), assinadoTexto.end(),
                                       [](char c) { return c == '\r' || c == '\n'; }),
                        assinadoTexto.end());
    return assinadoTexto;
}

bool TDFeSSLXmlSignLibXml2::Validar(const QByteArray &conteudoXML, const QString &arqSchema,
                                    QString &msgErro) {
    LX::initialise();
    msgErro.clear();
    // A missing schema is a set-up error and raises; faults of the document itself come back as
    // false with msgErro.
    if (arqSchema.isEmpty())
        throw EFxDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFile::exists(arqSchema))
        throw EFxDFeException(QStringLiteral("Arquivo ") + CRLF + arqSchema + CRLF +
                              QStringLiteral("Não encontrado"));
    const XmlSchemaValidator::Verdict veredito = XmlSchemaValidator::check(conteudoXML, arqSchema);
    // A text that is not even XML is reported as the signature step reports it.
    if (!veredito.wellFormed) {
        msgErro = erroInterpretacao(veredito.parseError);
        return false;
    }
    if (veredito.errors.isEmpty())
        return true;
    // Only the last of the collected errors reaches the caller.
    msgErro = veredito.errors.last();
    return false;
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const QByteArray &conteudoXML, QString &msgErro) {
    LX::initialise();
    msgErro.clear();
    QString detalhe;
    const XmlDocPtr doc = XmlSafe::parse(conteudoXML, &detalhe, true);
    if (!doc) {
        msgErro = erroInterpretacao(detalhe);
        return false;
    }
    AssinaturaVinculada vinculo;
    if (!vincularAssinatura(doc.get(), vinculo, msgErro))
        return false;
    // These pointers lead into doc's tree and own nothing, so they are valid only while doc lives.
    xmlNode *assinatura = vinculo.assinatura;
    xmlNode *signedInfo = vinculo.signedInfo;
    xmlNode *reference = vinculo.reference;
    xmlNode *alvo = vinculo.assinado;
    const TSSLDgst dgstAssinatura =
        dgstDaAssinatura(LX::attribute(LX::findDSig(signedInfo, "SignatureMethod"), "Algorithm"));
    bool exclusivaSignedInfo = false;
    bool comentariosSignedInfo = false;
    // The two flags describe how SignedInfo is canonicalised and are used for it further down; the
    // signed content goes by its own Reference, passed to digest.
    if (!XmlReferencia::canonicalizacao(
            LX::attribute(LX::findDSig(signedInfo, "CanonicalizationMethod"), "Algorithm"),
            exclusivaSignedInfo, comentariosSignedInfo)) {
        msgErro = QStringLiteral("CanonicalizationMethod não suportado");
        return false;
    }

    const QString calculado = QString::fromLatin1(XmlReferencia::digest(
        doc.get(), reference, alvo, assinatura, hashDoDgst(dgstAssinatura), msgErro));
    // An empty result means no digest could be computed; digest was given msgErro for the reason.
    if (calculado.isEmpty())
        return false;
    // Base64 in a document may be wrapped or indented, and the computed value has no blanks, so
    // "ab cd" has to become "abcd" before the comparison.
    const QString informado = semBrancos(LX::text(LX::findDSig(reference, "DigestValue")));
    // This ties the content to SignedInfo, and the signature check at the end ties SignedInfo to
    // the certificate. Neither is enough alone: altered content would leave SignatureValue
    // matching.
    if (calculado != informado) {
        msgErro = QStringLiteral(
                      "DigestValue não confere: o conteúdo assinado foi alterado (calculado ") +
                  calculado + QStringLiteral(", informado ") + informado + QStringLiteral(")");
        return false;
    }

    X509Certificate certificado;
    // A certificate that cannot be decoded is a fault of the document, so the exception becomes a
    // false result.
    try {
        certificado = X509Certificate::fromDer(QByteArray::fromBase64(
            semBrancos(LX::text(LX::findDSig(assinatura, "X509Certificate"))).toLatin1()));
    } catch (const Exception &) {
        msgErro = QStringLiteral("Certificado da assinatura (X509Certificate) ausente ou inválido");
        return false;
    }
    // The bytes must be the ones the signer canonicalised, so the mode and comment handling named
    // in the document apply here, not the SSLC14NMode setting.
    const QByteArray signedInfoCanonico = LX::canonicalize(
        doc.get(), signedInfo, nullptr, exclusivaSignedInfo, comentariosSignedInfo);
    const QByteArray valor = QByteArray::fromBase64(
        semBrancos(LX::text(LX::findDSig(assinatura, "SignatureValue"))).toLatin1());
    if (!certificado.verifySignature(signedInfoCanonico, valor, AlgoritmoDoDgst(dgstAssinatura))) {
        msgErro = QStringLiteral(
            "SignatureValue não confere: a assinatura não corresponde ao certificado");
        return false;
    }
    return true;
}
