#pragma once

#include <QByteArray>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace tavelorn {

/// A loopback port that nothing listens on at the moment of asking.
quint16 freeLoopbackPort();

/// Stands between a client and a server on the loopback, as one on the path would: it takes one connection
/// on its own port, opens one to the server's, passes on whatever comes either way and keeps a copy of it.
/// When that connection ends it takes the next one, as a client that connects anew would make.
class SocketRelay {
public:
    explicit SocketRelay(quint16 serverPort);
    ~SocketRelay();
    SocketRelay(const SocketRelay&) = delete;
    SocketRelay& operator=(const SocketRelay&) = delete;

    quint16 port() const { return port_; }
    /// Everything that crossed it both ways, once both ends have closed or it is stopped.
    QByteArray captured();
    /// The first piece from a client that holds the fragment is not passed on: the relay drops both ends of
    /// that connection, as a line that breaks would, and serves the next connection as before.
    void dropAt(const QByteArray& fragment);

private:
    void run(quint16 serverPort, std::promise<quint16>& listening);

    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    QByteArray captured_;
    QByteArray dropAt_;
    quint16 port_ = 0;
    std::thread thread_;
};

} // namespace tavelorn
