/*
 * Runs the store against a second process, a child driven by one-line commands, to check what each
 * sees of the other's writes and locks. `ask` sends a command and returns its reply, while `send`
 * leaves the child working as the test goes on. SetUp stores the rows 1 and 2 and makes the child
 * hold the sign _ZIJE, which `otherDies` watches to learn that the child's locks are gone.
 */
#include "platform/storage/store_fixture.h"
#include "support/child_process.h"

#include <thread>

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

class TwoProcesses : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // A skip in the base SetUp returns only from there, so this one has to stop by itself
        // before it uses the store.
        if (IsSkipped())
            return;
        addGoods(*store, "A");
        addGoods(*store, "B");
        EXPECT_EQ(other.ask("open"), "ok");
        EXPECT_EQ(other.ask("hold-sign _ZIJE"), "ok");
    }

    /// Kills the other process and waits until the store has seen it go: a server frees the locks of a
    /// connection once it has noticed that the connection ended, which on a busy machine can take longer
    /// than the store's grace for it.
    void otherDies() {
        other.kill();
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // The deadline keeps a sign that stays alive from hanging the test; the checks after the
        // call then fail instead.
        while (store->signLives("_ZIJE") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }

    std::function<void()> changing(RecordNumber number) {
        return
            [this, number] { changeGoods(*store, number, [](StoredRow& row) { row.record.add(stav, 1); }); };
    }

    ChildProcess other{"store_user"};
};
INSTANTIATE_TEST_SUITE_P(, TwoProcesses, testing::ValuesIn(sharedStoreKinds()),
                         testing::PrintToStringParamName());

TEST_P(TwoProcesses, AWriterWaitsForTheOtherAndMayGiveUp) {
    ASSERT_EQ(other.ask("begin"), "ok");
    ASSERT_EQ(other.ask("append C"), "ok");
    // The child's open transaction blocks this one, which gives up after 20 ms and must leave no
    // transaction half begun: the depth stays 0 and the uncommitted C stays unseen.
    EXPECT_THAT([&] { store->begin({.patience = 20ms}); }, failsAs(Reason::Busy, "jiný uživatel"));
    EXPECT_EQ(store->transactionDepth(), 0);
    EXPECT_EQ(codes(*store), "A B");

    other.send("commit");
    // The commit was sent without waiting for its reply, so this write may have to wait for it. C
    // took number 3, hence 4.
    EXPECT_EQ(addGoods(*store, "D"), 4);
}

TEST_P(TwoProcesses, AKilledWriterLeavesOnlyWhatItCommitted) {
    store.reset();
    for (const char* command : {"append C", "begin", "append D", "append-megabytes 12"})
        ASSERT_EQ(other.ask(command), "ok");
    other.kill();

    store = openStore("DATA");
    addGoods(*store, "E");
    // D and the megabytes after it were in the transaction that the kill cut off; C was committed
    // before it began.
    EXPECT_EQ(codes(*store), "A B C E");
}

TEST_P(TwoProcesses, NoWriteIsLostBetweenThem) {
    other.send("count-up 300");
    for (int i = 0; i < 100; ++i)
        changing(1)();
    EXPECT_EQ(other.readLine(), "ok");
    // Both add 1 to the same row, 300 times there and 100 times here, so one lost update would
    // leave less than 400.
    EXPECT_EQ(store->fetch("ZBOZI", 1)->record[stav], 400);
}

TEST_P(TwoProcesses, AWriterThatNeverPausesStarvesNobody) {
    other.send("count-up 9000000");
    // Spins until the child's first increment shows, so that the fifty transactions below really
    // compete with a running writer.
    while (store->fetch("ZBOZI", 1)->record[stav].isZero()) {
    }
    for (int i = 0; i < 50; ++i)
        EXPECT_NO_THROW(inTransaction(*store, changing(2), {.patience = 20s, .durable = false}));
}

TEST_P(TwoProcesses, ARecordLockHoldsUntilItsOwnerDies) {
    ASSERT_EQ(other.ask("lock-row 1"), "ok");
    EXPECT_FALSE(store->tryLock("ZBOZI", 1));
    // A single locked row is enough to refuse a lock of the whole table.
    EXPECT_FALSE(store->tryLockTable("ZBOZI"));
    EXPECT_THAT(changing(1), failsAs(Reason::Busy, "Záznam číslo 1 tabulky ZBOZI"));
    EXPECT_THAT([&] { store->empty("ZBOZI"); }, failsAs(Reason::Busy));

    EXPECT_TRUE(store->tryLock("ZBOZI", 2));
    EXPECT_EQ(other.ask("lock-row 2"), "refused");
    changing(2)();
    addGoods(*store, "C");

    otherDies();
    changing(1)();
    EXPECT_TRUE(store->tryLock("ZBOZI", 1));
}

TEST_P(TwoProcesses, ATableLockHoldsUntilItsOwnerDies) {
    ASSERT_EQ(other.ask("lock-table"), "ok");
    // The lock binds other connections, not its owner, who can still append.
    EXPECT_EQ(other.ask("append C"), "ok");
    EXPECT_FALSE(store->tryLock("ZBOZI", 1));
    EXPECT_THAT(changing(1), failsAs(Reason::Busy));
    EXPECT_THAT([&] { addGoods(*store, "D"); }, failsAs(Reason::Busy, "ZBOZI"));
    EXPECT_THAT([&] { store->drop("ZBOZI"); }, failsAs(Reason::Busy));
    EXPECT_EQ(codes(*store), "A B C");
    // Reading stays allowed under a table lock, so the table can still be copied from.
    copyTable(*store, "ZBOZI", *store, "JINA");

    otherDies();
    EXPECT_TRUE(store->tryLockTable("ZBOZI"));
}

TEST_P(TwoProcesses, AStoreLockHoldsUntilItsOwnerDies) {
    // The lock needs the store to itself, so it is refused until this process lets go of its own
    // connection.
    EXPECT_EQ(other.ask("lock-store"), "refused");
    store.reset();
    ASSERT_EQ(other.ask("lock-store"), "ok");
    EXPECT_THAT([] { openStore("DATA"); }, failsAs(Reason::Busy, "výhradně"));

    other.kill(); // opening waits for the store as long as its patience lasts
    store = openStore("DATA");
    ASSERT_TRUE(store->tryLockStore());
    store->unlockStore();
    // A second connection from this same process counts as another user too, as `store` is still
    // open.
    EXPECT_FALSE(openStore("DATA")->tryLockStore());
}

TEST_P(TwoProcesses, ASignOfLifeHoldsUntilItsOwnerDies) {
    ASSERT_EQ(other.ask("hold-sign _PRIHL01"), "ok");
    EXPECT_TRUE(store->signLives("_PRIHL01"));
    EXPECT_FALSE(store->tryHoldSign("_PRIHL01"));
    ASSERT_TRUE(store->tryHoldSign("_PRIHL02"));
    EXPECT_EQ(other.ask("sign-lives _PRIHL02"), "yes");

    otherDies();
    EXPECT_FALSE(store->signLives("_PRIHL01"));
    EXPECT_TRUE(store->tryHoldSign("_PRIHL01"));
}

} // namespace
} // namespace tavelorn
