/*
 * Runs the client's half of a line-based exchange: commands and replies go over one lasting
 * control connection, each payload over a second one opened for it. A login must succeed first;
 * then `posli` picks the plain, sending or fetching path. All of them wait for replies through
 * `await`, which leaves the text in `data_`, so commands have to run one after another. Failures
 * are logged and mostly returned as false.
 */
#include "exchange/transport/client.h"

#include "exchange/transport/exchange_log.h"
#include "exchange/transport/payload.h"
#include "exchange/transport/wire.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/sockets/sockets.h"
#include "platform/values/code_page.h"

#include <QDateTime>

namespace tavelorn {
namespace {

constexpr int connectWaitMs = 5100;

/// `cln` and `ucho` as formulas see them: the state of the socket, and its close.
class SocketMember : public ScriptObject {
public:
    SocketMember(std::function<int()> state, std::function<void()> close) {
        // The state is a function, so that a reading asks the connection at that moment.
        property(Variable(
            "state", [state] { return Value(state()); }, nullptr));
        method("close", [close] { close(); });
    }
};

} // namespace

ExchangeClient::ExchangeClient(QString host, quint16 port, int timeoutSeconds, std::optional<TlsTrust> trust)
    : host_(std::move(host)), port_(port), trust_(std::move(trust)), timeOut_(timeoutSeconds) {
    // The second argument is ignored, and a missing third one counts as an empty payload.
    method("posli", [this](const QString& command, const Value&, std::optional<QString> payload) {
        return posli(command, payload.value_or(""));
    });
    property("data", data_);
    property("data2", data2_);
    property("time_out", timeOut_);
    // Both functions capture this client, so they may be called only while it lives.
    property(Variable("cln", Value(std::make_shared<SocketMember>([this] { return connected() ? 7 : 0; },
                                                                  [this] { close(); }))));
    // The data connection is opened for each transfer and closed after it.
    property(Variable("ucho", Value(std::make_shared<SocketMember>([] { return 0; }, [] {}))));
}

ExchangeClient::~ExchangeClient() {
    close();
}

bool ExchangeClient::connect(const QString& name, const QString& password) {
    prompter().notify("Waiting for socket to be connected.." + host_ + lengthText(port_));
    control_ = Connection::open(host_, port_, connectWaitMs, trust_, refusal_);
    prompter().clearNotice();
    if (!control_) {
        logAlways("!! " + logTime() +
                  (refusal_.isEmpty() ? QString(" Unable to Connect State  0") : " " + refusal_));
        return false;
    }
    // The password goes only on the wire, never into the log.
    logDetail("-> " + logTime() + " USER " + name);
    // Name and password go out in a row, and one LOGINOK answers both. The wait starts only if
    // both lines were sent.
    if (send("USER " + name) && send("PASS " + password) && await("LOGINOK", timeOut_))
        return true;
    // A server that speaks TLS drops a plain client at its first line, before any answer.
    if (data_.isEmpty() && !connected())
        refusal_ = "Server " + host_ + ":" + QString::number(port_) + " ukončil spojení bez odpovědi" +
                   (trust_ ? QString() : QString(", snad spojení šifruje (TLS) a toto nešifrované nepřijme"));
    logAlways("!! " + logTime() +
              " Přihlášení k serveru odmítnuto: " + (refusal_.isEmpty() ? data_ : refusal_));
    // Closed only after logging, since the tests above need to see whether the server had already
    // dropped the connection.
    close();
    return false;
}

bool ExchangeClient::connected() const {
    return control_ && control_->connected();
}

// QUIT is sent only on a live connection and with a limit of one second, so that closing does not
// wait for the full timeout. Dropping the pointer makes a second call, such as the destructor's,
// do nothing.
void ExchangeClient::close() {
    if (control_) {
        if (control_->connected())
            control_->send("QUIT\r\n", 1000);
        control_->close();
    }
    control_.reset();
}

bool ExchangeClient::posli(const QString& command, const QString& payload) {
    // Cleared before anything can fail, so that a failed command does not leave the previous
    // answer to be read as its own.
    data_.clear();
    data2_.clear();
    if (!connected()) {
        logAlways("!! " + logTime() + " Chyba při příjmu dat.");
        return false;
    }
    // Only the first four letters choose the path. SEND without a payload falls through and goes
    // out as a plain command. For RECI the reference starts after the space: "RECI 123" gives
    // "123".
    const QString head = command.left(4).toUpper();
    if (head == u"SEND" && !payload.isEmpty())
        return sendMessage(payload);
    if (head == u"RECI")
        return fetchAnswer(command.mid(5).trimmed());
    logDetail("-> " + logTime() + " " + command);
    // Apart from STOP_SERVER, a plain command counts as done once sent; its reply is not awaited.
    if (!send(command)) {
        logAlways("!! " + logTime() + " Přenos JINY 3 přerušen 0");
        return false;
    }
    // The server says whether it stops, so that a refusal is not taken for the answer to the next command.
    return command.trimmed().toUpper() != u"STOP_SERVER" || await("STOPOK", timeOut_);
}

bool ExchangeClient::sendMessage(const QString& message) {
    logDetail("-> " + logTime() + " " + message);
    const QByteArray packed = ZabalData(message);
    // With nothing to transfer, a length of zero is announced and no port or confirmation is
    // awaited.
    if (packed.isEmpty())
        return send("SEND " + lengthText(0));
    if (!send("SEND " + lengthText(packed.size()))) {
        logAlways("!! " + logTime() + " Přenos SEND 1 přerušen 0");
        return false;
    }
    // The server names the port and token only after it knows the length, so this reply must come
    // before the data connection. An empty `data_` here means that nothing arrived.
    if (!await("SENDPORT", timeOut_)) {
        if (!data_.isEmpty())
            logAlways("!! " + logTime() + " Přerušen: " + data_);
        return false;
    }
    const std::optional<DataPort> port = readDataPort(data_, "SENDPORT");
    std::unique_ptr<Connection> data = port ? openData(port->port) : nullptr;
    data_.clear();
    if (!data)
        return false;
    logDetail("-> " + logTime() + " Odesláno " + QString::number(packed.size()));
    // The token first: the server takes the data connection for this login's only by it.
    const bool sent = data->send(port->token + "\r\n" + packed, processingWaitSeconds * 1000);
    // The confirmation comes over the control connection, so the data connection can be closed
    // before waiting for it.
    data->close();
    if (!sent || !await("SENDOK", processingWaitSeconds)) {
        logAlways("!! " + logTime() + " Přenos SEND 3 přerušen " + data_);
        return false;
    }
    // The marker is five characters long, so the eight after it are taken: " OUT=00000042" gives
    // "00000042". Formulas receive it only if they have declared the variable.
    const qsizetype out = data_.indexOf(" OUT=");
    if (out >= 0 && variables::exists("commreference"))
        variables::assign("commreference", data_.mid(out + 5, 8));
    return true;
}

bool ExchangeClient::fetchAnswer(const QString& reference) {
    logDetail("-> " + logTime() + " RECI " + reference);
    // Uses the long wait, as the server may need time to prepare its answer.
    if (!send("RECI " + reference) || !await("RECIPORT", processingWaitSeconds)) {
        logAlways("!! " + logTime() + " Přenos RECI 1 přerušen " + data_);
        // A different reply, or none in time, is a failure only when the connection is gone. True
        // therefore does not prove that an answer came; `data2_` is then still empty.
        return connected();
    }
    const std::optional<DataPort> port = readDataPort(data_, "RECIPORT");
    const qint64 length = port ? port->length : 0;
    // A length above the limit is turned down before the data connection is opened.
    std::unique_ptr<Connection> data = port && length <= longestPayload ? openData(port->port) : nullptr;
    data_.clear();
    if (!data)
        return false;
    logDetail("-> " + logTime() + " START\r\n");
    data->send(port->token + "\r\nSTART\r\n", timeOut_ * 1000);
    QByteArray packed;
    QDateTime last = QDateTime::currentDateTime();
    // Ends at the announced length, at a lost connection or after too long a silence. The silence
    // is measured from the last piece, so a slow but steady transfer may take longer than the
    // limit in all.
    while (packed.size() < length && data->connected()) {
        const QByteArray piece = data->receive(100);
        if (!piece.isEmpty()) {
            packed += piece;
            last = QDateTime::currentDateTime();
        } else if (last.secsTo(QDateTime::currentDateTime()) > processingWaitSeconds) {
            logAlways("!! " + logTime() + " Přenos RECI 3 přerušen timeout");
            break;
        }
    }
    data->close();
    prompter().notify("Příjem dokončen " + lengthText(packed.size()) + lengthText(length));
    // Only a complete payload is unpacked: with 990 of 1000 bytes `data2_` stays empty, as it does
    // when unpacking fails.
    if (packed.size() == length && length > 0) {
        data2_ = RozbalData(packed).value_or("");
        logDetail("<- " + logTime() + " " + data2_);
    }
    if (!await("RECIOK", timeOut_)) {
        logAlways("!! " + logTime() + " Přenos 3 přerušen " + data_);
        return false;
    }
    return true;
}

bool ExchangeClient::send(const QString& line) {
    return control_ && control_->send(encode(line + "\r\n"), timeOut_ * 1000);
}

bool ExchangeClient::await(const QString& expected, int seconds) {
    // An earlier reply must not satisfy this wait. The first text to arrive ends it, whether
    // expected or not, and an unexpected one stays in `data_` for the caller's log entry.
    data_.clear();
    const QDateTime until = QDateTime::currentDateTime().addSecs(seconds);
    while (data_.isEmpty() && connected() && QDateTime::currentDateTime() < until)
        data_ = decode(control_->receive(100));
    if (!data_.isEmpty())
        logDetail("<- " + logTime() + " " + data_);
    return data_.startsWith(expected);
}

// Uses the same host and trust as the control connection. On failure the reason is logged here and
// the callers test the pointer.
std::unique_ptr<Connection> ExchangeClient::openData(quint16 port) {
    QString failure;
    std::unique_ptr<Connection> data = Connection::open(host_, port, connectWaitMs, trust_, failure);
    if (!failure.isEmpty())
        logAlways("!! " + logTime() + " " + failure);
    return data;
}

void ExchangeClient::logAlways(const QString& text) {
    ZapisText("C", text);
}

// The switch is read at each call, so turning it on takes effect within a running connection.
void ExchangeClient::logDetail(const QString& text) {
    if (detailedLog())
        ZapisText("C", text);
}

} // namespace tavelorn
