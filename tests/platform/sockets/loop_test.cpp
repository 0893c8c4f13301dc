// A program that serves many connections from one loop: it waits on all of them at once, and a listener that
// finds no descriptor left for a new connection takes it once there is one again.

#include "platform/sockets/sockets.h"

#include <QElapsedTimer>

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <unistd.h>

#include <thread>

namespace tavelorn {
namespace {

TEST(SocketLoop, AWaitOnAllSocketsEndsWhenBytesArrive) {
    Listener listener;
    ASSERT_TRUE(listener.listen(0, true));
    std::thread client([port = listener.port()] {
        std::unique_ptr<Connection> connection = Connection::open("127.0.0.1", port, 5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        connection->send("SEND\r\n", 1000);
        connection->receive(5000);
    });
    std::unique_ptr<Connection> peer;
    QElapsedTimer waited;
    waited.start();
    while (!peer && waited.elapsed() < 5000) {
        waitForSockets(5000);
        peer = listener.take();
    }
    ASSERT_TRUE(peer);
    EXPECT_LT(waited.elapsed(), 2500) << "the connection ends the wait";
    waited.restart();
    while (!peer->hasArrived() && waited.elapsed() < 5000)
        waitForSockets(5000);
    EXPECT_EQ(peer->take(100), "SEND\r\n");
    EXPECT_LT(waited.elapsed(), 2500) << "so do the bytes";
    peer->post("OK");
    peer->closeSoon();
    while (!peer->closed() && waited.elapsed() < 5000)
        waitForSockets(100);
    EXPECT_TRUE(peer->closed()) << "once what was posted has gone";
    client.join();
}

TEST(SocketLoop, AListenerThatFindsNoDescriptorLeftTakesTheConnectionsOnceThereAre) {
    Listener listener;
    ASSERT_TRUE(listener.listen(0, true));
    // Both asked once while descriptors are left: a sanitized build checks each call's object by a descriptor of
    // its own, once for each type, and would find none below.
    EXPECT_FALSE(listener.take());
    waitForSockets(1);
    // The system takes the connections at once; the listener is to accept them when its thread next waits.
    std::vector<std::unique_ptr<Connection>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(Connection::open("127.0.0.1", listener.port(), 2000));
        ASSERT_TRUE(clients.back());
    }
    // No descriptor may be opened now: the lowest free one is the limit.
    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &usual), 0);
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit none = usual;
    none.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    int taken = 0;
    for (int pass = 0; pass < 10; ++pass) {
        waitForSockets(20);
        taken += listener.take() != nullptr;
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &usual), 0);
    EXPECT_EQ(taken, 0) << "without a descriptor nothing can be accepted";

    QElapsedTimer waited;
    waited.start();
    while (taken < 3 && waited.elapsed() < 5000) {
        waitForSockets(50);
        while (listener.take())
            ++taken;
    }
    EXPECT_EQ(taken, 3) << "it accepts again";
}

} // namespace
} // namespace tavelorn
