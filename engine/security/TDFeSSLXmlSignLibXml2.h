#pragma once
// Signature back end xsLibXml2: enveloped XML-DSig signatures with Canonical XML 1.0 (or its
// exclusive form, setting SSLC14NMode) and RSA over SHA-1/SHA-256/SHA-512 (setting SSLDgst), their
// check, and XSD validation, all over libxml2. The private key work goes through the owner's crypto
// back end. Throws EFxDFeException with the operator's texts; Validar reports a document's faults
// by its result.
#include "TDFeSSLXmlSignClass.h"

class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignLibXml2(TDFeSSL &dfeSSL) : TDFeSSLXmlSignClass(dfeSSL, xsLibXml2) {}

    // Signs the element infElement, appending the Signature as last child of docElement; returns
    // the signed text on one line, with a UTF-8 declaration when the input had a declaration.
    QByteArray Assinar(const QByteArray &conteudoXML, const QString &docElement,
                       const QString &infElement) override;
    // False with libxml2's last message when the document breaks the schema (or is not
    // well-formed).
    bool Validar(const QByteArray &conteudoXML, const QString &arqSchema,
                 QString &msgErro) override;
    // Recomputes the digest of the referenced element and checks SignatureValue with the public key
    // of the certificate inside the signature. Only the document's own enveloped signature over the
    // element a reader takes the content from counts (see AssinaturaVinculada_p.h): a document
    // with a second signed element or a signature elsewhere is invalid. This proves integrity, not
    // trust: the chain is not checked here.
    bool VerificarAssinatura(const QByteArray &conteudoXML, QString &msgErro) override;
};
