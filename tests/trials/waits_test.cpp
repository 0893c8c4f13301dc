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

} // namespace
} // namespace tavelorn
