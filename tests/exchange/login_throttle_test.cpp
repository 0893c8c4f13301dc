// The exchange server's brake on guessed passwords, with a clock that the test moves.

#include "exchange/transport/login_throttle.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class Throttle : public testing::Test {
protected:
    /// How long a password for the name from the address is not tried, in seconds from now.
    int held(const QString& name, const QString& address = "10.0.0.1") const {
        const DateTime until = throttle.heldUntil(name, address);
        return until.isEmpty() ? 0 : int(until - now);
    }
    /// A wrong password once the hold before it has passed.
    QString failLater(const QString& name, const QString& address = "10.0.0.1") {
        now = now + held(name, address);
        return throttle.failed(name, address);
    }

    DateTime now{Date(2026, 3, 16), 9, 30, 0};
    LoginThrottle throttle{[this] { return now; }};
};

TEST_F(Throttle, EachWrongPasswordPastAFewHoldsTheNameLongerUntilItIsLocked) {
    std::vector<int> holds;
    for (int failure = 0; failure < 11; ++failure) {
        failLater(failure % 2 ? "eva" : "Éva");
        holds.push_back(held("EVA", "10.0.0.2"));
    }
    EXPECT_THAT(holds, testing::ElementsAre(0, 0, 0, 0, 0, 1, 2, 4, 8, 15 * 60, 15 * 60));
    EXPECT_EQ(held("ADAM"), 0) << "another name is free, from the same address too";
    EXPECT_EQ(throttle.refusal("Eva", "10.0.0.2"),
              "Heslo pro Eva z 10.0.0.2 nezkoušeno: přihlášení pozdrženo ještě 900 s");

    now = now + 15 * 60;
    throttle.succeeded("EVA");
    EXPECT_EQ(failLater("EVA"), "") << "a login forgets the name's wrong passwords";
    now = now + 2 * 60 * 60;
    for (int failure = 0; failure < 5; ++failure)
        EXPECT_EQ(failLater("ADAM"), "") << "so does an hour without one";
}

TEST_F(Throttle, AnAddressTryingManyNamesIsHeldBackAndLocked) {
    QStringList told;
    for (int name = 0; name < 30; ++name)
        told << failLater("HOST" + QString::number(name));
    const auto first = std::ranges::find_if(told, [](const QString& line) { return !line.isEmpty(); });
    EXPECT_EQ(first - told.begin(), 15) << "fifteen hold nothing back";
    EXPECT_EQ(told[15], "Adresa 10.0.0.1 pozdržena na 1 s po 16 chybných heslech");
    EXPECT_EQ(told.last(), "Adresa 10.0.0.1 zamčena na 15 min po 30 chybných heslech");
    EXPECT_EQ(held("EVA"), 15 * 60);
    EXPECT_EQ(held("EVA", "10.0.0.9"), 0);
    throttle.succeeded("HOST1");
    EXPECT_EQ(held("EVA"), 15 * 60) << "a login that the guesser owns does not free the address";
}

TEST_F(Throttle, AStrangerChangingNamesAndAddressesKeepsOnlySoManyCounts) {
    for (int failure = 0; failure < 10; ++failure)
        failLater("EVA", "10.0.0.1");
    for (int failure = 0; failure < 5; ++failure)
        failLater("ADAM", "10.0.0.2");
    // A minute later, each from an address of its own, so that no address holds anything back.
    now = now + 60;
    for (int name = 0; name < int(LoginThrottle::mostKept); ++name)
        throttle.failed("X" + QString::number(name), "10.1." + QString::number(name));
    EXPECT_EQ(held("EVA", "10.9.9.9"), 14 * 60) << "a lock is the last to be dropped";
    EXPECT_EQ(failLater("ADAM", "10.9.9.8"), "")
        << "Adam's five, older than all others, were dropped for room";
}

} // namespace
} // namespace tavelorn
