#include "platform/values/error.h"
#include "support/child_process.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

// A trial waits for its programs for as long as they work, as slowly as a loaded machine may make them, and
// gives up only on one that stands still.
TEST(TrialWaits, LastAsLongAsTheProgramWorksAndEndWhereItStandsStill) {
    ChildProcess standing("/bin/sh", {"-c", "sleep 5; echo slept"});
    ChildProcess working("/bin/sh", {"-c", "end=$(($(date +%s) + 4)); while [ $(date +%s) -lt $end ]; do :; done; "
                                           "echo worked"});
    EXPECT_THROW(standing.readLineWhileWorking(1s), Error);
    EXPECT_EQ(working.readLineWhileWorking(1s), "worked");
}

// Waiting for a program to end is bounded by the caller, so that a server's stop, which waits for the server
// itself, can be given longer than half a minute; past it the wait fails, with the program still there.
TEST(TrialWaits, ForTheEndOfAProgramLastAsLongAsTheCallerAllows) {
    ChildProcess quick("/bin/sh", {"-c", "sleep 0.2; exit 3"});
    EXPECT_EQ(quick.wait(5s), 3);

    ChildProcess slow("/bin/sh", {"-c", "sleep 5"});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(slow.wait(300ms), Error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_TRUE(slow.isRunning());
}

} // namespace
} // namespace tavelorn
