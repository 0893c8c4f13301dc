/*
 * Splits a request file into blocks, sends them one after another over HTTP and collects the
 * answers that are wanted in the answer file. XMLCLNT() empties the answer file, reads the request
 * file byte by byte and hands each finished block to Run::send(), which stops the reading when it
 * returns false. send() repeats exchange() while nothing comes back, then checks status and
 * content. One Run lives for the whole file and carries the deadline, the cookie of the latest
 * accepted answer and whether any connection has succeeded, so the blocks must be sent in file
 * order.
 */
#include "core/web/http_client.h"

#include "core/context/settings.h"
#include "platform/files/files.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/net/http.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "platform/values/error.h"

#include <QUrl>

namespace tavelorn {
namespace {

using namespace std::chrono_literals;
using net::HttpAnswer;
using net::HttpFailure;
using net::HttpRequest;

constexpr int passLimit = 10;
constexpr std::chrono::seconds answerTimeout = 100s;

/// One request of the file, with the test of its answer.
struct Block {
    // The parser fills these byte by byte; an empty tag or value means that the answer is not
    // tested for content.
    QByteArray text, tag, value;
    bool answerFollowed = false; ///< ended by byte 5: its answer goes into the file, then byte 2
};

// Nothing is the one outcome that send() tries again. Refused covers a status outside 200 to 299
// as well as a transfer that broke off; like Interrupted, it ends the file.
enum class Outcome { Answered, Refused, Nothing, Interrupted };

class Run {
public:
    // The deadline is set once, so it limits the whole file and not a single request. Zero or
    // negative minutes leave it empty, which means no limit.
    Run(QString host, int port, QString answerFile, int stopMinutes, bool showLog)
        : host_(std::move(host)), port_(port), answerFile_(std::move(answerFile)), showLog_(showLog),
          deadline_(stopMinutes > 0 ? Clock::now() + stopMinutes * 60 : DateTime()) {}

    /// False when reading the file must stop.
    bool send(Block& block, bool last);
    bool lastSucceeded() const { return lastSucceeded_; }
    void log(const QString& line, bool dated = true);

private:
    std::pair<Outcome, QByteArray> exchange(const QByteArray& text);
    HttpRequest requestOf(QByteArray text) const;
    bool passes(const Block& block, const QByteArray& answer);

    QString host_;
    int port_;
    QString answerFile_;
    bool showLog_;
    DateTime deadline_;
    // A complete "Cookie: ..." line with its line end, or empty. Each accepted answer replaces it,
    // so an answer that sets no cookie clears it.
    QByteArray cookie_;
    QString reason_;
    bool everConnected_ = false, unreachable_ = false, lastSucceeded_ = false;
};

void Run::log(const QString& line, bool dated) {
    appendText("xml.txt", (dated ? czech::dateTime(Clock::now()) + ' ' : QString()) + line + "\r\n");
    if (showLog_)
        prompter().notify(line);
}

/// The cookie of an answer, as the line that carries it to the next request.
QByteArray cookieOf(const QByteArray& answer) {
    for (const QByteArray& line : answer.left(answer.indexOf("\r\n\r\n")).split('\n'))
        if (line.toLower().startsWith("set-cookie:"))
            return line.trimmed().mid(4) + "\r\n";
    return {};
}

// The cookie line goes in right after the Host line; a request without one is sent without the
// cookie.
QByteArray withCookie(const QByteArray& text, const QByteArray& cookie) {
    if (cookie.isEmpty())
        return text;
    QByteArray result;
    for (const QByteArray& line : text.split('\n')) {
        result += line + '\n';
        if (line.toLower().startsWith("host:"))
            result += cookie;
    }
    // The loop ends every piece with a line feed, one more than the text had, and the extra one
    // would lengthen the body.
    result.chop(1);
    return result;
}

// Turns the block's raw text into a request for the library. Throws Error when the first line
// lacks a method or a target, which XMLCLNT() logs before it gives up the file.
HttpRequest Run::requestOf(QByteArray text) const {
    text = withCookie(text, cookie_);
    const qsizetype headEnd = text.indexOf("\r\n\r\n");
    const QByteArray head = headEnd < 0 ? text.trimmed() : text.left(headEnd);
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    if (requestLine.size() < 2)
        throw Error("Požadavek nemá platný první řádek.");

    HttpRequest request;
    request.method = requestLine[0];
    request.body = headEnd < 0 ? QByteArray() : text.mid(headEnd + 4);
    request.caFile = installationSetting("CACERTS").trimmed();
    const QString target = QString::fromLatin1(requestLine[1]);
    const QUrl address(target);
    // A port written into the host is cut off, since port_ decides: "srv:8080" gives "srv".
    const QString given = host_.section(u':', 0, 0);
    if (address.isRelative()) {
        request.url =
            QString("%1://%2:%3%4").arg(port_ == 443 ? "https" : "http", given).arg(port_).arg(target);
    } else {
        request.url = target;
        if (address.host().compare(given, Qt::CaseInsensitive) != 0)
            request.proxy = QString("%1:%2").arg(given).arg(port_);
    }
    for (const QByteArray& line : lines) {
        const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
        if (name == "content-length" || line.isEmpty())
            continue; // the library counts the body itself
        (name == "proxy-authorization" ? request.proxyHeaders : request.headers) << line;
    }
    // The proxy's login never stands in the request file; it comes in memory.
    if (const auto login = variables::find("proxyautorizace"); login && !request.proxy.isEmpty()) {
        // The variable holds a whole header line, name included, and is added as it stands.
        const QByteArray line = login->as<QString>().trimmed().toLatin1();
        if (!line.isEmpty())
            request.proxyHeaders << line;
    }
    // The wait is the shorter of 100 s and the time left, but at least 1 s: with 120 s left it is
    // 100 s, with 30 s left 30 s.
    request.timeout = answerTimeout;
    if (!deadline_.isEmpty())
        request.timeout =
            std::min(answerTimeout, std::chrono::seconds(std::max<qint64>(1, deadline_ - Clock::now())));
    return request;
}

// Makes one attempt. The returned bytes are head and body together, also when the transfer broke
// off midway.
std::pair<Outcome, QByteArray> Run::exchange(const QByteArray& text) {
    if (!deadline_.isEmpty() && Clock::now() >= deadline_) {
        log("Přenos RETR/LIST přerušen TIMEOUT", false);
        return {Outcome::Interrupted, {}};
    }
    const HttpRequest request = requestOf(text);
    // The stop time, not the answer's own time-out, bounds this wait: when it ends the wait, it says so.
    const bool stopTimeBounds = !deadline_.isEmpty() && request.timeout < answerTimeout;
    const HttpAnswer answer = net::fetch(request);
    const QByteArray whole = answer.head + answer.body;
    if (answer.failure == HttpFailure::Connect) {
        // A failed connection is final only while none has succeeded yet. Later on it counts as
        // Nothing, and send() tries again.
        unreachable_ = !everConnected_;
        reason_ = answer.error;
        if (everConnected_)
            log("Nepřipojeno " + answer.error, false);
        return {Outcome::Nothing, {}};
    }
    everConnected_ = true;
    // A server that closes the connection without a byte may have been restarting or busy: the block is
    // asked again.
    if (answer.failure == HttpFailure::Other && whole.isEmpty()) {
        log("NE " + answer.error, false);
        return {Outcome::Nothing, {}};
    }
    if (!answer.received() && answer.failure == HttpFailure::Timeout && stopTimeBounds) {
        log("Přenos RETR/LIST přerušen TIMEOUT", false);
        return {Outcome::Interrupted, whole};
    }
    // Part of an answer, or a time-out even without a byte, is not asked for again, unlike the
    // empty answer above.
    if (!answer.received()) {
        log("Přenos přerušen " + answer.error, false);
        log(QString("Přijato %1 bajtů").arg(whole.size()), false);
        return {answer.failure == HttpFailure::Timeout ? Outcome::Interrupted : Outcome::Refused, whole};
    }
    log(QString("ANO %1").arg(whole.size(), 10), false);
    log(decode(whole), false);
    if (answer.status < 200 || answer.status > 299)
        return {Outcome::Refused, whole};
    return {Outcome::Answered, whole};
}

bool Run::passes(const Block& block, const QByteArray& answer) {
    if (block.tag.isEmpty() || block.value.isEmpty())
        return true;
    // A prefix is enough: the value "OK" also accepts an element that holds "OK 15".
    return VRATXMLPOLE(decode(answer), decode(block.tag)).startsWith(decode(block.value));
}

bool Run::send(Block& block, bool last) {
    // A blank block is skipped without touching lastSucceeded_, so line ends after the final byte
    // 2 leave the result of the request before them standing.
    if (block.text.trimmed().isEmpty())
        return true;
    lastSucceeded_ = false;
    std::pair<Outcome, QByteArray> result{Outcome::Nothing, {}};
    for (int pass = 1; pass <= passLimit && result.first == Outcome::Nothing; ++pass) {
        if (pass > 1)
            prompter().notify("Opakuji přenos", 1s);
        if (last)
            prompter().notify(decode(block.text.left(30)));
        result = exchange(block.text);
        if (unreachable_) {
            log("Nelze se spojit, Důvod " + reason_);
            return false;
        }
    }
    const auto& [outcome, answer] = result;
    if (outcome != Outcome::Answered) {
        log(QString(last ? "Neplatná odpověď.  2 " : "Neplatná odpověď.  1 ") + decode(answer));
        return false;
    }
    // The answer is written before its content is tested, so one that fails the test is still in
    // the file. An earlier block ended by byte 2 leaves no answer there.
    if (last)
        appendBytes(answerFile_, answer);
    else if (block.answerFollowed)
        appendBytes(answerFile_, answer + '\x02');
    if (!passes(block, answer)) {
        log("Špatná odezva " + decode(answer));
        return false;
    }
    log("Přenos OK.");
    cookie_ = cookieOf(answer);
    lastSucceeded_ = true;
    return true;
}

// Text that is not a number reads as 0 and, like a negative number, gives 80.
int portOf(const Value& port) {
    const int number = port.is(ValueType::Text) ? port.as<QString>().trimmed().toInt()
                       : port.isEmpty()         ? 0
                                                : port.as<int>();
    return number > 0 ? number : 80;
}

int minutesOf(const Value& minutes) {
    if (minutes.isEmpty())
        return 0;
    return minutes.is(ValueType::Text) ? minutes.as<QString>().trimmed().toInt() : minutes.as<int>();
}

} // namespace

bool XMLCLNT(const QString& host, const Value& port, const QString& requestFile, const QString& answerFile,
             const Value& stopMinutes, bool showLog) {
    try {
        // Emptied before any other check, so that no later failure leaves an older run's answer to
        // be read as a new one.
        writeBytes(answerFile, {});
    } catch (const Error&) {
        return false;
    }
    Run run(host.trimmed(), portOf(port), answerFile, minutesOf(stopMinutes), showLog);
    run.log("Spuštěna komunikace");
    if (requestFile.trimmed().isEmpty()) {
        run.log("Není zadán soubor přenosu.");
        return false;
    }
    if (!fileExists(requestFile)) {
        run.log("Neexistuje soubor přenosu.");
        return false;
    }
    QByteArray content;
    try {
        content = readBytes(requestFile);
    } catch (const Error&) {
        run.log("Nelze zpracovat soubor přenosu.");
        return false;
    }
    try {
        Block block;
        // Points at the field that receives the coming bytes. "GET /a", byte 3, "STAV", byte 4,
        // "OK", byte 2 fills text, tag and value in turn and then sends the block.
        QByteArray* into = &block.text;
        for (const char byte : content) {
            if (byte == '\x02' || byte == '\x05') {
                block.answerFollowed = byte == '\x05';
                if (!run.send(block, false))
                    return false;
                block = {};
                // Without this the next request's text would run on into the tag or value that was
                // filled last.
                into = &block.text;
            } else if (byte == '\x03')
                into = &block.tag;
            else if (byte == '\x04')
                into = &block.value;
            else
                *into += byte;
        }
        // What follows the last byte 2 or 5 is the final block. send() also returns true for a
        // blank one, so lastSucceeded() is asked too; a file with no request at all thus gives
        // false.
        return run.send(block, true) && run.lastSucceeded();
    } catch (const Error& failure) {
        run.log(failure.message());
        return false;
    }
}

} // namespace tavelorn
