/*
 * Builds and parses the short text lines by which client and server steer an exchange: commands,
 * data-port replies and the one-time token. Incoming bytes collect in a buffer that takeLine cuts
 * into lines; readCommand parses a client's line, while readDataPort takes apart what
 * dataPortReply composed. No function keeps state between calls, and malformed input comes back as
 * an empty optional or an Unknown command.
 */
#include "exchange/transport/wire.h"

#include "platform/values/code_page.h"

#include <QRandomGenerator>

#include <cstring>

namespace tavelorn {
namespace {

constexpr char digits[] = "0123456789ABCDEF";

bool isReference(QStringView text) {
    return !text.isEmpty() && text.size() <= 8 &&
           std::ranges::all_of(text, [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

} // namespace

// Takes four bits at a time from the top; bits above the sixteenth are dropped, so 65557 gives
// "0015" just as 21 does.
QString PORTTOCHAR(int port) {
    QString text;
    for (int shift = 12; shift >= 0; shift -= 4)
        text += QChar(digits[(port >> shift) & 0xF]);
    return text;
}

std::optional<quint16> CHARTOPORT(QStringView text) {
    if (text.size() != 4)
        return std::nullopt;
    int port = 0;
    for (QChar c : text) {
        // Lower-case digits are not found, so "271a" is refused.
        const char* at = c.unicode() < 128 ? std::strchr(digits, char(c.unicode())) : nullptr;
        // strchr also matches the terminating zero of `digits`, so a NUL character must be refused
        // separately.
        if (!at || *at == 0)
            return std::nullopt;
        // "2710" runs through 2, 39, 625 to 10000; four digits cannot exceed 65535.
        port = port * 16 + int(at - digits);
    }
    return quint16(port);
}

QString lengthText(qint64 length) {
    return QString::number(length).rightJustified(10, ' ');
}

QByteArray dataToken() {
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes.toHex().toUpper();
}

bool isToken(QByteArrayView line, QByteArrayView token) {
    if (token.isEmpty() || line.size() != token.size())
        return false;
    // Differences of all bytes are gathered without an early exit, so the time taken does not
    // depend on where the first one lies.
    char differs = 0;
    for (qsizetype at = 0; at < token.size(); ++at)
        differs |= char(line[at] ^ token[at]);
    return differs == 0;
}

QString dataPortReply(const QString& head, quint16 port, const QByteArray& token) {
    return head + " " + PORTTOCHAR(port) + " " + QString::fromLatin1(token);
}

QString dataPortReply(const QString& head, quint16 port, const QByteArray& token, qint64 length) {
    return dataPortReply(head, port, token) + " " + lengthText(length);
}

std::optional<DataPort> readDataPort(const QString& reply, const QString& head) {
    // simplified() shrinks the padding of lengthText to one blank; without it the split would
    // yield empty parts and the count below would fail.
    const QStringList parts = reply.simplified().split(' ');
    const bool download = head == u"RECIPORT";
    if (parts.size() != (download ? 4 : 3) || parts[0] != head)
        return std::nullopt;
    const std::optional<quint16> port = CHARTOPORT(parts[1]);
    const QByteArray token = parts[2].toLatin1();
    if (!port || token.size() != 32 ||
        !std::ranges::all_of(token, [](char c) { return std::strchr(digits, c) && c != 0; }))
        return std::nullopt;
    bool number = true;
    const qint64 length = download ? parts[3].toLongLong(&number) : 0;
    if (!number || length < 0)
        return std::nullopt;
    return DataPort{*port, token, length};
}

std::optional<QByteArray> takeLine(QByteArray& text) {
    const qsizetype end = text.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    // The line is copied before the buffer is cut. An empty line gives an empty array, not
    // nullopt, so a caller can tell it from an unfinished one.
    QByteArray line = text.left(end);
    text.remove(0, end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

Command readCommand(const QByteArray& line) {
    const QString text = decode(line);
    // Only this prefix is upper-cased; arguments are cut from `text` and keep their case.
    const QString head = text.left(11).toUpper();
    const auto after = [&](int from) { return text.mid(from).trimmed(); };
    if (head.startsWith("USER "))
        return {Command::Kind::User, after(5)};
    if (head.startsWith("PASS "))
        return {Command::Kind::Password, text.mid(5)}; // a password may begin or end with a blank
    if (head == "STOP_SERVER")
        return {Command::Kind::StopServer};
    if (head.startsWith("QUIT"))
        return {Command::Kind::Quit};
    if (head.startsWith("SEND")) {
        bool number = false;
        // Ten characters after "SEND " match the width of lengthText; trimming removes its
        // padding.
        const qint64 length = text.mid(5, 10).trimmed().toLongLong(&number);
        if (number && length > 0 && length <= longestPayload)
            return {Command::Kind::Send, {}, length};
        return {};
    }
    if (head.startsWith("RECI")) {
        // The reference is the eight characters after "RECI " on a longer line. One that names no answer, or
        // is not a reference at all, is answered all the same, with an answer of length 0, so that the client
        // does not wait for it.
        const QString reference = text.size() > 12 ? text.mid(5, 8) : text.mid(5);
        return {Command::Kind::Receive, isReference(reference) ? reference : QString()};
    }
    return {};
}

} // namespace tavelorn
