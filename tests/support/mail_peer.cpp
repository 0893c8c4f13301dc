/*
 * Runs the mail server script of the tests and takes apart the messages it stores. MailPeer starts
 * the script on a folder and later reads one pair of numbered files per mail from it; ReceivedMail
 * searches the raw text anew on each call, splitting it into leaf parts. The parsing covers only
 * certain spellings, such as quoted boundaries and base64 words in UTF-8, and leaves other forms
 * as they are.
 */
#include "support/mail_peer.h"

#include "support/source_folder.h"

#include "platform/values/error.h"

#include <QFile>
#include <QRegularExpression>

namespace tavelorn {
namespace {

// A file that cannot be opened reads as empty, which MailPeer::received takes as the end of the
// mails.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString decodedWords(const QString& text) {
    static const QRegularExpression word(R"(=\?UTF-8\?B\?([A-Za-z0-9+/=]*)\?=)");
    QString decoded = text;
    // White space between two encoded words only separates them and is not part of the text. It
    // has to go before decoding, while the marks of both words are still there.
    decoded.replace(QRegularExpression(R"(\?=\s+=\?)"), "?==?");
    // Each round replaces the first word left, so "=?UTF-8?B?QWhvag==?= Jan" becomes "Ahoj Jan"
    // and the loop ends when no word matches.
    for (QRegularExpressionMatch match = word.match(decoded); match.hasMatch(); match = word.match(decoded))
        decoded.replace(match.capturedStart(), match.capturedLength(),
                        QString::fromUtf8(QByteArray::fromBase64(match.captured(1).toLatin1())));
    return decoded;
}

/// The headers and the content of every leaf part, outermost first.
struct Part {
    QByteArray headers;
    QByteArray content;
};

// Calls itself for each piece of a multipart entity, so nested parts come out in the order of the
// message. An entity without a boundary in its headers is a leaf; one without a blank line is all
// headers and has empty content.
void collectParts(const QByteArray& entity, std::vector<Part>& parts) {
    const qsizetype end = entity.indexOf("\r\n\r\n");
    const QByteArray headers = entity.left(end < 0 ? entity.size() : end);
    const QByteArray content = end < 0 ? QByteArray() : entity.mid(end + 4);
    static const QRegularExpression boundary("boundary=\"([^\"]+)\"");
    const QRegularExpressionMatch match = boundary.match(QString::fromLatin1(headers));
    if (!match.hasMatch()) {
        parts.push_back({headers, content});
        return;
    }
    const QByteArray marker = "--" + match.captured(1).toLatin1();
    const QList<QByteArray> pieces = content.split('\n');
    QByteArray piece;
    bool inside = false;
    for (const QByteArray& line : pieces) {
        // Splitting at the line feed leaves the carriage return on the line. The comparison
        // ignores it, but the piece keeps it, so that the search for the blank line works in the
        // nested call.
        const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
        if (bare == marker || bare == marker + "--") {
            // Nothing is open at the first marker, so the text before it is dropped. The closing
            // marker ends the last piece and leaves inside false, which drops what follows it.
            if (inside)
                collectParts(piece, parts);
            piece.clear();
            inside = bare == marker;
            continue;
        }
        // The line break before a marker stays at the end of the piece, so the content of a part
        // that is not base64 ends with it.
        if (inside)
            piece += line + '\n';
    }
}

std::vector<Part> partsOf(const QByteArray& text) {
    std::vector<Part> parts;
    collectParts(text, parts);
    return parts;
}

// Any other encoding, such as quoted-printable, is returned as it was sent.
QByteArray decoded(const Part& part) {
    return part.headers.contains("Content-Transfer-Encoding: base64") ? QByteArray::fromBase64(part.content)
                                                                      : part.content;
}

// The plain name wins when both forms are present. The extended one is percent-encoded:
// "a%20b.pdf" gives "a b.pdf".
QString nameOf(const Part& part) {
    static const QRegularExpression plain("filename=\"([^\"]*)\""), extended("filename\\*=UTF-8''([^\\s;]*)");
    const QString headers = QString::fromLatin1(part.headers);
    if (const QRegularExpressionMatch match = plain.match(headers); match.hasMatch())
        return match.captured(1);
    if (const QRegularExpressionMatch match = extended.match(headers); match.hasMatch())
        return QString::fromUtf8(QByteArray::fromPercentEncoding(match.captured(1).toLatin1()));
    return {};
}

} // namespace

QString ReceivedMail::header(const QByteArray& name) const {
    const QByteArray head = text.left(text.indexOf("\r\n\r\n"));
    // A header folded over several lines becomes one line first, or only its beginning would be
    // found. If a header occurs twice, the first counts.
    const QString unfolded = QString::fromLatin1(head).replace(QRegularExpression("\r\n[ \t]"), " ");
    for (const QString& line : unfolded.split("\r\n")) {
        if (line.startsWith(QString::fromLatin1(name) + ": ", Qt::CaseInsensitive))
            return decodedWords(line.mid(name.size() + 2));
    }
    return {};
}

QByteArray ReceivedMail::part(const QByteArray& type) const {
    for (const Part& each : partsOf(text)) {
        // A part with a Content-Disposition is passed over, so an attached text file is not taken
        // for the body.
        if (each.headers.contains("Content-Type: " + type) && !each.headers.contains("Content-Disposition"))
            return decoded(each);
    }
    return {};
}

QByteArray ReceivedMail::attachment(const QString& name) const {
    for (const Part& each : partsOf(text)) {
        if (nameOf(each) == name)
            return decoded(each);
    }
    return {};
}

QStringList ReceivedMail::attachmentNames() const {
    QStringList names;
    for (const Part& each : partsOf(text)) {
        if (const QString name = nameOf(each); !name.isEmpty())
            names << name;
    }
    return names;
}

MailPeer::MailPeer(Mode mode, const QString& login, const QString& password, const QStringList& refused) {
    QStringList arguments{sourceFolder() + "/tests/support/mail_peer.py", folder_.path()};
    switch (mode) {
    case Mode::Open: arguments << "open"; break;
    case Mode::Login: arguments << "login" << login << password; break;
    case Mode::Refuse: arguments << "refuse"; break;
    case Mode::Mailbox: arguments << "pop3" << login << password; break;
    }
    // The refused entries travel as one argument, joined by commas, after those of the mode.
    if (!refused.isEmpty())
        arguments << "refusing" << refused.join(",");
    server_ = std::make_unique<ChildProcess>("/usr/bin/python3", arguments);
    // The script reports "port 2525" once it is ready, and the number starts after five
    // characters.
    const QString ready = server_->readLine();
    if (!ready.startsWith("port "))
        throw Error("The mail server of the tests did not start: " + ready);
    port_ = ready.mid(5).toInt();
}

std::vector<ReceivedMail> MailPeer::received() const {
    std::vector<ReceivedMail> mails;
    // Mails are numbered from 1 without gaps; the first number without notes ends the list.
    for (int number = 1;; ++number) {
        const QString base = folder_.path() + "/" + QString::number(number);
        const QByteArray notes = contentOf(base + ".txt");
        if (notes.isEmpty())
            return mails;
        // The lines are login, sender, then recipients. Empty parts are kept so that a mail
        // without a login does not move its sender into the first place; the filter then drops
        // empty lines among the recipients.
        const QStringList lines = QString::fromUtf8(notes).split(u'\n', Qt::KeepEmptyParts);
        mails.push_back({.login = lines.value(0),
                         .sender = lines.value(1),
                         .recipients = lines.mid(2).filter(QRegularExpression(".")),
                         .text = contentOf(base + ".eml")});
    }
}

int MailPeer::closedPort() {
    // The port is read before the server is destroyed at the return, so the caller gets a port
    // that was just in use and has lost its listener.
    const MailPeer gone;
    return gone.port();
}

} // namespace tavelorn
