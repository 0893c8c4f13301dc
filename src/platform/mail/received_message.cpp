/*
 * Takes the raw bytes of a message apart into headers, body text and attachments. readMessage
 * splits the text with entityOf and hands the result to readEntity, which calls itself for the
 * parts of a multipart content. All levels of that recursion fill the same ReceivedMessage and the
 * same html string by reference. The HTML text stays apart until the walk is over and becomes the
 * body only if no other text did. Decoding has a fixed order: first the transfer encoding, which
 * gives bytes, then the charset, which gives text.
 */
#include "platform/mail/received_message.h"

#include "platform/files/paths.h"
#include "platform/values/code_page.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <map>

namespace tavelorn::mail {
namespace {

using Headers = std::map<QByteArray, QByteArray>;

// The whole message or one part of it.
struct Entity {
    // Names are in lower case, so lookups must use lower case too; values are unfolded and
    // trimmed, but encoded words are still encoded.
    Headers headers;
    // Still in its transfer encoding; contentOf undoes that.
    QByteArray content;
};

Entity entityOf(const QByteArray& text) {
    // The earlier of the two kinds of blank line ends the headers. In "A: 1\r\n\r\nx\n\ny" the
    // CRLF pair stands at 4 and the bare one at 9, so the content is "x\n\ny". With no blank line
    // at all, everything is read as headers and the content stays empty.
    qsizetype end = text.indexOf("\r\n\r\n");
    qsizetype skip = 4;
    if (const qsizetype bare = text.indexOf("\n\n"); bare >= 0 && (end < 0 || bare < end)) {
        end = bare;
        skip = 2;
    }
    const QByteArray head = end < 0 ? text : text.left(end);
    Entity entity{.content = end < 0 ? QByteArray() : text.mid(end + skip)};
    QByteArray unfolded = head;
    unfolded.replace("\r\n", "\n");
    // A line that begins with a space or a tab continues the one before, so this must come before
    // the split into lines: "Subject: a\n\tb" becomes "Subject: a b".
    unfolded.replace(QByteArray("\n "), QByteArray(" ")).replace(QByteArray("\n\t"), QByteArray(" "));
    for (const QByteArray& line : unfolded.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon, or with nothing before it, name no header and are passed over.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        // The first of several headers with the same name wins.
        if (!entity.headers.contains(name))
            entity.headers[name] = line.mid(colon + 1).trimmed();
    }
    return entity;
}

QString decodedText(const QByteArray& bytes, QByteArray charset) {
    charset = charset.trimmed().toLower();
    // Text that names no charset is read as UTF-8.
    if (charset.isEmpty() || charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(bytes);
    if (charset == "windows-1250" || charset == "cp1250")
        return decode(bytes, CodePage::Cp1250);
    if (charset == "us-ascii" || charset == "iso-8859-1")
        return QString::fromLatin1(bytes);
    // The decoder is invalid for a charset name Qt does not know. Latin-1 then gives one character
    // for each byte, so reading goes on.
    QStringDecoder decoder(charset.constData());
    return decoder.isValid() ? QString(decoder(bytes)) : QString::fromLatin1(bytes);
}

// Undoes quoted-printable and, with inHeader, the Q form of encoded words, where an underscore
// stands for a space. An equals sign with no hex number after it stays as it is: "a=zz" comes out
// unchanged.
QByteArray quotedPrintable(const QByteArray& text, bool inHeader) {
    QByteArray bytes;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '=' && at + 1 < text.size()) {
            if (text[at + 1] == '\r' || text[at + 1] == '\n') { // a soft line break
                // The loop adds one more step, so CRLF moves on by three characters in all and a
                // lone line end by two.
                at += text[at + 1] == '\r' && at + 2 < text.size() && text[at + 2] == '\n' ? 2 : 1;
                continue;
            }
            bool ok = false;
            // In "100=25" the two digits give 0x25, a percent sign, and the result is "100%".
            const int value = text.mid(at + 1, 2).toInt(&ok, 16);
            if (ok) {
                bytes += char(value);
                at += 2;
                continue;
            }
        }
        bytes += inHeader && c == '_' ? ' ' : c;
    }
    return bytes;
}

QString headerText(const QByteArray& value) {
    static const QRegularExpression word(R"(=\?([^?]+)\?([BbQq])\?([^?]*)\?=)");
    // Latin-1 maps each byte to one character, so toLatin1 below gives the payload's bytes back
    // unchanged.
    QString raw = QString::fromLatin1(value);
    // White space between two encoded words only separates them: "=?utf-8?Q?a?= =?utf-8?Q?b?="
    // must read "ab", not "a b".
    raw.replace(QRegularExpression(R"((\?=)\s+(=\?))"), "\\1\\2");
    QString text;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = word.globalMatch(raw); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += raw.mid(at, match.capturedStart() - at);
        const QByteArray payload = match.captured(3).toLatin1();
        const QByteArray bytes = match.captured(2).toUpper() == u"B" ? QByteArray::fromBase64(payload)
                                                                     : quotedPrintable(payload, true);
        // A language may follow the charset after an asterisk: "utf-8*cs" is cut to "utf-8".
        text += decodedText(bytes, match.captured(1).section(u'*', 0, 0).toLatin1());
        at = match.capturedEnd();
    }
    // The rest after the last encoded word, or the whole value when there was none.
    return text + raw.mid(at);
}

/// A parameter of a header such as Content-Type, also in the RFC 2231 form name*=charset''text.
QString parameter(const QByteArray& header, const QByteArray& name) {
    const QString text = QString::fromLatin1(header);
    // This form is tried first, so it wins when a header carries both. For
    // filename*=UTF-8''p%C5%99.txt the percent signs are undone to bytes, which are then decoded
    // as UTF-8 to "př.txt".
    const QRegularExpression extended(";\\s*" + QRegularExpression::escape(QString::fromLatin1(name)) +
                                          "\\*=([^']*)'[^']*'([^;\\s]*)",
                                      QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = extended.match(text); match.hasMatch())
        return decodedText(QByteArray::fromPercentEncoding(match.captured(2).toLatin1()),
                           match.captured(1).toLatin1());
    // The semicolon in the pattern keeps "name" from matching inside "filename".
    const QRegularExpression plain(";\\s*" + QRegularExpression::escape(QString::fromLatin1(name)) +
                                       "=(\"([^\"]*)\"|[^;\\s]*)",
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = plain.match(text);
    if (!match.hasMatch())
        return {};
    // Group 2 is set only for a quoted value; an unquoted one is in group 1.
    const QString value = match.captured(2).isNull() ? match.captured(1) : match.captured(2);
    // Senders also put encoded words into plain parameters, so the value is decoded like a header.
    return headerText(value.toLatin1());
}

// Other encodings, such as 7bit and 8bit, leave the content as it stands.
QByteArray contentOf(const Entity& entity) {
    const QByteArray encoding = entity.headers.contains("content-transfer-encoding")
                                    ? entity.headers.at("content-transfer-encoding").toLower()
                                    : QByteArray();
    if (encoding == "base64")
        return QByteArray::fromBase64(entity.content);
    if (encoding == "quoted-printable")
        return quotedPrintable(entity.content, false);
    return entity.content;
}

/// The name of a file that the sender chose is outside input: only its last part counts, made safe.
QString attachmentName(QString name) {
    // Both kinds of slash count on every platform: "..\docs/a.pdf" gives "a.pdf".
    name = name.section(QRegularExpression("[/\\\\]"), -1);
    const QString safe = safeFileName(name);
    return safe.isEmpty() ? QString("priloha") : safe;
}

void readEntity(const Entity& entity, ReceivedMessage& message, QString& html) {
    const QByteArray type = entity.headers.contains("content-type") ? entity.headers.at("content-type")
                                                                    : QByteArray("text/plain");
    const QByteArray mediaType = type.split(';').value(0).trimmed().toLower();
    if (mediaType.startsWith("multipart/")) {
        const QByteArray marker = "--" + parameter(type, "boundary").toLatin1();
        // Without a boundary only the two dashes are left, and the parts cannot be told apart.
        if (marker.size() <= 2)
            return;
        QList<QByteArray> pieces = entity.content.split('\n');
        QByteArray piece;
        bool inside = false;
        for (const QByteArray& line : pieces) {
            // The split leaves the CR of a CRLF on the line, which would spoil the comparison with
            // the marker.
            const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
            if (bare == marker || bare == marker + "--") {
                // A marker ends the part before it. Text ahead of the first marker is dropped
                // because inside is still false, and text after the closing marker because inside
                // is false again.
                if (inside)
                    readEntity(entityOf(piece), message, html);
                piece.clear();
                inside = bare == marker;
                continue;
            }
            // The line keeps its CR and gets its LF back, so a nested part sees the line ends as
            // they came.
            if (inside)
                piece += line + '\n';
        }
        return;
    }
    const QByteArray disposition = entity.headers.contains("content-disposition")
                                       ? entity.headers.at("content-disposition")
                                       : QByteArray();
    QString name = parameter(disposition, "filename");
    if (name.isEmpty())
        name = parameter(type, "name");
    // One sign is enough: an image without a name or disposition is an attachment, and so is a
    // text part that has a file name.
    const bool attached =
        disposition.toLower().startsWith("attachment") || !name.isEmpty() || !mediaType.startsWith("text/");
    const QByteArray content = contentOf(entity);
    if (attached) {
        message.attachments.push_back({attachmentName(name), content});
        return;
    }
    const QString text = decodedText(content, parameter(type, "charset").toLatin1());
    if (mediaType == "text/html" && html.isEmpty())
        html = text;
    else if (message.body.isEmpty())
        message.body = text;
}

QString firstAddress(const QString& addresses) {
    static const QRegularExpression bracketed("<([^<>]+)>");
    const QString first = addresses.section(u',', 0, 0);
    const QRegularExpressionMatch match = bracketed.match(first);
    return (match.hasMatch() ? match.captured(1) : first).trimmed();
}

} // namespace

ReceivedMessage readMessage(const QByteArray& text) {
    const Entity entity = entityOf(text);
    // A header the message lacks gives an empty string.
    const auto header = [&](const QByteArray& name) {
        return entity.headers.contains(name) ? headerText(entity.headers.at(name)) : QString();
    };
    ReceivedMessage message{.from = firstAddress(header("from")),
                            .to = firstAddress(header("to")),
                            .subject = header("subject"),
                            .date = header("date"),
                            .messageId = header("message-id").remove(u'<').remove(u'>').trimmed()};
    QString html;
    readEntity(entity, message, html);
    if (message.body.isEmpty() && !html.isEmpty())
        message.body = plainTextOf(html);
    // Attachments keep their bytes; only the body gets uniform line ends.
    message.body.replace("\r\n", "\n");
    return message;
}

} // namespace tavelorn::mail
