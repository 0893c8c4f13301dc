#pragma once

#include "platform/mail/mime.h"

namespace tavelorn::mail {

/// What a received message says, decoded: headers as text, the body as text (an HTML one as its text), and
/// the attachments with the names their sender gave, reduced to the last part of a path.
struct ReceivedMessage {
    QString from;
    QString to; ///< the first recipient
    QString subject;
    QString date; ///< as the Date header gives it
    QString messageId;
    QString body;
    std::vector<Attachment> attachments;
};

/// Reads the text of a message (RFC 5322 and MIME): encoded words in B and Q, base64 and quoted-printable,
/// the charsets UTF-8, ISO-8859-2, Windows-1250 and US-ASCII, nested parts. What it cannot read is taken as
/// it stands rather than refused.
ReceivedMessage readMessage(const QByteArray& text);

} // namespace tavelorn::mail
