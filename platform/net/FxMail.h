#pragma once
// The mail component: SMTP sending with full SSL (smtps) or STARTTLS, optional login, a MIME
// message with a text body and attachments. Stand-in for the component pack's mail sender. Sends
// synchronously. Throws ENetError when the server refuses or cannot be reached (after the
// configured attempts).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class FxMail {
public:
    struct Attachment {
        QString fileName; // name shown to the recipient
        QByteArray content;
        QByteArray mimeType = "application/octet-stream";
    };

    // Connection settings (defaults as the data module creates the component).
    QString Host = QStringLiteral("127.0.0.1");
    QString Port = QStringLiteral("25");
    QString Username;
    QString Password;
    bool SetSSL = false; // implicit TLS from the first byte (smtps)
    bool SetTLS = false; // STARTTLS, required once asked for
    int Attempts = 3;
    int TimeoutMs = 30000;
    QString CaBundle; // trusted roots for the server; empty = the system bundle

    // Message.
    QString From;
    QString FromName;
    QString Subject;
    QStringList Body;
    QStringList AddAddress; // To
    QStringList AddCC;
    QStringList AddBCC;
    QStringList AddReplyTo;
    std::vector<Attachment> Attachments;

    void Clear(); // forgets the message, keeps the connection settings and the sender
    void AddAttachmentFile(const QString &path, const QString &shownName = {});
    void Send() const;

    // The RFC 5322 text that Send() transmits (Date and Message-ID included); for logging-free
    // inspection.
    QByteArray BuildMessage() const;
};
