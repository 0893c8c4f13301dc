#pragma once

#include "platform/formula/script_object.h"

#include "platform/sockets/tls.h"

#include <memory>
#include <optional>

namespace tavelorn {

class Connection;

/// The client side of the exchange, as formulas see it in `tcp_comm_obj`: `posli` carries out one command
/// with its replies, `data2` holds the answer of the last RECI, `cln.state` is 7 while the control connection
/// is up.
class ExchangeClient : public ScriptObject {
public:
    /// Over TLS to a server that `trust` names; plain TCP without it.
    ExchangeClient(QString host, quint16 port, int timeoutSeconds, std::optional<TlsTrust> trust);
    ~ExchangeClient() override;

    /// Opens the control connection and logs in as `name`. False when either fails; the connection is then
    /// closed, so that the client reads as not connected.
    bool connect(const QString& name, const QString& password);
    bool posli(const QString& command, const QString& payload);
    bool connected() const;
    void close();
    /// Why the last connection was refused: the server's certificate, or a server that does not speak TLS.
    /// Empty when it was not refused so.
    const QString& refusal() const { return refusal_; }

private:
    bool send(const QString& line);
    /// Waits for a reply that begins with `expected`; the reply is in `data_` either way.
    bool await(const QString& expected, int seconds);
    std::unique_ptr<Connection> openData(quint16 port);
    bool sendMessage(const QString& message);
    bool fetchAnswer(const QString& reference);
    void logAlways(const QString& text);
    void logDetail(const QString& text);

    QString host_;
    quint16 port_;
    std::optional<TlsTrust> trust_;
    int timeOut_;
    std::unique_ptr<Connection> control_;
    QString data_;
    QString data2_;
    QString refusal_;
};

/// The longest the client waits for the server to process a message or to send an answer.
constexpr int processingWaitSeconds = 300;

} // namespace tavelorn
