/*
 * Turns an X509Certificate into the plain record that the store listing shows, taking the holder's
 * name and tax id out of the subject text. The id in the subject is preferred because its check
 * digits are verified; the alternative-name entries are read only when the subject yields none.
 * Both subject parsers are static and work on text alone, and a subject without "CN=" gives an
 * empty result.
 */
#include "TDadosCertificado.h"

#include "FxValidador.h"
#include "X509Certificate.h"

namespace {
// ICP-Brasil alternative-name entries: the company's CNPJ, and the holder's data of an e-CPF
// (birth date in the first 8 characters, then the CPF).
const QByteArray oidCNPJ = "2.16.76.1.3.3";
const QByteArray oidPessoaFisica = "2.16.76.1.3.1";

QString CNPJDaExtensao(const X509Certificate &certificate) {
    // The company entry comes before the personal one. Values from either are cut to length but
    // their check digits are not tested here.
    for (const QString &value : certificate.subjectAltOtherNames(oidCNPJ))
        if (!value.trimmed().isEmpty())
            return value.trimmed().left(14);
    for (const QString &value : certificate.subjectAltOtherNames(oidPessoaFisica))
        if (value.size() > 8)
            return value.mid(8, 11);
    return QString();
}
} // namespace

QString TDadosCertificado::RazaoSocialDoSubject(const QString &subjectName) {
    const qsizetype cn = subjectName.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return QString();
    QString rest = subjectName.mid(cn + 3);
    // A name holding a comma (or another special character) comes quoted, inner quotes doubled.
    if (rest.startsWith(QLatin1Char('"'))) {
        QString valor;
        // Starts after the opening quote and ends at the first quote that is not doubled. For
        // example, "ACME, ""X"" LTDA:11222333000181" in quotes gives ACME, "X" LTDA once the part
        // from the colon is cut.
        for (qsizetype i = 1; i < rest.size(); ++i) {
            if (rest.at(i) == QLatin1Char('"')) {
                if (i + 1 < rest.size() && rest.at(i + 1) == QLatin1Char('"')) {
                    ++i;
                } else {
                    break;
                }
            }
            valor.append(rest.at(i));
        }
        const qsizetype colon = valor.indexOf(QLatin1Char(':'));
        return (colon < 0 ? valor : valor.left(colon)).trimmed();
    }
    // The colon is tried before the comma, so "ACME:11222333000181, O=X" gives "ACME".
    qsizetype end = rest.indexOf(QLatin1Char(':'));
    if (end < 0)
        end = rest.indexOf(QLatin1Char(','));
    return (end < 0 ? rest : rest.left(end)).trimmed();
}

QString TDadosCertificado::CNPJDoSubject(const QString &subjectName) {
    const qsizetype cn = subjectName.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return QString();
    const qsizetype colon = subjectName.indexOf(QLatin1Char(':'), cn);
    if (colon < 0)
        return QString();
    const QString id = FxValidador::ApenasAlfanumericos(subjectName.mid(colon + 1, 14));
    // The validators return an empty text for a valid id, so isEmpty() means success here.
    if (FxValidador::ValidarCNPJ(id).isEmpty() || FxValidador::ValidarCPF(id).isEmpty())
        return id;
    return QString();
}

QString TDadosCertificado::Local() const {
    return Token.isEmpty() ? QStringLiteral("Repositório") : QStringLiteral("Token ") + Token;
}

TDadosCertificado TDadosCertificado::FromCertificate(const X509Certificate &certificate,
                                                     TTipoCertificado tipo) {
    TDadosCertificado d;
    d.NumeroSerie = certificate.serialNumberHex().trimmed();
    d.ThumbPrint = certificate.thumbprintSha1Hex();
    d.SubjectName = certificate.subjectText();
    d.IssuerName = certificate.issuerText();
    d.RazaoSocial = RazaoSocialDoSubject(d.SubjectName);
    d.CNPJ = CNPJDoSubject(d.SubjectName);
    // Must follow the subject lookup, whose empty result is the signal to try the extension.
    if (d.CNPJ.isEmpty())
        d.CNPJ = CNPJDaExtensao(certificate);
    d.Certificadora = certificate.issuerCommonName();
    d.DataVenc = DateTimeUtil::fromQDateTime(certificate.notAfter().toLocalTime());
    d.DataInicioValidade = DateTimeUtil::fromQDateTime(certificate.notBefore().toLocalTime());
    d.Tipo = tipo;
    d.DER64base = QString::fromLatin1(certificate.der().toBase64());
    return d;
}
