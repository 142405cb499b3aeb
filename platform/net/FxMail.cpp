/*
 * Builds a complete MIME message in memory and sends it through libcurl's SMTP client. Send
 * gathers the recipients, calls BuildMessage once and offers the same bytes on each attempt, so a
 * retry keeps its Date and Message-ID. Delivery follows the envelope list, not the headers: BCC
 * addresses go into the former and are left out of the latter.
 */
#include "FxMail.h"

#include "CurlHandles_p.h"
#include "NetError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

namespace {
// RFC 2047 encoded-word for header texts with non-ASCII characters.
QByteArray encodeHeader(const QString &text) {
    // A line break forces encoding just as a non-ASCII byte does, so the result stays on one
    // header line. "Olá" becomes "=?UTF-8?B?T2zDoQ==?=".
    const QByteArray utf8 = text.toUtf8();
    bool ascii = true;
    for (char ch : utf8)
        if (uchar(ch) >= 0x80 || ch == '\r' || ch == '\n')
            ascii = false;
    if (ascii)
        return utf8;
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

QByteArray mailbox(const QString &name, const QString &address) {
    const QByteArray addr = address.trimmed().toUtf8();
    if (name.trimmed().isEmpty())
        return "<" + addr + ">";
    return encodeHeader(name.trimmed()) + " <" + addr + ">";
}

// Header line injection guard: addresses come from the database and may hold anything.
QString cleanAddress(const QString &address) {
    QString a = address.trimmed();
    a.remove(QLatin1Char('\r'));
    a.remove(QLatin1Char('\n'));
    return a;
}

// Headers and envelope both pass through here, so they agree on the addresses, and a blank entry
// never becomes "<>".
QStringList nonEmpty(const QStringList &list) {
    QStringList out;
    for (const QString &a : list) {
        const QString c = cleanAddress(a);
        if (!c.isEmpty())
            out << c;
    }
    return out;
}

QByteArray joinMailboxes(const QStringList &list) {
    QByteArrayList parts;
    for (const QString &a : list)
        parts << "<" + a.toUtf8() + ">";
    return parts.join(", ");
}

// MIME limits base64 lines to 76 characters: 100 bytes encode to 136 characters, giving lines of
// 76 and 60.
QByteArray wrapBase64(const QByteArray &data) {
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + "\r\n";
    return out;
}

struct Upload {
    QByteArray data;
    qsizetype pos = 0;
};

// Called by libcurl for the next piece; 0 signals the end. With 20000 bytes and a 16384-byte
// buffer it hands over 16384, then 3616. It is noexcept because an exception must not cross
// libcurl's C code.
size_t readUpload(char *buffer, size_t size, size_t count, void *userp) noexcept {
    auto *u = static_cast<Upload *>(userp);
    const qsizetype room = qsizetype(size * count);
    const qsizetype n = qMin(room, u->data.size() - u->pos);
    if (n <= 0)
        return 0;
    memcpy(buffer, u->data.constData() + u->pos, size_t(n));
    u->pos += n;
    return size_t(n);
}

void check(CURLcode rc, const char *what) {
    if (rc != CURLE_OK)
        throw ENetError(int(rc), 0,
                        QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                     QString::fromUtf8(curl_easy_strerror(rc))));
}
} // namespace

void FxMail::Clear() {
    // The sender (From, FromName) is a setting of the component, as the host is: the company's
    // settings set it once and every message goes out with it.
    Subject.clear();
    Body.clear();
    AddAddress.clear();
    AddCC.clear();
    AddBCC.clear();
    AddReplyTo.clear();
    Attachments.clear();
}

// The content is read now, so the file may change or vanish before Send. The type follows the
// shown name, not the path: a temporary file shown as "nota.pdf" is sent as application/pdf.
void FxMail::AddAttachmentFile(const QString &path, const QString &shownName) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Anexo não encontrado: %1").arg(path));
    Attachment a;
    a.fileName = shownName.isEmpty() ? QFileInfo(path).fileName() : shownName;
    a.content = f.readAll();
    if (a.fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        a.mimeType = "application/pdf";
    else if (a.fileName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        a.mimeType = "application/xml";
    Attachments.push_back(std::move(a));
}

QByteArray FxMail::BuildMessage() const {
    // Body and attachments are all base64, whose alphabet has no underscore, so the "=_" at the
    // start keeps the boundary from turning up inside a part.
    const QByteArray boundary = "=_trevix_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray m;
    // The C locale keeps day and month names in English, as mail headers require, whatever the
    // user's language.
    m += "Date: " +
         QLocale::c()
             .toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss t"))
             .toLatin1() +
         "\r\n";
    m += "From: " + mailbox(FromName, cleanAddress(From)) + "\r\n";
    const QStringList to = nonEmpty(AddAddress), cc = nonEmpty(AddCC),
                      replyTo = nonEmpty(AddReplyTo);
    if (!to.isEmpty())
        m += "To: " + joinMailboxes(to) + "\r\n";
    if (!cc.isEmpty())
        m += "Cc: " + joinMailboxes(cc) + "\r\n";
    if (!replyTo.isEmpty())
        m += "Reply-To: " + joinMailboxes(replyTo) + "\r\n";
    // Breaks are flattened before encoding, so "a\r\nb" becomes "a b" and a plain ASCII subject
    // stays readable in the source.
    QString subject = Subject;
    subject.remove(QLatin1Char('\r'));
    subject.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m += "Subject: " + encodeHeader(subject) + "\r\n";
    // The part after the @ serves as the Message-ID's domain; a sender without one gets the fixed
    // fallback.
    const QString host = QString(From).section(QLatin1Char('@'), 1).trimmed();
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::Id128).toLatin1() + "@" +
         (host.isEmpty() ? QByteArray("trevix.local") : host.toUtf8()) + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += wrapBase64(Body.join(QStringLiteral("\r\n")).toUtf8());
    for (const Attachment &a : Attachments) {
        // A double quote would end the quoted name parameter early.
        QString name = a.fileName;
        name.remove(QLatin1Char('"'));
        m += "--" + boundary + "\r\n";
        m += "Content-Type: " + a.mimeType + "; name=\"" + encodeHeader(name) + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=\"" + encodeHeader(name) + "\"\r\n\r\n";
        m += wrapBase64(a.content);
    }
    m += "--" + boundary + "--\r\n";
    return m;
}

void FxMail::Send() const {
    // All three lists become one envelope list; a message with only BCC recipients is accepted and
    // simply has no To line.
    const QStringList recipients = nonEmpty(AddAddress) + nonEmpty(AddCC) + nonEmpty(AddBCC);
    if (recipients.isEmpty())
        throw ENetError(-1, 0, QStringLiteral("Nenhum destinatário informado para o e-mail"));
    CurlGlobal::ensureInitialised();
    const QByteArray message = BuildMessage();
    // smtps encrypts from the first byte. SetSSL takes precedence, and SetTLS has an effect only
    // on a plain smtp connection.
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(SetSSL ? QStringLiteral("smtps") : QStringLiteral("smtp"),
                                    Host.trimmed(), Port.trimmed())
                               .toUtf8();
    const QByteArray from = "<" + cleanAddress(From).toUtf8() + ">";
    const QByteArray user = Username.toUtf8(), password = Password.toUtf8(),
                     ca = CaBundle.toLocal8Bit();

    // Zero or a negative setting still gives one attempt. The loop has no condition of its own and
    // ends by return or throw.
    int tries = qMax(1, Attempts);
    for (int attempt = 1;; ++attempt) {
        // A new handle, recipient list and read position for each attempt: reusing the old
        // position would send only what the failed attempt had left.
        CurlEasyPtr curl(curl_easy_init());
        if (!curl)
            throw ENetError(-1, 0, QStringLiteral("não foi possível iniciar o cliente SMTP"));
        CURL *c = curl.get();
        char errorBuffer[CURL_ERROR_SIZE] = {0};
        CurlSlistPtr rcpt;
        for (const QString &r : recipients)
            CurlGlobal::append(rcpt, ("<" + r.toUtf8() + ">").constData());
        // libcurl keeps only pointers to this, the recipient list and the error buffer, so they
        // must live until curl_easy_perform returns.
        Upload upload{message, 0};
        check(curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer), "ERRORBUFFER");
        check(curl_easy_setopt(c, CURLOPT_URL, url.constData()), "URL");
        check(curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps"), "PROTOCOLS");
        check(curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L), "NOSIGNAL");
        // The limit applies to one attempt, so 3 attempts of 30000 ms can take about 90 seconds.
        check(curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(TimeoutMs)), "TIMEOUT");
        check(curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData()), "MAIL_FROM");
        check(curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get()), "MAIL_RCPT");
        check(curl_easy_setopt(c, CURLOPT_UPLOAD, 1L), "UPLOAD");
        check(curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload), "READFUNCTION");
        check(curl_easy_setopt(c, CURLOPT_READDATA, &upload), "READDATA");
        check(curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size())),
              "INFILESIZE");
        // CURLUSESSL_ALL makes the transfer fail if the server does not offer STARTTLS, rather
        // than go on unencrypted.
        if (SetTLS && !SetSSL)
            check(curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)), "USE_SSL");
        check(curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L), "SSL_VERIFYPEER");
        check(curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L), "SSL_VERIFYHOST");
        if (!ca.isEmpty())
            check(curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData()), "CAINFO");
        // Without a user name no login is attempted and the password is ignored.
        if (!user.isEmpty()) {
            check(curl_easy_setopt(c, CURLOPT_USERNAME, user.constData()), "USERNAME");
            check(curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData()), "PASSWORD");
        }
        const CURLcode rc = curl_easy_perform(c);
        if (rc == CURLE_OK)
            return;
        // Stays 0 when no reply arrived. A 550 raises at once, while a temporary refusal such as
        // 451 is tried again until the attempts run out.
        long code = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
        // A refusal by the server (5xx, bad login) will not change on a retry; only transport
        // trouble is retried.
        const bool permanent = code >= 500 || rc == CURLE_LOGIN_DENIED;
        if (permanent || attempt >= tries) {
            // The error buffer usually has the more specific text, but it can be empty, and then
            // the general text for the code is used.
            QString description = QString::fromUtf8(errorBuffer).trimmed();
            if (description.isEmpty())
                description = QString::fromUtf8(curl_easy_strerror(rc));
            throw ENetError(int(rc), int(code),
                            QStringLiteral("Erro ao enviar e-mail: %1").arg(description));
        }
    }
}
