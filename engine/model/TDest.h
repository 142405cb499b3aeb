/*
 * Describes the recipient by identity fields plus a nested address, while pick-up and delivery
 * places keep identity and address in one flat record. Tax numbers are text in all of them, which
 * keeps leading zeros.
 */
#pragma once
// The recipient (dest), the pick-up and delivery places, and the parties allowed to download the
// XML. Plain data, never throws.
#include "TEmit.h"
#include "TFxCollection.h"

class TDest : public TFxAssignable<TDest> {
public:
    // Takes either number: a CNPJ has 14 characters and a CPF 11, so the length tells them apart.
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TEnderDest EnderDest;
    // An untouched recipient already reads as inContribuinte, so set this for a recipient of
    // another kind.
    TindIEDest indIEDest = inContribuinte;
    QString IE;
    QString ISUF;
    QString IM;
    QString email;

    template <class V> void Visit(V &v) {
        v.field("CNPJCPF", CNPJCPF);
        v.field("idEstrangeiro", idEstrangeiro);
        v.field("xNome", xNome);
        v.group("EnderDest", EnderDest);
        v.field("indIEDest", indIEDest);
        v.field("IE", IE);
        v.field("ISUF", ISUF);
        v.field("IM", IM);
        v.field("email", email);
    }
};

// Pick-up (retirada) and delivery (entrega) place: the layout gives both the same fields.
class TLocal : public TFxAssignable<TLocal> {
public:
    QString CNPJCPF;
    QString xNome;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    // An int drops leading zeros: CEP 01234567 is held as 1234567, so its text form needs padding
    // back to eight digits.
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
    QString email;
    QString IE;

    template <class V> void Visit(V &v) {
        v.field("CNPJCPF", CNPJCPF);
        v.field("xNome", xNome);
        v.field("xLgr", xLgr);
        v.field("nro", nro);
        v.field("xCpl", xCpl);
        v.field("xBairro", xBairro);
        v.field("cMun", cMun);
        v.field("xMun", xMun);
        v.field("UF", UF);
        v.field("CEP", CEP);
        v.field("cPais", cPais);
        v.field("xPais", xPais);
        v.field("fone", fone);
        v.field("email", email);
        v.field("IE", IE);
    }
};
using TRetirada = TLocal;
using TEntrega = TLocal;

class TautXMLCollectionItem : public TFxAssignable<TautXMLCollectionItem> {
public:
    QString CNPJCPF;

    template <class V> void Visit(V &v) { v.field("CNPJCPF", CNPJCPF); }
};
using TautXMLCollection = TFxCollection<TautXMLCollectionItem>;
