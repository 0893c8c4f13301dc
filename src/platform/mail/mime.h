#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <vector>

namespace tavelorn::mail {

/// A file carried by a message, under the name that the recipient sees.
struct Attachment {
    QString name;
    QByteArray content;
};

/// What one message says. Addresses are plain ("jana@firma.cz") or with a name ("Jana Nová <jana@firma.cz>").
struct Message {
    QString from;
    QStringList to;
    QStringList cc;
    QString subject;
    QString body;
    bool html = false;        ///< the body is HTML, sent with a plain-text alternative
    bool readReceipt = false; ///< asks the recipient's program to confirm the reading to the sender
    std::vector<Attachment> attachments;
};

/// What makes a message unique: fixed by tests, fresh for every real message.
struct Stamp {
    QDateTime date;
    QString messageId; ///< without the angle brackets
    QString boundary;  ///< of the outermost part; inner ones add to it
};

/// A new stamp for a message from `from`: now, and an id and boundary that no other message has.
Stamp freshStamp(const QString& from);

/// The message as it travels (RFC 5322 and MIME): lines end in CR LF, texts are UTF-8, headers that are not
/// plain ASCII are encoded words, the body and every attachment are in base64.
QByteArray mimeText(const Message& message, const Stamp& stamp);

/// The bare address of a plain or a named address; throws Error when it is not one.
QString addressOf(const QString& address);

/// The MIME type that a file's name suggests.
QByteArray mimeTypeOf(const QString& fileName);

/// The text that an HTML body reads as, for the plain alternative.
QString plainTextOf(const QString& html);

} // namespace tavelorn::mail
