#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace tavelorn::bench {

/// A TCP relay on loopback between the program and a server, which holds every piece of what passes for a
/// while in each direction, as a link between two buildings does: a round trip through it costs twice the
/// delay more. It relays until it is destroyed.
class SlowLink {
public:
    /// Relays to `port` on 127.0.0.1, from a free port of its own.
    SlowLink(int port, std::chrono::microseconds delay);
    SlowLink(const SlowLink&) = delete;
    SlowLink& operator=(const SlowLink&) = delete;
    ~SlowLink();

    /// Where the program connects to instead of the server.
    int port() const;

private:
    struct Relay;
    std::unique_ptr<Relay> relay_;
};

} // namespace tavelorn::bench
