/*
 * Runs conformance tests for store kinds that accept more than one connection: `store` and `other`
 * work on the same database, and one checks what it sees of the other's work. Most tests change
 * something through one connection and read or lock through the other, which shows when commits,
 * structure changes, locks, signs of life and comments become visible. Row numbers count from 1 in
 * order of appending, and the locking and paging tests rely on that. Every test starts with the
 * empty table ZBOZI that the base fixture creates.
 */
#include "platform/storage/row_set_locks.h"
#include "platform/storage/store_fixture.h"

namespace tavelorn {
namespace {

/// Two connections to one store.
class SharedStore : public StoreFixture {
protected:
    // The base class creates the store that `other` then opens, so it has to run first. GTEST_SKIP
    // in the base only returns from the base's SetUp, so without the check openStore() would run
    // for a kind that is absent here.
    void SetUp() override {
        StoreFixture::SetUp();
        if (!IsSkipped())
            other = openStore("data");
    }

    std::unique_ptr<Store> other;
};
// The name of each kind becomes the suffix of its tests, by way of PrintTo.
INSTANTIATE_TEST_SUITE_P(, SharedStore, testing::ValuesIn(sharedStoreKinds()),
                         testing::PrintToStringParamName());

TEST_P(SharedStore, OthersSeeAWriteOnceItIsCommitted) {
    addGoods(*store, "A");
    addGoods(*store, "B");
    EXPECT_EQ(codes(*other, {.limit = 1}), "A"); // a read that stops early must not hold on to this state

    store->begin();
    addGoods(*store, "C");
    EXPECT_EQ(codes(*other), "A B");
    // The version is taken while C is written but not committed, so the comparison below shows
    // that the commit itself moves it.
    const std::uint64_t version = other->version("ZBOZI");
    store->commit();

    EXPECT_EQ(codes(*other), "A B C");
    other->begin();
    EXPECT_NE(other->version("ZBOZI"), version);
}

// Paging by row number has to survive changes between two batches. Row 3 leaves the group before
// the second batch and row 5 joins it, so going on after number 2 gives 4 and 5, with nothing
// repeated or left out.
TEST_P(SharedStore, ARangeReadInStoredOrderGoesOnWithOthersCommits) {
    for (const QString code : {"1", "2", "3", "4"})
        addGoods(*store, code, "B");
    // SKUPINA is two characters wide, so the group "B" has the key "B " with its padding.
    RowRequest batch{.tag = "SKUPINA", .range = KeyRange::startingWith("B "), .storedOrder = true, .limit = 2};
    EXPECT_EQ(codes(*other, batch), "1 2");

    changeGoods(*store, 3, [](StoredRow& row) { row.record.set(skupina, "A"); });
    addGoods(*store, "5", "B");
    // In stored order the number alone marks where to go on; no key is given.
    batch.after = RowPosition{.number = 2};
    EXPECT_EQ(codes(*other, batch), "4 5");
}

TEST_P(SharedStore, ASnapshotIgnoresLaterCommits) {
    addGoods(*store, "A");
    // Inside the snapshot even a dropped table stays readable. A transaction cannot begin there,
    // since writing would have to build on a state that others have already left behind.
    other->withSnapshot([&] {
        addGoods(*store, "B");
        store->drop("ZBOZI");
        EXPECT_EQ(codes(*other), "A");
        EXPECT_THAT([&] { other->begin(); }, failsAs(Reason::Other));
    });
    // With the snapshot over, the same read meets the dropped table.
    EXPECT_THAT([&] { codes(*other); }, failsAs(Reason::NoTable));
}

// A connection must not go on answering with a structure it learned before another one altered the
// table. The first round repeats a request that has already run, the second sends one that this
// connection has not sent before, so both a reused and a new statement are covered.
TEST_P(SharedStore, AReadNoticesAnotherStructure) {
    addGoods(*store, "A", "12");
    const RowRequest used{.tag = "KOD"};
    const RowRequest fresh{.tag = "KOD", .backwards = true};
    TableDefinition definition = goodsTable();
    for (const RowRequest& request : {used, fresh}) {
        other->read("ZBOZI", used);
        const std::uint64_t version = other->version("ZBOZI");
        definition.fields[0].width += 1; // the old statement would still run
        store->alter(definition);
        // Another call on the same connection comes between the change and the read; the read
        // after it must still return the new fields.
        other->tableNames();

        EXPECT_EQ(other->read("ZBOZI", request).at(0).record.structure().fields(), definition.fields);
        EXPECT_NE(other->version("ZBOZI"), version);
    }

    // The tag SKUPINA is built on the field SKUPINA, so both go in the same change. Taking out
    // field 1 also shifts the fields behind it, so a read by the old positions would give wrong
    // values.
    definition.fields.erase(definition.fields.begin() + 1);
    definition.tags.pop_back();
    store->alter(definition);
    EXPECT_FALSE(other->fetch("ZBOZI", 1)->record.has(skupina));

    definition.tags.push_back({"NOVY", "STAV"});
    store->alter(definition);
    EXPECT_EQ(codes(*other, {.tag = "NOVY"}), "A");
}

TEST_P(SharedStore, AWriteNoticesAnotherStructure) {
    // The record is made before either change and so keeps the old structure throughout. A new tag
    // leaves the fields as they were, so the record still fits, but the append has to enter it
    // under NOVY as well, or the read by that tag would miss it.
    const Record old = other->shape("ZBOZI")->newRecord().set(kod, "A");
    TableDefinition definition = goodsTable();
    definition.tags.push_back({"NOVY", "STAV"});
    store->alter(definition);
    other->append("ZBOZI", old);
    EXPECT_EQ(codes(*store, {.tag = "NOVY"}), "A");

    // The value "A" would fit into two characters too; the record is refused because its structure
    // is no longer that of the table.
    definition.fields[0].width = 2;
    store->alter(definition);
    EXPECT_THAT([&] { other->append("ZBOZI", old); }, failsAs(Reason::Other, "strukturu"));
}

TEST_P(SharedStore, NewTablesAreNoticedAndOthersKeepTheirShapes) {
    const SharedShape shape = other->shape("ZBOZI");
    EXPECT_EQ(other->shape("JINA"), nullptr);
    store->create(goodsTable().named("JINA"));
    EXPECT_NE(other->shape("JINA"), nullptr);
    // Noticing a new table must not replace the shapes of the unchanged ones, which callers may
    // still hold.
    EXPECT_EQ(other->shape("ZBOZI"), shape);
}

TEST_P(SharedStore, LocksAreCounted) {
    // Row 1 is now locked twice and the table once, all by the same connection, which does not
    // stand in its own way.
    ASSERT_TRUE(store->tryLock("ZBOZI", 1) && store->tryLock("ZBOZI", 1) && store->tryLockTable("ZBOZI"));
    EXPECT_FALSE(other->tryLock("ZBOZI", 2));
    store->unlockTable("ZBOZI");
    store->unlock("ZBOZI", 1);
    // Row 3 was never locked, so this must change nothing. Row 1 still has one of its two locks
    // left, and that one refuses both the table and the row to the other connection.
    store->unlock("ZBOZI", 3);
    EXPECT_FALSE(other->tryLockTable("ZBOZI"));
    EXPECT_FALSE(other->tryLock("ZBOZI", 1));

    store->unlock("ZBOZI", 1);
    EXPECT_TRUE(store->tryLockTable("ZBOZI")) << "a refused lock leaves nothing behind";
    store->unlockTable("ZBOZI");
    EXPECT_TRUE(other->tryLock("ZBOZI", 1));
}

/// Rows locked as a set are locked as each alone would be: counted with the row's own locks, let go by either
/// kind of unlock, and taken all or none.
TEST_P(SharedStore, RowsLockedAsASetAreTheRowsOwnLocks) {
    auto* const many = dynamic_cast<RowSetLocks*>(store.get());
    if (!many)
        GTEST_SKIP() << "the store locks rows one by one";
    const std::vector<RecordNumber> rows{3, 4, 5, 9};
    // Row 5 gets a lock of its own before the set takes it a second time, so it has to outlast the
    // release of the set.
    ASSERT_TRUE(store->tryLock("ZBOZI", 5));
    ASSERT_TRUE(many->tryLockRows("ZBOZI", rows));
    for (const RecordNumber row : {3, 4, 5, 9})
        EXPECT_FALSE(other->tryLock("ZBOZI", row)) << row;
    // Row 6 lies between the locked rows but is not one of them, so the set must not be locked as
    // the range from 3 to 9.
    ASSERT_TRUE(other->tryLock("ZBOZI", 6));
    EXPECT_FALSE(other->tryLockTable("ZBOZI"));

    store->unlock("ZBOZI", 9);
    EXPECT_TRUE(other->tryLock("ZBOZI", 9));
    // The set still names row 9, which `store` has let go of and `other` has locked since. That
    // lock must survive, and the refusal of the set 7 to 10 below depends on it.
    many->unlockRows("ZBOZI", rows);
    EXPECT_TRUE(other->tryLock("ZBOZI", 3) && other->tryLock("ZBOZI", 4));
    EXPECT_FALSE(other->tryLock("ZBOZI", 5)) << "it was locked alone too";
    store->unlock("ZBOZI", 5);
    EXPECT_TRUE(other->tryLock("ZBOZI", 5));

    EXPECT_FALSE(many->tryLockRows("ZBOZI", std::vector<RecordNumber>{7, 8, 9, 10}));
    for (const RecordNumber row : {7, 8, 10})
        EXPECT_TRUE(other->tryLock("ZBOZI", row)) << "a refused set holds none of its rows: " << row;
    // `other` holds all of 3 to 10 by now and gives them up, so only something left behind by
    // `store` could still refuse it the table.
    for (const RecordNumber row : {3, 4, 5, 6, 7, 8, 9, 10})
        other->unlock("ZBOZI", row);
    EXPECT_TRUE(other->tryLockTable("ZBOZI")) << "the set let go of the table too";
}

/// A set of rows heeds the locks that another holds in its table, which one look at the table passes only
/// while there are none.
TEST_P(SharedStore, ASetOfRowsHeedsAnothersLocks) {
    for (const char* code : {"A", "B", "C"})
        addGoods(*store, code);
    // Reads the rows as they are now and returns a function that writes each row's own number into
    // STAV. The vector is captured by value because the function outlives this call. Each call
    // reads afresh, so the later sets start from what the earlier ones wrote.
    const auto setOf = [&](std::initializer_list<RecordNumber> numbers) {
        std::vector<RowUpdate> updates;
        for (const RecordNumber number : numbers) {
            const StoredRow stored = *store->fetch("ZBOZI", number);
            StoredRow changed = stored;
            changed.record.set(stav, number);
            updates.push_back({stored, changed});
        }
        return [&, updates] { store->updateRows("ZBOZI", updates); };
    };
    ASSERT_TRUE(other->tryLock("ZBOZI", 2));
    EXPECT_THAT(setOf({1, 2}), failsAs(Reason::Busy, "Záznam číslo 2"));
    // Row 1 was free, but the set is written whole or not at all, so its STAV is still 0.
    EXPECT_EQ(store->fetch("ZBOZI", 1)->record[stav], 0_d);
    // A lock on row 2 does not hinder a set that leaves that row out.
    setOf({1, 3})();
    EXPECT_EQ(store->fetch("ZBOZI", 3)->record[stav], 3_d);
    other->unlock("ZBOZI", 2);

    ASSERT_TRUE(other->tryLockTable("ZBOZI"));
    // A lock on the table refuses even a single row that nobody has locked.
    EXPECT_THAT(setOf({1}), failsAs(Reason::Busy));
    other->unlockTable("ZBOZI");
    setOf({1, 2})();
    EXPECT_EQ(store->fetch("ZBOZI", 2)->record[stav], 2_d);
}

TEST_P(SharedStore, ASignOfLifeIsSeenByOthersAndEndsWithItsStore) {
    ASSERT_TRUE(store->tryHoldSign("_PRIHL01"));
    EXPECT_TRUE(other->signLives("_PRIHL01"));
    EXPECT_FALSE(other->tryHoldSign("_PRIHL01"));
    EXPECT_TRUE(store->signLives("_PRIHL01")) << "the other's look has left it held";
    ASSERT_TRUE(other->tryHoldSign("_PRIHL02"));
    EXPECT_TRUE(store->signLives("_PRIHL02"));

    other->releaseSign("_PRIHL02");
    EXPECT_FALSE(store->signLives("_PRIHL02"));
    // Destroying the connection has to end its signs just as releaseSign() does, so that the name
    // can be taken again.
    store.reset();
    EXPECT_FALSE(other->signLives("_PRIHL01"));
    EXPECT_TRUE(other->tryHoldSign("_PRIHL01"));
}

TEST_P(SharedStore, ATransactionReadsWhatOthersWroteSinceItsLastOne) {
    store->create(goodsTable().named("JINA"));
    addGoods(*store, "A");
    // Makes the same four reads in a transaction of `other`: codes by tag, the empty table JINA,
    // STAV of row 1 and the row count. Repeating them exactly shows that answers from one
    // transaction are not used again in the next.
    const auto readAll = [&] {
        QString seen;
        inTransaction(*other, [&] {
            seen = codes(*other, {.tag = "KOD", .limit = 9}) + " | " + codes(*other, {.limit = 9}, "JINA") + " | " +
                   other->fetch("ZBOZI", 1)->record[stav].toString() + " | " +
                   QString::number(other->rowCount("ZBOZI"));
        });
        return seen;
    };
    EXPECT_EQ(readAll(), "A |  | 0 | 1");

    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 2); });
    addGoods(*store, "B");
    EXPECT_EQ(readAll(), "A B |  | 2 | 2");
}

TEST_P(SharedStore, ATransactionReadsItsOwnWritesAndForgetsThoseRolledBack) {
    addGoods(*store, "B");
    const RowRequest byCode{.tag = "KOD", .limit = 9};
    // Answers that are full, and that a new row enters or not, from either end
    const RowRequest first{.tag = "KOD", .limit = 1}, last{.tag = "KOD", .backwards = true, .limit = 1};
    // `newest` has no tag and so goes by row number, while `last` goes by code. After A is added
    // behind B they differ: the last code is B, the newest row is A.
    const RowRequest newest{.backwards = true, .limit = 1}, fromB{.tag = "KOD", .range = {.from = Key("B")}};
    other->begin();
    EXPECT_EQ(codes(*other, byCode) + codes(*other, first) + codes(*other, last) + codes(*other, newest), "BBBB");
    EXPECT_EQ(codes(*other, fromB), "B");
    EXPECT_EQ(other->rowCount("ZBOZI"), 1);
    addGoods(*other, "A");
    // The four answers run together without separators: "A B", "A", "B" and "A".
    EXPECT_EQ(codes(*other, byCode) + codes(*other, first) + codes(*other, last) + codes(*other, newest), "A BABA");
    EXPECT_EQ(codes(*other, fromB), "B");
    addGoods(*other, "C", "", true);
    EXPECT_EQ(codes(*other, {.tag = "KOD", .limit = 9, .withDeleted = true}), "A B C");
    EXPECT_EQ(codes(*other, byCode) + codes(*other, last) + codes(*other, newest), "A BBA");
    // The row count includes the deleted row 3, which the reads leave out unless asked.
    EXPECT_EQ(other->rowCount("ZBOZI"), 3);
    changeGoods(*other, 3, [](StoredRow& row) { row.deleted = false; });
    // Undeleting row 3 brings C into the answers already given: "A B C", then "C" and "C". `fromB`
    // sets no limit and still gives "B" alone.
    EXPECT_EQ(codes(*other, byCode) + codes(*other, last) + codes(*other, newest) + codes(*other, fromB),
              "A B CCCB");
    changeGoods(*other, 3, [](StoredRow& row) { row.deleted = true; });

    // This transaction is nested in the one above. Its rollback must undo only its own two changes
    // and leave the rows A and B, which the outer one then commits.
    other->begin();
    changeGoods(*other, 1, [](StoredRow& row) { row.record.set(stav, 5); }); // in place
    changeGoods(*other, 2, [](StoredRow& row) { row.record.set(kod, "C"); }); // elsewhere by its key
    // Row 2 has moved from A to C. Row 3 also has the code C but is deleted, so C appears once.
    EXPECT_EQ(codes(*other, byCode), "B C");
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], Decimal(5));
    other->rollback();

    EXPECT_EQ(codes(*other, byCode), "A B");
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], Decimal(0));
    other->commit();
    EXPECT_EQ(codes(*store, byCode), "A B");
}

/// A transaction sent whole decides from the row as others left it, writes nothing when it fails, and waits
/// for another writer no longer than its patience, as one begun as usual does.
TEST_P(SharedStore, ATransactionSentWholeDecidesFromWhatOthersWrote) {
    addGoods(*store, "A");
    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 1); });
    int runs = 0;
    // Adds 1 to STAV by reading the row inside the transaction, so the result shows which value it
    // started from: 1 gives 2, and after the other connection writes 20 it gives 21.
    const auto raise = [&](const TransactionOptions& options) {
        store->sendingWhole([&] {
            ++runs;
            inTransaction(
                *store, [&] { changeGoods(*store, 1, [](StoredRow& row) { row.record.add(stav, 1_d); }); },
                options);
        });
    };
    raise({});
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 2_d);
    changeGoods(*other, 1, [](StoredRow& row) { row.record.set(stav, 20); });
    raise({});
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 21_d);
    // Two calls need at least two runs; more are allowed, so a function passed to sendingWhole()
    // has to bear being repeated.
    EXPECT_GE(runs, 2);

    EXPECT_THROW(store->sendingWhole([&] {
        inTransaction(*store, [&] {
            changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 99); });
            throw Error("failed");
        });
    }),
                 Error);
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 21_d);
    // The writing connection is asked too, since it must not remember the 99 that it never
    // committed.
    EXPECT_EQ(store->fetch("ZBOZI", 1)->record[stav], 21_d);

    // An open transaction is enough to keep other writers out, even though it has written nothing.
    // The later result of 22, not 23, shows that the attempt that gave up added nothing.
    other->begin();
    EXPECT_THAT([&] { raise({.patience = std::chrono::milliseconds(50)}); }, failsAs(Reason::Busy));
    other->rollback();
    raise({});
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 22_d);
}

TEST_P(SharedStore, TheCommentOfAnotherIsSeenOnceItsCommitIsNoticed) {
    EXPECT_EQ(other->comment(), "");
    store->setComment("SCROHB");
    // Asking for the comment is not relied on to notice the commit; catchUp() comes first.
    other->catchUp();
    EXPECT_EQ(other->comment(), "SCROHB");
}

} // namespace
} // namespace tavelorn
