/*
 * Accepts the program's connections on a loopback port and opens one to the server for each, then
 * carries bytes both ways with a fixed delay. Each direction has a reader thread that stamps what
 * it reads with a due time and queues it, and a writer thread that sends it once that time has
 * come. An empty piece in the queue marks the end, whether a side closed or the link is being
 * taken down. Teardown depends on order: accepting stops first, then the directions end, and only
 * then are their sockets closed.
 */
#include "slow_link.h"

#include "platform/values/error.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace tavelorn::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// How often a waiting thread looks whether the link is being taken down.
constexpr int pollMs = 50;

// Without this the kernel may hold a small write back until earlier data is acknowledged, a wait
// that would add to the set delay.
void noDelay(int socket) {
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

/// One direction of one connection: what is read from `from` is written to `to` once the delay has passed.
/// A reader and a writer, so that pieces that follow one another closely each wait only their own delay.
class Direction {
public:
    Direction(int from, int to, std::chrono::microseconds delay, const std::atomic<bool>& stopping)
        : from_(from), to_(to), delay_(delay), stopping_(stopping), reader_([this] { read(); }),
          writer_([this] { write(); }) {}
    ~Direction() {
        reader_.join();
        writer_.join();
    }

private:
    // The delay is the same for all pieces and one thread queues them, so due times never decrease
    // and the writer need only look at the front. With a delay of 500 µs, pieces read at 0 and 100
    // µs leave at 500 and 600 µs, not at 500 and 1000.
    struct Piece {
        Clock::time_point due;
        std::vector<char> bytes; // empty: the other side has closed
    };

    void read() {
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            pollfd ready{from_, POLLIN, 0};
            const int polled = poll(&ready, 1, pollMs);
            // Looked at after each poll, so an idle reader notices the stop within about pollMs.
            // The empty piece it then queues is what lets the writer end too.
            if (stopping_)
                return pass({});
            if (polled <= 0)
                continue;
            const ssize_t got = ::read(from_, buffer.data(), buffer.size());
            // End of stream and a read error both end the direction; data pieces therefore always
            // hold at least one byte and can't be mistaken for the end mark.
            if (got <= 0)
                return pass({});
            pass(std::vector<char>(buffer.begin(), buffer.begin() + got));
        }
    }
    void pass(std::vector<char> bytes) {
        const std::lock_guard lock(mutex_);
        pieces_.push_back({Clock::now() + delay_, std::move(bytes)});
        arrived_.notify_one();
    }
    void write() {
        for (;;) {
            Piece piece;
            {
                std::unique_lock lock(mutex_);
                arrived_.wait(lock, [&] { return !pieces_.empty(); });
                piece = std::move(pieces_.front());
                pieces_.pop_front();
            }
            // Sleeps with the mutex released, so the reader can go on stamping and queueing
            // meanwhile.
            std::this_thread::sleep_until(piece.due);
            if (piece.bytes.empty()) {
                // Closes only the sending half: the opposite direction may still carry an answer
                // over the same socket.
                shutdown(to_, SHUT_WR);
                return;
            }
            // A write may take only part of the piece, so the rest is offered again from where it
            // stopped.
            for (std::size_t sent = 0; sent < piece.bytes.size();) {
                const ssize_t put = ::write(to_, piece.bytes.data() + sent, piece.bytes.size() - sent);
                if (put <= 0)
                    return drain();
                sent += static_cast<std::size_t>(put);
            }
        }
    }
    /// Once the other side cannot take more, what still comes is thrown away until the end.
    void drain() {
        for (;;) {
            std::unique_lock lock(mutex_);
            arrived_.wait(lock, [&] { return !pieces_.empty(); });
            const bool end = pieces_.front().bytes.empty();
            pieces_.pop_front();
            if (end)
                return;
        }
    }

    int from_, to_;
    std::chrono::microseconds delay_;
    const std::atomic<bool>& stopping_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Piece> pieces_;
    // Declared last, because both threads start in the constructor and use the mutex, condition
    // and queue at once.
    std::thread reader_, writer_;
};

/// A connection of the program and its own to the server.
struct Connection {
    Connection(int program, int server, std::chrono::microseconds delay, const std::atomic<bool>& stopping)
        : program(program), server(server), up(program, server, delay, stopping),
          down(server, program, delay, stopping) {}
    int program, server;
    Direction up, down;
};

/// Closes the sockets after the directions that use them have ended.
struct Closed {
    ~Closed() {
        for (const int socket : sockets)
            close(socket);
    }
    std::vector<int> sockets;
};

} // namespace

struct SlowLink::Relay {
    int listening = -1;
    int port = 0;
    int serverPort;
    std::chrono::microseconds delay;
    std::atomic<bool> stopping = false;
    Closed closed; // destroyed after the connections
    // A list, since a Direction can be neither copied nor moved: its threads hold its address.
    std::list<Connection> connections;
    std::thread accepting;

    void accept() {
        for (;;) {
            pollfd ready{listening, POLLIN, 0};
            const int polled = poll(&ready, 1, pollMs);
            if (stopping)
                return;
            if (polled <= 0)
                continue;
            const int program = ::accept(listening, nullptr, nullptr);
            if (program < 0)
                continue;
            const int server = connectToServer();
            if (server < 0) {
                // The program sees its connection closed when the server can't be reached, and the
                // relay goes on accepting.
                close(program);
                continue;
            }
            noDelay(program);
            closed.sockets.push_back(program);
            closed.sockets.push_back(server);
            connections.emplace_back(program, server, delay, stopping);
        }
    }
    int connectToServer() const {
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(serverPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            if (server >= 0)
                close(server);
            return -1;
        }
        noDelay(server);
        return server;
    }
};

SlowLink::SlowLink(int port, std::chrono::microseconds delay) : relay_(std::make_unique<Relay>()) {
    relay_->serverPort = port;
    relay_->delay = delay;
    relay_->listening = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0; // a free one
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (relay_->listening < 0 ||
        bind(relay_->listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(relay_->listening, 64) != 0 ||
        getsockname(relay_->listening, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor of SlowLink does not run when its constructor throws, so the socket is
        // closed here.
        if (relay_->listening >= 0)
            close(relay_->listening);
        throw Error("The slow link could not listen on loopback.");
    }
    relay_->port = ntohs(address.sin_port);
    // Started last, once the fields that the thread reads are set.
    relay_->accepting = std::thread([relay = relay_.get()] { relay->accept(); });
}

SlowLink::~SlowLink() {
    // After the join no thread adds connections, so clearing them needs no lock. Clearing waits
    // for their threads, which watch the same flag; their sockets close later, with the relay
    // itself.
    relay_->stopping = true;
    relay_->accepting.join();
    close(relay_->listening);
    relay_->connections.clear();
}

int SlowLink::port() const {
    return relay_->port;
}

} // namespace tavelorn::bench
