#include "support/socket_relay.h"

#include "platform/sockets/sockets.h"

namespace tavelorn {

quint16 freeLoopbackPort() {
    Listener probe;
    probe.listen(0, true);
    return probe.port();
}

SocketRelay::SocketRelay(quint16 serverPort) {
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    // The sockets belong to the thread that makes them, so the relay makes its own.
    thread_ = std::thread([this, serverPort, &listening] { run(serverPort, listening); });
    port_ = port.get();
}

SocketRelay::~SocketRelay() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

QByteArray SocketRelay::captured() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    const std::lock_guard lock(mutex_);
    return captured_;
}

void SocketRelay::dropAt(const QByteArray& fragment) {
    const std::lock_guard lock(mutex_);
    dropAt_ = fragment;
}

void SocketRelay::run(quint16 serverPort, std::promise<quint16>& listening) {
    Listener listener;
    listener.listen(0, true);
    listening.set_value(listener.port());
    while (!stop_) {
        std::unique_ptr<Connection> client;
        while (!stop_ && !(client = listener.accept(50))) {
        }
        std::unique_ptr<Connection> server =
            client ? Connection::open("127.0.0.1", serverPort, 5000) : nullptr;
        if (!server)
            return;
        // Passes on until one end has closed and nothing is left on the way, or it is stopped.
        bool dropped = false;
        for (bool passed = true;
             !stop_ && !dropped && (passed || (client->connected() && server->connected()));) {
            passed = false;
            for (auto [from, to] :
                 {std::pair{client.get(), server.get()}, std::pair{server.get(), client.get()}}) {
                const QByteArray piece = from->receive(5);
                if (piece.isEmpty())
                    continue;
                passed = true;
                const std::lock_guard lock(mutex_);
                if (from == client.get() && !dropAt_.isEmpty() && piece.contains(dropAt_)) {
                    dropAt_.clear();
                    dropped = true;
                    break;
                }
                captured_ += piece;
                to->send(piece, 5000);
            }
        }
        client->close();
        server->close();
    }
}

} // namespace tavelorn
