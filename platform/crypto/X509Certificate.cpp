/*
 * Wraps OpenSSL's X509 calls and turns their results into Qt values. Certificates enter as DER,
 * PEM or an adopted handle and are held by a shared pointer that frees them with the last copy;
 * the accessors then read from that handle on each call and cache nothing. The helpers at the top
 * turn names, strings and times into text and dates. Checks that may fail in normal use empty
 * OpenSSL's error queue before returning, so that a later exception text does not pick up their
 * leftovers.
 */
#include "X509Certificate.h"

#include "Digest.h"
#include "DigestAlgorithm_p.h"
#include "ECryptoError.h"
#include "OpenSslHandles_p.h"
#include "PrivateKey.h"

#include <openssl/bn.h>
#include <openssl/pem.h>
#include <vector>

namespace {
// Chooses the label in front of the equals sign. The listed types get a label that differs from
// OpenSSL's short name, such as E instead of emailAddress; others use the short name, such as CN
// or O.
QString nameEntryLabel(const X509_NAME_ENTRY *entry) {
    const ASN1_OBJECT *object = X509_NAME_ENTRY_get_object(entry);
    switch (OBJ_obj2nid(object)) {
    case NID_pkcs9_emailAddress:
        return QStringLiteral("E");
    case NID_serialNumber:
        return QStringLiteral("SERIALNUMBER");
    case NID_streetAddress:
        return QStringLiteral("STREET");
    case NID_undef: {
        char dotted[128];
        OBJ_obj2txt(dotted, sizeof dotted, object, 1);
        return QStringLiteral("OID.") + QString::fromLatin1(dotted);
    }
    default:
        return QString::fromLatin1(OBJ_nid2sn(OBJ_obj2nid(object)));
    }
}

// Converts from the string's own ASN.1 type to UTF-8. OpenSSL allocates the buffer, so it must go
// back through OPENSSL_free; on a negative size there is nothing to release and the text is empty.
QString asn1Text(const ASN1_STRING *value) {
    unsigned char *utf8 = nullptr;
    const int size = ASN1_STRING_to_UTF8(&utf8, value);
    if (size < 0)
        return QString();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(utf8), size);
    OPENSSL_free(utf8);
    return text;
}

// The Windows store quotes a value that would otherwise be ambiguous in the comma-separated form.
QString quotedIfNeeded(const QString &value) {
    // A value holding one of these characters, or a space at either end, is wrapped in quotes and
    // its inner quotes are doubled: A "B", C becomes "A ""B"", C". Other values pass through
    // unchanged.
    static const QString special = QStringLiteral(",+=\"\n<>#;");
    bool quote = value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
    for (const QChar c : value)
        quote = quote || special.contains(c);
    if (!quote)
        return value;
    QString inner = value;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Walks the entries from first to last without reordering them. A null name gives an empty text.
QString nameText(const X509_NAME *name) {
    QStringList parts;
    for (int i = 0; name && i < X509_NAME_entry_count(name); ++i) {
        const X509_NAME_ENTRY *entry = X509_NAME_get_entry(name, i);
        parts << nameEntryLabel(entry) + QLatin1Char('=') +
                     quotedIfNeeded(asn1Text(X509_NAME_ENTRY_get_data(entry)));
    }
    return parts.join(QStringLiteral(", "));
}

QString commonName(const X509_NAME *name) {
    // The most specific CN is the last one in encoding order.
    int index = -1, last = -1;
    // Each search resumes after the index passed in, so starting at -1 covers the whole name and
    // the loop ends on the first negative answer.
    while ((index = X509_NAME_get_index_by_NID(name, NID_commonName, index)) >= 0)
        last = index;
    return last < 0 ? QString()
                    : asn1Text(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, last)));
}

QDateTime asn1Time(const ASN1_TIME *time) {
    struct tm parts = {};
    // ASN1_TIME_to_tm reads a null time as the current moment; the null test keeps a missing date
    // from looking like today.
    if (!time || ASN1_TIME_to_tm(time, &parts) != 1)
        return QDateTime();
    // struct tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is January
    // 2024.
    return QDateTime(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                     QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), Qt::UTC);
}

std::shared_ptr<x509_st> shared(X509 *x509) {
    return std::shared_ptr<x509_st>(x509, X509_free);
}
} // namespace

X509Certificate X509Certificate::fromDer(const QByteArray &der) {
    // d2i_X509 moves the pointer it is given past what it has read, so it gets this local one.
    const auto *p = reinterpret_cast<const unsigned char *>(der.constData());
    X509 *x509 = d2i_X509(nullptr, &p, long(der.size()));
    if (!x509)
        throw ECryptoError(QStringLiteral("Certificado inválido (DER): ") +
                           OpenSslText::takeErrors());
    X509Certificate c;
    c.m_x509 = shared(x509);
    return c;
}

X509Certificate X509Certificate::fromPem(const QByteArray &pem) {
    // listFromPem() does not throw on unreadable text, it returns what it could read; the empty
    // list is therefore turned into the exception here.
    const QList<X509Certificate> all = listFromPem(pem);
    if (all.isEmpty())
        throw ECryptoError(QStringLiteral("Certificado inválido (PEM)"));
    return all.first();
}

QList<X509Certificate> X509Certificate::listFromPem(const QByteArray &pem) {
    QList<X509Certificate> list;
    BioPtr bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    // Stops at the first block that cannot be read as well as at the end of the text; certificates
    // read before that point are kept.
    while (X509 *x509 = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        X509Certificate c;
        c.m_x509 = shared(x509);
        list << c;
    }
    OpenSslText::takeErrors(); // the end of the text reports itself as an error
    return list;
}

X509Certificate X509Certificate::adopt(x509_st *handle) {
    X509Certificate c;
    if (handle)
        c.m_x509 = shared(handle);
    return c;
}

QByteArray X509Certificate::der() const {
    if (!m_x509)
        return QByteArray();
    // With a null output pointer i2d_X509 allocates the buffer itself, which is why it is copied
    // and then freed with OPENSSL_free.
    unsigned char *out = nullptr;
    const int size = i2d_X509(m_x509.get(), &out);
    if (size <= 0)
        return QByteArray();
    QByteArray bytes(reinterpret_cast<const char *>(out), size);
    OPENSSL_free(out);
    return bytes;
}

QByteArray X509Certificate::pem() const {
    if (!m_x509)
        return QByteArray();
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), m_x509.get());
    return OpenSslText::bioBytes(bio.get());
}

// Goes through a BIGNUM to get the serial's bytes and then restores the DER sign byte. Examples:
// 127 gives 7F, 128 gives 0080, and zero, which takes no bytes in a BIGNUM, gives 00.
QString X509Certificate::serialNumberHex() const {
    if (!m_x509)
        return QString();
    BIGNUM *number = ASN1_INTEGER_to_BN(X509_get0_serialNumber(m_x509.get()), nullptr);
    if (!number)
        return QString();
    std::vector<unsigned char> bytes(size_t(BN_num_bytes(number)), 0);
    BN_bn2bin(number, bytes.data());
    BN_free(number);
    // The DER integer's content octets: a positive value whose high bit is set carries a leading
    // zero.
    if (bytes.empty() || (bytes.front() & 0x80))
        bytes.insert(bytes.begin(), 0);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()))
            .toHex()
            .toUpper());
}

QString X509Certificate::thumbprintSha1Hex() const {
    return m_x509 ? QString::fromLatin1(
                        Digest::compute(DigestAlgorithm::Sha1, der()).toHex().toUpper())
                  : QString();
}

QString X509Certificate::subjectText() const {
    return m_x509 ? nameText(X509_get_subject_name(m_x509.get())) : QString();
}

QString X509Certificate::issuerText() const {
    return m_x509 ? nameText(X509_get_issuer_name(m_x509.get())) : QString();
}

QString X509Certificate::subjectCommonName() const {
    return m_x509 ? commonName(X509_get_subject_name(m_x509.get())) : QString();
}

QString X509Certificate::issuerCommonName() const {
    return m_x509 ? commonName(X509_get_issuer_name(m_x509.get())) : QString();
}

QDateTime X509Certificate::notBefore() const {
    return m_x509 ? asn1Time(X509_get0_notBefore(m_x509.get())) : QDateTime();
}

QDateTime X509Certificate::notAfter() const {
    return m_x509 ? asn1Time(X509_get0_notAfter(m_x509.get())) : QDateTime();
}

QStringList X509Certificate::subjectAltOtherNames(const QByteArray &oid) const {
    QStringList values;
    if (!m_x509)
        return values;
    // Stays null when the certificate has no such extension or it cannot be decoded; the loop
    // condition then skips straight to the empty result.
    GeneralNamesPtr names(static_cast<GENERAL_NAMES *>(
        X509_get_ext_d2i(m_x509.get(), NID_subject_alt_name, nullptr, nullptr)));
    for (int i = 0; names && i < sk_GENERAL_NAME_num(names.get()); ++i) {
        const GENERAL_NAME *name = sk_GENERAL_NAME_value(names.get(), i);
        if (name->type != GEN_OTHERNAME)
            continue;
        char dotted[128];
        // Numeric form again, to match the dotted OID the caller passes. Several entries with the
        // same OID each add a value, in the order of the extension.
        OBJ_obj2txt(dotted, sizeof dotted, name->d.otherName->type_id, 1);
        if (oid != dotted)
            continue;
        const ASN1_TYPE *value = name->d.otherName->value;
        // ICP-Brasil issuers use UTF8String, PrintableString, IA5String or OCTET STRING here.
        if (!value || value->type == V_ASN1_BOOLEAN || value->type == V_ASN1_OBJECT ||
            value->type == V_ASN1_NULL)
            continue;
        // The types skipped above do not keep an ASN1_STRING in this union, so reading asn1_string
        // for them would misinterpret the stored value.
        const ASN1_STRING *text = value->value.asn1_string;
        // Only UTF8String is decoded as UTF-8; for the rest the content octets are taken one
        // character per byte, since an OCTET STRING names no character set.
        if (value->type == V_ASN1_UTF8STRING)
            values << asn1Text(text);
        else
            values << QString::fromLatin1(
                reinterpret_cast<const char *>(ASN1_STRING_get0_data(text)),
                ASN1_STRING_length(text));
    }
    return values;
}

// Hashes data and checks it in one pass. A null certificate, an unusable public key and a
// malformed signature all give false, just like a signature that does not match.
bool X509Certificate::verifySignature(const QByteArray &data, const QByteArray &signature,
                                      DigestAlgorithm algorithm) const {
    if (!m_x509)
        return false;
    // Borrowed from the certificate, so it must not be freed here.
    EVP_PKEY *publicKey = X509_get0_pubkey(m_x509.get());
    EvpMdCtxPtr context(EVP_MD_CTX_new());
    bool ok = publicKey && context &&
              EVP_DigestVerifyInit(context.get(), nullptr, evpDigest(algorithm), nullptr,
                                   publicKey) == 1 &&
              EVP_DigestVerify(context.get(),
                               reinterpret_cast<const unsigned char *>(signature.constData()),
                               size_t(signature.size()),
                               reinterpret_cast<const unsigned char *>(data.constData()),
                               size_t(data.size())) == 1;
    OpenSslText::takeErrors();
    return ok;
}

// X509_check_private_key compares public halves only, so the private part is not exercised and a
// key on a token needs no login for this.
bool X509Certificate::matchesKey(const PrivateKey &key) const {
    const bool ok =
        m_x509 && !key.isNull() && X509_check_private_key(m_x509.get(), key.handle()) == 1;
    OpenSslText::takeErrors();
    return ok;
}
