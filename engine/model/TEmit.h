#pragma once
// The issuer (emit), its address, and the tax office's own-issue group (avulsa). Plain data, never
// throws.
#include "EnumsIde.h"
#include "TDateTime.h"
#include "TFxAssignable.h"
#include "fixed4.h"

#include <QString>

// Address of the issuer (enderEmit) and of the recipient (enderDest): the layout gives both the
// same fields.
class TEndereco : public TFxAssignable<TEndereco> {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;

    template <class V> void Visit(V &v) {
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
    }
};
using TenderEmit = TEndereco;
using TEnderDest = TEndereco;

class TEmit : public TFxAssignable<TEmit> {
public:
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit enderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    TpcnCRT CRT = crtRegimeNormal;

    template <class V> void Visit(V &v) {
        v.field("CNPJCPF", CNPJCPF);
        v.field("xNome", xNome);
        v.field("xFant", xFant);
        v.group("enderEmit", enderEmit);
        v.field("IE", IE);
        v.field("IEST", IEST);
        v.field("IM", IM);
        v.field("CNAE", CNAE);
        v.field("CRT", CRT);
    }
};

// Invoice issued by the tax office on a taxpayer's behalf; this system never fills it.
class TAvulsa : public TFxAssignable<TAvulsa> {
public:
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    TDateTime dEmi = 0;
    fixed4 vDAR;
    QString repEmi;
    TDateTime dPag = 0;

    template <class V> void Visit(V &v) {
        v.field("CNPJ", CNPJ);
        v.field("xOrgao", xOrgao);
        v.field("matr", matr);
        v.field("xAgente", xAgente);
        v.field("fone", fone);
        v.field("UF", UF);
        v.field("nDAR", nDAR);
        v.date("dEmi", dEmi);
        v.field("vDAR", vDAR);
        v.field("repEmi", repEmi);
        v.date("dPag", dPag);
    }
};
