/*
 * Checks numbered locks and life signs, both between objects in one process and against a second
 * process. The child reports held or refused once it has tried for lock 7, so the tests read that
 * line before relying on its state. Ending it through a message removes its sign, while killing it
 * leaves the sign behind as abandoned.
 */
#include "platform/files/files.h"
#include "platform/files/life_sign.h"
#include "platform/values/error.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"

#include <thread>

namespace tavelorn {
namespace {

using namespace std::chrono_literals;
using enum FileLocks::Mode;
using enum LifeSign::State;

class Locks : public testing::Test {
    TemporaryFolder folder_;
};

TEST_F(Locks, ShareOrExcludeAndARefusalKeepsWhatWasHeld) {
    FileLocks one("LOCKS"), two("locks");
    ASSERT_TRUE(one.tryLock(1, Shared));
    ASSERT_TRUE(two.tryLock(1, Shared));
    // Asking for exclusive use fails while two shares the lock, and one keeps its own share, as
    // the next check from two shows.
    EXPECT_FALSE(one.tryLock(1));
    EXPECT_TRUE(two.isTaken(1));
    EXPECT_FALSE(two.isTaken(1, Shared));
    EXPECT_TRUE(two.tryLock(2));
    EXPECT_TRUE(two.tryLock(INT64_MAX));

    two.unlock(1);
    EXPECT_TRUE(one.tryLock(1));
    // A lock held by the asking object itself does not count as taken.
    EXPECT_FALSE(one.isTaken(1));
    EXPECT_THROW(FileLocks("missing\\LOCKS"), Error);
}

TEST_F(Locks, AreNotInheritedByStartedPrograms) {
    auto locks = std::make_unique<FileLocks>("LOCKS");
    ASSERT_TRUE(locks->tryLock(7));
    ChildProcess other("lock_holder");
    EXPECT_EQ(other.readLine(), "refused");
    // The lock must come free with this object alone, although the child was started while it was
    // held.
    locks.reset();
    EXPECT_TRUE(FileLocks("LOCKS").tryLock(7));
}

TEST_F(Locks, AreWaitedForUntilTheOtherProcessEnds) {
    ChildProcess other("lock_holder");
    ASSERT_EQ(other.readLine(), "held");
    FileLocks locks("LOCKS");
    EXPECT_FALSE(locks.lock(7, 10ms));

    other.send("end");
    // The 30 seconds are only an upper limit; the wait ends once the child lets go.
    EXPECT_TRUE(locks.lock(7, 30s));
    EXPECT_EQ(other.wait(), 0);
    EXPECT_EQ(LifeSign::test("_OTHER.UID"), Missing);
    EXPECT_FALSE(fileExists("_OTHER.UID"));
}

TEST_F(Locks, AKilledProcessFreesItsLocksAndAbandonsItsSign) {
    ChildProcess other("lock_holder");
    ASSERT_EQ(other.readLine(), "held");
    EXPECT_THROW(LifeSign("_OTHER.UID"), Error);
    EXPECT_FALSE(LifeSign::removeIfAbandoned("_OTHER.UID"));
    EXPECT_EQ(LifeSign::test("_other.uid"), Held);

    other.kill();
    EXPECT_TRUE(FileLocks("LOCKS").tryLock(7));
    EXPECT_EQ(LifeSign::test("_OTHER.UID"), Abandoned);
    EXPECT_TRUE(LifeSign::removeIfAbandoned("_OTHER.UID"));
    EXPECT_EQ(LifeSign::test("_OTHER.UID"), Missing);
}

TEST_F(Locks, ASignThatIsBeingTakenIsNeverClearedAway) {
    // The sweeper runs against a sign being taken and dropped 1000 times, to hit the moments in
    // between. Leaving the test, even by a failed assertion, stops and joins the thread.
    const std::jthread sweeper([](const std::stop_token& stop) {
        while (!stop.stop_requested())
            LifeSign::removeIfAbandoned("_OWN.UID");
    });
    for (int round = 0; round < 1000; ++round) {
        const LifeSign sign("_OWN.UID");
        ASSERT_EQ(LifeSign::test("_OWN.UID"), Held);
    }
}

} // namespace
} // namespace tavelorn
