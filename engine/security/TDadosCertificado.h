#pragma once
// The record of a certificate: the loaded one of TDFeSSL, or one row of the store listing.
#include "TDateTime.h"

#include <QString>

class X509Certificate;

// 1 = A1 (software key), 2 = A3 (key on a token or smart card).
enum TTipoCertificado : quint8 { tpcDesconhecido = 0, tpcA1 = 1, tpcA3 = 2 };

struct TDadosCertificado {
    QString NumeroSerie; // upper-case hexadecimal
    QString ThumbPrint;  // SHA-1 of the DER bytes, upper-case hexadecimal
    QString SubjectName; // "C=BR, O=..., CN=NAME:CNPJ"
    QString IssuerName;
    QString RazaoSocial; // from the subject's CN, up to ":"
    QString CNPJ; // CNPJ (or CPF of an e-CPF) from the subject or the alternative-name extension
    QString Certificadora; // the issuer's common name
    TDateTime DataVenc = 0;
    TDateTime DataInicioValidade = 0;
    TTipoCertificado Tipo = tpcDesconhecido;
    QString DER64base; // the DER bytes in Base64
    QString Token;     // the label of the token holding the key (A3); empty for the store

    void Clear() { *this = TDadosCertificado(); }
    // Where the key is, for the operator: "Repositório" or "Token " + its label.
    QString Local() const;
    static TDadosCertificado FromCertificate(const X509Certificate &certificate,
                                             TTipoCertificado tipo);

    // Name up to the first ":" after "CN=" (else up to the first ",", else to the end).
    static QString RazaoSocialDoSubject(const QString &subjectName);
    // The 14 characters after the first ":" that follows "CN=", reduced to letters and digits, when
    // they are a valid CNPJ or CPF; else empty.
    static QString CNPJDoSubject(const QString &subjectName);
};
