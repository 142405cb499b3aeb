#pragma once
// Small groups at the end of the document that this system never fills but keeps for reading and
// writing: intermediary, export, purchase, technical responsible, NFF request, NFC-e supplement and
// PAA. Plain data, never throws.
#include "TFxAssignable.h"

#include <QString>

// The marketplace or other intermediary of the sale.
class TinfIntermed : public TFxAssignable<TinfIntermed> {
public:
    QString CNPJ;
    QString idCadIntTran;

    template <class V> void Visit(V &v) {
        v.field("CNPJ", CNPJ);
        v.field("idCadIntTran", idCadIntTran);
    }
};

class TExporta : public TFxAssignable<TExporta> {
public:
    QString UFembarq;
    QString xLocEmbarq;
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;

    template <class V> void Visit(V &v) {
        v.field("UFembarq", UFembarq);
        v.field("xLocEmbarq", xLocEmbarq);
        v.field("UFSaidaPais", UFSaidaPais);
        v.field("xLocExporta", xLocExporta);
        v.field("xLocDespacho", xLocDespacho);
    }
};

// Public purchase data.
class TCompra : public TFxAssignable<TCompra> {
public:
    QString xNEmp;
    QString xPed;
    QString xCont;

    template <class V> void Visit(V &v) {
        v.field("xNEmp", xNEmp);
        v.field("xPed", xPed);
        v.field("xCont", xCont);
    }
};

// The company responsible for the issuing software.
class TinfRespTec : public TFxAssignable<TinfRespTec> {
public:
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    int idCSRT = 0;
    QString hashCSRT;

    template <class V> void Visit(V &v) {
        v.field("CNPJ", CNPJ);
        v.field("xContato", xContato);
        v.field("email", email);
        v.field("fone", fone);
        v.field("idCSRT", idCSRT);
        v.field("hashCSRT", hashCSRT);
    }
};

// Request text of an invoice issued through the tax office's form (NFF).
class TinfSolicNFF : public TFxAssignable<TinfSolicNFF> {
public:
    QString xSolic;

    template <class V> void Visit(V &v) { v.field("xSolic", xSolic); }
};

// QR code supplement of a consumer invoice (model 65); model 55 documents never carry it.
class TinfNFeSupl : public TFxAssignable<TinfNFeSupl> {
public:
    QString qrCode;
    QString urlChave;

    template <class V> void Visit(V &v) {
        v.field("qrCode", qrCode);
        v.field("urlChave", urlChave);
    }
};

// Food-acquisition programme group. The schema set in use defines no such group, so it stays empty
// and is neither read nor written; it is kept so that the model's root has the groups callers
// expect.
class TinfPAA : public TFxAssignable<TinfPAA> {
public:
    template <class V> void Visit(V &) {}
};
