#pragma once
// The authorisation protocol kept with an authorised document, and the document's signature record.
// Plain data, never throws.
#include "EnumsIde.h"
#include "TDateTime.h"
#include "TFxAssignable.h"

#include <QString>

class TProcNFe : public TFxAssignable<TProcNFe> {
public:
    TFxTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    QString chNFe;
    TDateTime dhRecbto = 0;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Versao;
    int cMsg = 0;
    QString xMsg;
    // The texts as stored: the signed document and the protocol element.
    QString XML_NFe;
    QString XML_prot;

    template <class V> void Visit(V &v) {
        v.field("tpAmb", tpAmb);
        v.field("verAplic", verAplic);
        v.field("chNFe", chNFe);
        v.date("dhRecbto", dhRecbto);
        v.field("nProt", nProt);
        v.field("digVal", digVal);
        v.field("cStat", cStat);
        v.field("xMotivo", xMotivo);
        v.field("Versao", Versao);
        v.field("cMsg", cMsg);
        v.field("xMsg", xMsg);
        v.field("XML_NFe", XML_NFe);
        v.field("XML_prot", XML_prot);
    }
};

class TSignature : public TFxAssignable<TSignature> {
public:
    QString URI;
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;
    QString IdSignature;
    QString IdSignatureValue;
    // The Signature element as read or as signed. A signature is the signer's text: written again
    // it must be these bytes (its algorithms and layout may differ from what the fields above
    // would give).
    QString XML;

    template <class V> void Visit(V &v) {
        v.field("URI", URI);
        v.field("DigestValue", DigestValue);
        v.field("SignatureValue", SignatureValue);
        v.field("X509Certificate", X509Certificate);
        v.field("IdSignature", IdSignature);
        v.field("IdSignatureValue", IdSignatureValue);
        v.field("XML", XML);
    }
};
