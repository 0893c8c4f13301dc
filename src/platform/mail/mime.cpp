#include "platform/mail/mime.h"

#include "platform/values/error.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace tavelorn::mail {
namespace {

constexpr qsizetype base64LineLength = 76;
/// Input bytes of one encoded word, which then stays within the 75 characters that RFC 2047 allows.
constexpr qsizetype encodedWordBytes = 45;

const QByteArray crlf = "\r\n";

bool isPlainAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

/// A header carries one line: whatever would break it, or start a header of its own, becomes a blank.
QString oneLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    }
    return line.trimmed();
}

/// Encoded words of at most `encodedWordBytes` bytes each, cut between characters, parted by folding.
QByteArray encodedWords(const QString& text) {
    QByteArrayList words;
    QByteArray piece;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(at, length).toUtf8();
        if (piece.size() + character.size() > encodedWordBytes) {
            words << "=?UTF-8?B?" + piece.toBase64() + "?=";
            piece.clear();
        }
        piece += character;
        at += length;
    }
    if (!piece.isEmpty())
        words << "=?UTF-8?B?" + piece.toBase64() + "?=";
    return words.join(crlf + " ");
}

QByteArray headerText(const QString& text) {
    const QString line = oneLine(text);
    return isPlainAscii(line) ? line.toLatin1() : encodedWords(line);
}

/// A name, quoted where it holds what an address header reads as its own.
QByteArray displayName(const QString& name) {
    if (!isPlainAscii(name))
        return encodedWords(name);
    static const QRegularExpression special(R"([()<>\[\]:;@\\,."])");
    if (!name.contains(special))
        return name.toLatin1();
    QString quoted = name;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return '"' + quoted.toLatin1() + '"';
}

QByteArray addressHeader(const QString& address) {
    static const QRegularExpression named(R"(^(.*)<([^<>]*)>\s*$)");
    const QString line = oneLine(address);
    const QRegularExpressionMatch match = named.match(line);
    if (!match.hasMatch())
        return addressOf(line).toUtf8();
    QString name = match.captured(1).trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    const QByteArray bare = "<" + addressOf(match.captured(2)).toUtf8() + ">";
    return name.isEmpty() ? bare : displayName(name) + " " + bare;
}

QByteArray addressList(const QStringList& addresses) {
    QByteArrayList headers;
    for (const QString& address : addresses)
        headers << addressHeader(address);
    return headers.join("," + crlf + " ");
}

QByteArray base64Lines(const QByteArray& content) {
    const QByteArray encoded = content.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += base64LineLength)
        lines += encoded.mid(at, base64LineLength) + crlf;
    return lines;
}

/// Text travels with CR LF at the end of each line, whatever ends them here.
QByteArray canonicalText(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\r', u'\n')
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return lines.toUtf8();
}

QByteArray textPart(const QByteArray& subtype, const QString& text) {
    return "Content-Type: text/" + subtype + "; charset=UTF-8" + crlf + "Content-Transfer-Encoding: base64" +
           crlf + crlf + base64Lines(canonicalText(text));
}

QByteArray quotedParameter(const QString& value) {
    QString quoted = value;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return '"' + quoted.toLatin1() + '"';
}

/// A name that is not plain ASCII goes as RFC 2231 says, and as an encoded word for older readers.
QByteArray attachmentPart(const Attachment& attachment) {
    const QString name = oneLine(attachment.name);
    const bool plain = isPlainAscii(name);
    const QByteArray typeName = plain ? quotedParameter(name) : '"' + encodedWords(name) + '"';
    const QByteArray fileName =
        plain ? "filename=" + quotedParameter(name) : "filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
    return "Content-Type: " + mimeTypeOf(name) + "; name=" + typeName + crlf +
           "Content-Disposition: attachment; " + fileName + crlf + "Content-Transfer-Encoding: base64" +
           crlf + crlf + base64Lines(attachment.content);
}

QByteArray multipart(const QByteArray& subtype, const QByteArray& boundary, const QByteArrayList& parts) {
    QByteArray text = "Content-Type: multipart/" + subtype + "; boundary=\"" + boundary + "\"" + crlf + crlf;
    for (const QByteArray& part : parts)
        text += "--" + boundary + crlf + part;
    return text + "--" + boundary + "--" + crlf;
}

QByteArray bodyPart(const Message& message, const QByteArray& boundary) {
    if (!message.html)
        return textPart("plain", message.body);
    return multipart("alternative", boundary + "_a",
                     {textPart("plain", plainTextOf(message.body)), textPart("html", message.body)});
}

QByteArray rfc5322Date(const QDateTime& moment) {
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int offset = moment.offsetFromUtc() / 60;
    const QDate date = moment.date();
    const QTime time = moment.time();
    return QString("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
        .arg(days[date.dayOfWeek() - 1])
        .arg(date.day())
        .arg(months[date.month() - 1])
        .arg(date.year())
        .arg(time.hour(), 2, 10, QChar(u'0'))
        .arg(time.minute(), 2, 10, QChar(u'0'))
        .arg(time.second(), 2, 10, QChar(u'0'))
        .arg(QChar(offset < 0 ? u'-' : u'+'))
        .arg(std::abs(offset) / 60, 2, 10, QChar(u'0'))
        .arg(std::abs(offset) % 60, 2, 10, QChar(u'0'))
        .toLatin1();
}

QString uniqueText() {
    return QString::number(QRandomGenerator::global()->generate64(), 36) +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

} // namespace

QString addressOf(const QString& address) {
    static const QRegularExpression named(R"(<([^<>]*)>\s*$)");
    const QRegularExpressionMatch match = named.match(address);
    const QString bare = (match.hasMatch() ? match.captured(1) : address).trimmed();
    static const QRegularExpression valid(
        R"re(^[^\s@<>()",;:\\\[\]]+@[^\s@<>()",;:\\\[\]]+\.[^\s@<>()",;:\\\[\]]+$)re");
    if (!valid.match(bare).hasMatch() || !isPlainAscii(bare))
        throw Error(QString("„%1“ není e-mailová adresa.").arg(oneLine(address)));
    return bare;
}

QByteArray mimeTypeOf(const QString& fileName) {
    static const std::pair<const char*, const char*> types[] = {
        {"pdf", "application/pdf"}, {"tif", "image/tiff"},
        {"tiff", "image/tiff"},     {"html", "text/html"},
        {"htm", "text/html"},       {"xml", "text/xml"},
        {"rtf", "application/rtf"}, {"zip", "application/zip"},
        {"txt", "text/plain"},      {"csv", "text/csv"},
        {"png", "image/png"},       {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},     {"xls", "application/vnd.ms-excel"}};
    const QString extension = fileName.section(u'.', -1).toLower();
    if (fileName.contains(u'.')) {
        for (const auto& [known, type] : types) {
            if (extension == QLatin1StringView(known))
                return type;
        }
    }
    return "application/octet-stream";
}

QString plainTextOf(const QString& html) {
    QString text = html;
    text.remove(QRegularExpression("<(head|style|script)\\b.*?</\\1\\s*>",
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::DotMatchesEverythingOption));
    text.replace(QRegularExpression("[\r\n]+"), " ");
    text.replace(QRegularExpression("<br\\s*/?>", QRegularExpression::CaseInsensitiveOption), "\n");
    text.replace(QRegularExpression("</(p|div|tr|h[1-6]|li)\\s*>", QRegularExpression::CaseInsensitiveOption),
                 "\n");
    text.replace(QRegularExpression("</t[dh]\\s*>", QRegularExpression::CaseInsensitiveOption), "\t");
    text.remove(QRegularExpression("<[^>]*>"));
    static const std::pair<const char*, const char*> entities[] = {
        {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}};
    for (const auto& [entity, character] : entities)
        text.replace(QLatin1StringView(entity), QLatin1StringView(character));
    static const QRegularExpression numeric("&#(x?)([0-9a-fA-F]+);");
    for (QRegularExpressionMatch match = numeric.match(text); match.hasMatch(); match = numeric.match(text)) {
        const uint code = match.captured(2).toUInt(nullptr, match.captured(1).isEmpty() ? 10 : 16);
        text.replace(match.capturedStart(), match.capturedLength(),
                     QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1));
    }
    text.replace(QLatin1StringView("&amp;"), QLatin1StringView("&"));
    text.replace(QRegularExpression("[ \t]*\n[ \t]*"), "\n");
    text.replace(QRegularExpression("\n{3,}"), "\n\n");
    return text.trimmed();
}

Stamp freshStamp(const QString& from) {
    QString domain = from.section(u'@', -1).remove(u'>').trimmed();
    if (domain.isEmpty() || !isPlainAscii(domain))
        domain = "tavelorn.invalid";
    return {.date = QDateTime::currentDateTime(),
            .messageId = uniqueText() + "@" + domain,
            .boundary = "=_" + uniqueText()};
}

QByteArray mimeText(const Message& message, const Stamp& stamp) {
    QByteArray text = "Date: " + rfc5322Date(stamp.date) + crlf;
    text += "From: " + addressHeader(message.from) + crlf;
    if (!message.to.isEmpty())
        text += "To: " + addressList(message.to) + crlf;
    if (!message.cc.isEmpty())
        text += "Cc: " + addressList(message.cc) + crlf;
    text += "Subject: " + headerText(message.subject) + crlf;
    text += "Message-ID: <" + oneLine(stamp.messageId).toLatin1() + ">" + crlf;
    if (message.readReceipt)
        text += "Disposition-Notification-To: " + addressHeader(message.from) + crlf;
    text += "MIME-Version: 1.0" + crlf;
    const QByteArray boundary = oneLine(stamp.boundary).toLatin1();
    if (message.attachments.empty())
        return text + bodyPart(message, boundary);
    QByteArrayList parts{bodyPart(message, boundary)};
    for (const Attachment& attachment : message.attachments)
        parts << attachmentPart(attachment);
    return text + multipart("mixed", boundary, parts);
}

} // namespace tavelorn::mail
