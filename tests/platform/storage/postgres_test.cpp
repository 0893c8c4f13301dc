#include "platform/files/files.h"
#include "platform/storage/postgres/connection.h"
#include "platform/storage/postgres/postgres_store.h"
#include "platform/storage/server_logins.h"
#include "platform/storage/store_fixture.h"
#include "support/plain_server.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>

#include <thread>

namespace tavelorn {
namespace {

/// A store on the tests' server in DATA\, with the empty table ZBOZI.
class PostgresServer : public testing::Test {
protected:
    void SetUp() override {
        if (!testServer())
            GTEST_SKIP() << "No test server in " TAVELORN_TEST_SERVER;
        allowPlainServerHere();
        store = createServerStore("DATA", *testServer());
        store->create(goodsTable());
    }

    QString schema() const {
        const QString pointer = QString::fromUtf8(readBytes("DATA\\YKSYSTEM.DBS"));
        return pointer.section("schema = ", 1).trimmed();
    }

    /// The first column of each row that the server gives, on a connection of its own.
    QStringList bySql(const QString& sql) const {
        postgres::Connection connection(*testServer(), "test");
        QStringList values;
        const std::vector<postgres::Result> answers = connection.execute(sql);
        for (int row = 0; !answers.empty() && row < answers.back().rows(); ++row)
            values << answers.back().text(row, 0);
        return values;
    }

    /// The tables of the store's schema once a retired table that nothing holds has gone: other tests' stores on
    /// the same server do not hold it, but their connections of a test's own, which read by SQL, may for a moment,
    /// so each further change of structure tries the drop again.
    QString tablesOnceDropsSettle() const {
        const QString tables =
            QString("SELECT string_agg(tablename, ' ' ORDER BY tablename) FROM pg_tables WHERE schemaname = '%1' "
                    "AND tablename NOT LIKE 'catalogue%'")
                .arg(schema());
        const QDeadlineTimer patience(60'000);
        for (int probe = 0; bySql(tables).value(0).contains("ZBOZI$1") && !patience.hasExpired(); ++probe) {
            QThread::msleep(50);
            store->create(goodsTable().named(QString("PROBE%1").arg(probe)));
        }
        QStringList left = bySql(tables).value(0).split(u' ');
        left.removeIf([](const QString& name) { return name.startsWith("PROBE"); });
        return left.join(u' ');
    }

    std::int64_t roundTrips() const { return dynamic_cast<postgres::PostgresStore&>(*store).roundTrips(); }

    /// Sets the first goods' STAV as another workstation's commit would, whose notice has not come yet.
    void setStockUnheard(int value) const {
        bySql(QString(R"(UPDATE %1."ZBOZI$1" SET "STAV" = %2 WHERE "row$" = 1;
                         UPDATE %1."catalogue$tables"
                             SET last_commit = (SELECT commits + 1 FROM %1."catalogue$store") WHERE name = 'ZBOZI';
                         UPDATE %1."catalogue$store" SET commits = commits + 1)")
                  .arg(schema())
                  .arg(value));
    }

    TemporaryFolder folder;
    std::unique_ptr<Store> store;
};

TEST_F(PostgresServer, AFolderTakesItsStoreWhereverItMoves) {
    addGoods(*store, "A");
    store.reset();
    renamePath("DATA", "FIRMA");
    const std::unique_ptr<Store> local = createStore("MISTNI");

    EXPECT_EQ(storeNameIn("FIRMA"), "YKSYSTEM");
    const std::unique_ptr<Store> moved = openStore("FIRMA");
    copyStore(*moved, *local);
    EXPECT_EQ(codes(*moved), "A");
    EXPECT_EQ(codes(*local), "A");
}

TEST_F(PostgresServer, KeepsNoPasswordInTheFolder) {
    EXPECT_THAT([] { createServerStore("JINA", *testServer() + " password=tajne"); },
                failsAs(Reason::Other, "~/.pgpass"));
    EXPECT_FALSE(storeNameIn("JINA"));
    EXPECT_THAT(QString::fromUtf8(readBytes("DATA\\YKSYSTEM.DBS")).toStdString(),
                testing::Not(testing::HasSubstr("password")));
}

TEST_F(PostgresServer, RemovingTakesTheSchemaAway) {
    const QString name = schema();
    store.reset();
    removeStore("DATA");

    EXPECT_FALSE(storeNameIn("DATA"));
    EXPECT_THAT(bySql(QString("SELECT nspname FROM pg_namespace WHERE nspname = '%1'").arg(name)),
                testing::IsEmpty());
}

TEST_F(PostgresServer, KeysAreBytesInColumnsOfTheirOwn) {
    addGoods(*store, "Č", "B");
    EXPECT_THAT(bySql(QString(R"(SELECT encode("key$KOD", 'hex') || ' ' || "SKUPINA" FROM %1."ZBOZI$1")")
                          .arg(schema())),
                testing::ElementsAre("c82020202020 B"));
}

TEST_F(PostgresServer, EachWriteAndEachReadIsOneRoundTrip) {
    addGoods(*store, "A"); // what is prepared once per connection
    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 1); });
    codes(*store, {.tag = "KOD", .limit = 50});

    const std::int64_t start = roundTrips();
    inTransaction(*store, [&] {
        for (int i = 0; i < 20; ++i)
            addGoods(*store, QString("B%1").arg(i));
    });
    EXPECT_EQ(roundTrips() - start, 20 + 2);

    const std::int64_t updating = roundTrips();
    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 2); });
    EXPECT_EQ(roundTrips() - updating, 2)
        << "begin, and the commit with the update: the row is known from the last transaction";

    const std::int64_t reading = roundTrips();
    EXPECT_EQ(codes(*store, {.tag = "KOD", .limit = 50}).count(u' '), 20);
    EXPECT_EQ(roundTrips() - reading, 1);
}

/// A short transaction sent whole goes in one round trip when the rows it reads were read in an earlier one,
/// its begin with its first read when they were not, and twice when another wrote them meanwhile: once
/// refused whole, and once with the begin in the round trip of the read; as usual once the notice of such a
/// commit has come. One that reads nothing and writes nothing costs none.
TEST_F(PostgresServer, AShortTransactionSentWholeIsOneRoundTripWhenWhatItReadsIsKnown) {
    const std::unique_ptr<Store> other = openStore("DATA");
    addGoods(*store, "A");
    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 1); }); // prepared, and the row kept
    const auto whole = [&](const std::function<void()>& body) {
        const std::int64_t start = roundTrips();
        store->sendingWhole([&] { inTransaction(*store, body, {.durable = false}); });
        return roundTrips() - start;
    };
    const auto raise = [&] {
        const StoredRow stored = store->fetch("ZBOZI", 1).value();
        StoredRow changed = stored;
        changed.record.add(stav, 1_d);
        store->update("ZBOZI", stored, changed);
    };
    EXPECT_EQ(whole(raise), 1);
    EXPECT_EQ(whole(raise), 1);
    EXPECT_EQ(whole([&] { store->fetch("ZBOZI", 1); }), 1) << "what it read is checked with its commit";
    EXPECT_EQ(whole([] {}), 0);

    const RowRequest inStoredOrder{.tag = "KOD", .storedOrder = true, .limit = 9};
    EXPECT_EQ(whole([&] { store->read("ZBOZI", inStoredOrder); }), 2)
        << "the begin goes with a read that the answers kept cannot give, then the commit";

    setStockUnheard(10);
    EXPECT_EQ(whole(raise), 1 + 2) << "refused whole, and then the begin with the read, and the commit";
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 11_d);
    EXPECT_EQ(whole(raise), 1);
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 12_d);
    // One whose notice has come: begun as usual
    changeGoods(*other, 1, [](StoredRow& row) { row.record.set(stav, 20); });
    QThread::msleep(200);
    EXPECT_EQ(whole(raise), 3) << "the begin, the read, and the commit";
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 21_d);
}

/// A transaction that may wait for the writer's turn sends its begin with its first read, which is asked of
/// the server: another's commit whose notice has not come is seen all the same. Refused there, by a turn that
/// does not come within the patience, a changed structure or a lost connection, it begins again as usual and
/// reads again, telling the caller of each wait, until its deadline.
TEST_F(PostgresServer, ABeginThatMayWaitForTheTurnGoesWithTheFirstRead) {
    using namespace std::chrono_literals;
    const std::unique_ptr<Store> other = openStore("DATA");
    addGoods(*store, "A");
    int waits = 0;
    const auto stock = [&](std::chrono::milliseconds within) {
        Decimal found;
        const TransactionOptions options{.patience = 100ms,
                                         .durable = false,
                                         .whileWaiting = [&] { ++waits; },
                                         .deadline = std::chrono::steady_clock::now() + within};
        inTransaction(
            *store,
            [&] {
                found = store->fetch("ZBOZI", 1)->record[stav];
                EXPECT_EQ(store->fetch("ZBOZI", 1)->record[stav], found);
                changeGoods(*store, 1, [](StoredRow& row) { row.record.add(stav, 1_d); });
            },
            options);
        return found;
    };
    const auto tripsOf = [&](const std::function<void()>& work) {
        const std::int64_t start = roundTrips();
        work();
        return roundTrips() - start;
    };
    EXPECT_EQ(stock(1s), 0_d);
    setStockUnheard(10);
    EXPECT_EQ(tripsOf([&] { EXPECT_EQ(stock(1s), 10_d); }), 2)
        << "the begin with the read, the write with the commit";
    EXPECT_EQ(waits, 0);

    // Another holds the turn for a while, and then beyond the deadline
    const auto holding = [&](std::chrono::milliseconds held) {
        other->begin();
        changeGoods(*other, 1, [](StoredRow& row) { row.record.set(stav, 20); });
        return std::thread([&, held] {
            std::this_thread::sleep_for(held);
            other->commit();
        });
    };
    std::thread holder = holding(400ms);
    EXPECT_EQ(stock(10s), 20_d);
    holder.join();
    EXPECT_GE(waits, 2) << "the patience is a tenth of the while";
    waits = 0;
    holder = holding(1500ms);
    EXPECT_THAT([&] { stock(300ms); }, failsAs(Reason::Busy, "právě zapisuje jiný uživatel"));
    holder.join();
    EXPECT_GE(waits, 1);
    EXPECT_EQ(stock(1s), 20_d) << "nothing of the refused one was written";
    // A savepoint and a write go with the begin, and again with the second
    waits = 0;
    holder = holding(400ms);
    inTransaction(*store,
                  [&] {
                      inTransaction(*store, [&] { addGoods(*store, "B"); });
                      store->begin();
                      addGoods(*store, "C");
                      store->rollback();
                  },
                  {.patience = 100ms,
                   .whileWaiting = [&] { ++waits; },
                   .deadline = std::chrono::steady_clock::now() + 10s});
    holder.join();
    EXPECT_GE(waits, 2);
    EXPECT_EQ(codes(*other), "A B");
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 20_d) << "as the other wrote it";

    other->create(goodsTable().named("JINA"));
    EXPECT_EQ(stock(1s), 20_d);
    ASSERT_TRUE(store->tryLock("ZBOZI", 1));
    bySql(QString(
              "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'tavelorn %1'")
              .arg(schema()));
    EXPECT_EQ(stock(1s), 21_d) << "made again on a new connection";
    EXPECT_FALSE(other->tryLock("ZBOZI", 1)) << "with its locks";
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 22_d);
}

/// One sent at once returns before its answer, which the next round trip reads or answered() does: others see
/// its writes as soon as the server has them. One that others' writes refused, or that the server refused,
/// writes nothing and says so, and the next transaction is sound.
TEST_F(PostgresServer, AShortTransactionSentAtOnceTellsHowItEndedOnlyWhenAsked) {
    const std::unique_ptr<Store> other = openStore("DATA");
    addGoods(*store, "A");
    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 1); });
    const auto raise = [&] {
        store->sendingWholeAtOnce([&] {
            inTransaction(*store, [&] {
                const StoredRow stored = store->fetch("ZBOZI", 1).value();
                StoredRow changed = stored;
                changed.record.add(stav, 1_d);
                store->update("ZBOZI", stored, changed);
            });
        });
    };
    const auto seenElsewhere = [&](const Decimal& expected) {
        const QDeadlineTimer deadline(5000);
        while (other->fetch("ZBOZI", 1)->record[stav] != expected && !deadline.hasExpired())
            QThread::msleep(1);
        return other->fetch("ZBOZI", 1)->record[stav];
    };

    const std::int64_t start = roundTrips();
    raise();
    EXPECT_EQ(roundTrips() - start, 0);
    EXPECT_EQ(seenElsewhere(2_d), 2_d);
    EXPECT_TRUE(store->answered());
    EXPECT_EQ(roundTrips() - start, 0);
    raise();
    EXPECT_EQ(codes(*store), "A") << "a read reads the answer first";
    EXPECT_TRUE(store->answered());
    EXPECT_EQ(seenElsewhere(3_d), 3_d);

    setStockUnheard(10);
    raise();
    EXPECT_FALSE(store->answered());
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 10_d);
    ASSERT_TRUE(other->tryLock("ZBOZI", 1));
    EXPECT_THROW(
        {
            raise(); // its row read from the server since, it is not sent whole, and waits for its answer
            store->answered();
        },
        StorageError);
    other->unlock("ZBOZI", 1);
    changeGoods(*store, 1, [](StoredRow& row) { row.record.add(stav, 1_d); });
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 11_d);
}

/// A commit that waits for the disk, though it writes nothing, vouches for those before it that did not, as a
/// save that writes its rows without waiting and then waits once wants. The log is then on the disk up to
/// where it ended after the last write, however the server's own default is set.
TEST_F(PostgresServer, ACommitThatWaitsForTheDiskTakesTheEarlierOnesWithIt) {
    for (int round = 0; round < 3; ++round) {
        inTransaction(*store, [&] { addGoods(*store, QString("A%1").arg(round)); }, {.durable = false});
        const QString written = bySql("SELECT pg_current_wal_insert_lsn()").value(0);
        const std::int64_t start = roundTrips();
        inTransaction(*store, [] {});
        EXPECT_EQ(roundTrips() - start, 2);
        EXPECT_THAT(bySql("SELECT pg_current_wal_flush_lsn() >= '" + written + "'::pg_lsn"),
                    testing::ElementsAre("t"))
            << "round " << round;
    }
}

/// Waiting for the disk outside a transaction is one round trip, none when the last commit waited already,
/// and needs no writer's turn, so another's long transaction does not hold it up.
TEST_F(PostgresServer, WaitingForTheDiskIsOneRoundTripAndNoneWhenNothingWaits) {
    const std::unique_ptr<Store> other = openStore("DATA");
    for (const bool otherWrites : {true, false}) {
        inTransaction(*store, [&] { addGoods(*store, otherWrites ? "A" : "B"); }, {.durable = false});
        const QString written = bySql("SELECT pg_current_wal_insert_lsn()").value(0);
        if (otherWrites)
            other->begin();
        const std::int64_t start = roundTrips();
        store->waitForDisk(std::chrono::milliseconds(100));
        EXPECT_EQ(roundTrips() - start, 1);
        EXPECT_THAT(bySql("SELECT pg_current_wal_flush_lsn() >= '" + written + "'::pg_lsn"),
                    testing::ElementsAre("t"));
        store->waitForDisk(std::chrono::milliseconds(100));
        EXPECT_EQ(roundTrips() - start, 1) << "all is on the disk already";
        if (otherWrites)
            other->rollback();
    }
}

/// What a walk asks at its start: its first rows, and the row count, by which it passes over the rows
/// appended after. The count is the highest number, of deleted rows too.
TEST_F(PostgresServer, AReadCountsTheRowsInTheSameRoundTrip) {
    addGoods(*store, "B");
    addGoods(*store, "X", {}, true);
    addGoods(*store, "A");
    const RowRequest byCode{.tag = "KOD", .limit = 50};
    int count = 0;
    store->readCounted("ZBOZI", byCode, count); // what is prepared once

    const std::int64_t start = roundTrips();
    const std::vector<StoredRow> rows = store->readCounted("ZBOZI", byCode, count);
    EXPECT_EQ(roundTrips() - start, 1);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].record[kod], "A");
    EXPECT_EQ(rows[1].number, 1);

    // In a transaction the count is kept, and numbers the rows appended after.
    const std::int64_t writing = roundTrips();
    inTransaction(*store, [&] {
        store->readCounted("ZBOZI", byCode, count);
        EXPECT_EQ(addGoods(*store, "C"), 4);
        EXPECT_EQ(store->readCounted("ZBOZI", byCode, count).size(), 3u);
        EXPECT_EQ(count, 4);
    });
    EXPECT_EQ(roundTrips() - writing, 3) << "begin, the read with its count, the commit with the append";
}

TEST_F(PostgresServer, NestedTransactionsAndRepeatedReadsCostNoRoundTrip) {
    addGoods(*store, "A");
    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 1); }); // what is prepared once

    const std::int64_t start = roundTrips();
    inTransaction(*store, [&] {
        inTransaction(*store, [] {});
        codes(*store, {.tag = "KOD", .limit = 50});
        codes(*store, {.tag = "KOD", .limit = 50});
        inTransaction(*store, [&] {
            inTransaction(*store,
                          [&] { changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 2); }); });
        });
        EXPECT_EQ(codes(*store, {.tag = "KOD", .limit = 50}), "A");
    });
    EXPECT_EQ(roundTrips() - start, 3) << "begin, read, the commit with the update";
}

TEST_F(PostgresServer, AnswersKeptTakeInTheRowsWrittenAndServeTheReadsWithinThem) {
    addGoods(*store, "A", "X");
    addGoods(*store, "D", "X");
    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 1); }); // what is prepared once
    const auto seek = [&](const char* code) {
        return codes(*store, {.tag = "KOD", .range = KeyRange::startingWith(code), .limit = 2});
    };

    std::int64_t start = 0;
    inTransaction(*store, [&] {
        EXPECT_EQ(seek("C"), "");
        start = roundTrips();
        EXPECT_EQ(codes(*store, {.tag = "KOD", .limit = 50}), "A D"); // the whole table: one read
        EXPECT_EQ(seek("D"), "D");
        const RecordNumber added = addGoods(*store, "C", "Y");
        EXPECT_EQ(seek("C"), "C");
        EXPECT_EQ(codes(*store, {.tag = "KOD", .limit = 50}), "A C D");
        EXPECT_EQ(codes(*store, {.tag = "KOD", .limit = 2}), "A C");
        EXPECT_EQ(store->fetch("ZBOZI", added)->record[skupina], "Y");
        EXPECT_EQ(roundTrips() - start, 1) << "the read of the table; the append, whose key it shows free, "
                                              "goes with the next statement";

        // An answer that stopped at its limit says nothing of what lies beyond its last row.
        EXPECT_EQ(codes(*store, {.tag = "KOD", .limit = 1}), "A");
        EXPECT_EQ(seek("B"), "");
        EXPECT_EQ(codes(*store, {.tag = "SKUPINA", .range = KeyRange::startingWith("Y"), .limit = 5}), "C");
        changeGoods(*store, added, [](StoredRow& row) { row.record.set(skupina, "X"); });
        EXPECT_EQ(codes(*store, {.tag = "SKUPINA", .range = KeyRange::startingWith("X"), .limit = 5}),
                  "A D C")
            << "rows of one key follow their numbers";
        EXPECT_EQ(codes(*store, {.tag = "SKUPINA", .range = KeyRange::startingWith("Y"), .limit = 5}), "");
    });
    EXPECT_EQ(seek("C"), "C");
}

TEST_F(PostgresServer, ASeekOfAMissingKeyAnswersTheSeeksUpToTheNextRow) {
    addGoods(*store, "A10");
    addGoods(*store, "A90");
    addGoods(*store, "B");
    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 1); }); // what is prepared once
    const auto seek = [&](const char* code) {
        return codes(*store, {.tag = "KOD", .range = KeyRange::startingWith(code), .limit = 1});
    };

    inTransaction(*store, [&] {
        EXPECT_EQ(seek("A11"), "");
        const std::int64_t start = roundTrips();
        // The new lines of a document: each looked up before it is written.
        for (const char* code : {"A12", "A13", "A14"}) {
            EXPECT_EQ(seek(code), "");
            addGoods(*store, code);
            EXPECT_EQ(seek(code), code);
        }
        EXPECT_EQ(seek("A90"), "A90");
        EXPECT_EQ(seek("A91"), "");
        EXPECT_EQ(roundTrips() - start, 0) << "up to the row after the next, B; the appends go later";
        EXPECT_EQ(seek("C"), "");
        EXPECT_EQ(roundTrips() - start, 1) << "past what the first seek read, with the appends";

        // A row whose key moves leaves the answers it was in, and enters those it now belongs to.
        changeGoods(*store, 5, [](StoredRow& row) { row.record.set(kod, "A89"); });
        EXPECT_EQ(seek("A13"), "");
        EXPECT_EQ(seek("A8"), "A89");
        EXPECT_EQ(codes(*store, {.tag = "KOD", .range = KeyRange::startingWith("A1"), .limit = 10}),
                  "A10 A12 A14");
    });
    EXPECT_EQ(codes(*store, {.tag = "KOD", .limit = 10}), "A10 A12 A14 A89 A90 B");
}

TEST_F(PostgresServer, WhatASnapshotReadServesTheNextTransactionUntilAnotherWritesItsTable) {
    addGoods(*store, "A");
    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 1); }); // what is prepared once
    const auto all = [&] { return codes(*store, {.tag = "KOD", .limit = 10}); };
    store->withSnapshot([&] {
        EXPECT_EQ(all(), "A");
        const std::int64_t start = roundTrips();
        EXPECT_EQ(all(), "A");
        EXPECT_EQ(roundTrips() - start, 0);
    });
    inTransaction(*store, [&] {
        const std::int64_t start = roundTrips();
        EXPECT_EQ(all(), "A");
        EXPECT_EQ(roundTrips() - start, 0);
    });

    const std::unique_ptr<Store> other = openStore("DATA");
    store->withSnapshot([&] { EXPECT_EQ(all(), "A"); });
    addGoods(*other, "B");
    inTransaction(*store, [&] { EXPECT_EQ(all(), "A B"); });
    store->withSnapshot([&] {
        addGoods(*other, "C"); // after the snapshot began, so not in it
        EXPECT_EQ(all(), "A B");
    });
    inTransaction(*store, [&] { EXPECT_EQ(all(), "A B C"); });
}

/// A snapshot writes nothing, so its end goes without waiting: one whose reads are kept costs its begin
/// alone, and what follows it sees what others wrote after it.
TEST_F(PostgresServer, ASnapshotEndsWithoutARoundTripOfItsOwn) {
    addGoods(*store, "A");
    const auto all = [&] { return codes(*store, {.tag = "KOD", .limit = 10}); };
    store->withSnapshot([&] { EXPECT_EQ(all(), "A"); }); // what is prepared and kept once
    std::int64_t start = roundTrips();
    store->withSnapshot([&] { EXPECT_EQ(all(), "A"); });
    EXPECT_EQ(roundTrips() - start, 1);

    const std::unique_ptr<Store> other = openStore("DATA");
    addGoods(*other, "B");
    store->withSnapshot([&] { EXPECT_EQ(all(), "A B"); });
    inTransaction(*store, [&] { EXPECT_EQ(all(), "A B"); });
    addGoods(*other, "C");
    EXPECT_EQ(all(), "A B C");
}

TEST_F(PostgresServer, AWriteSentWithoutWaitingThatIsRefusedFailsAllUntilItsTransactionIsRolledBack) {
    addGoods(*store, "A");
    addGoods(*store, "B");
    const auto stock = [&](RecordNumber number) { return store->fetch("ZBOZI", number)->record[stav]; };
    const auto setStock = [&](RecordNumber number, int value) {
        changeGoods(*store, number, [&](StoredRow& row) { row.record.set(stav, Decimal(value)); });
    };
    const std::unique_ptr<Store> other = openStore("DATA");
    ASSERT_TRUE(other->tryLock("ZBOZI", 1));

    // Told at the commit, which stores nothing of the transaction.
    store->begin();
    setStock(2, 5);
    setStock(1, 5);
    EXPECT_THAT([&] { store->commit(); }, failsAs(Reason::Busy, "zamkl jiný uživatel"));
    EXPECT_EQ(store->transactionDepth(), 0);
    EXPECT_EQ(stock(1), 0);
    EXPECT_EQ(stock(2), 0);

    // Told at the next statement that goes to the server, and after it at every one, until the transaction
    // that wrote it is rolled back; what was written around it stays.
    store->begin();
    setStock(2, 7);
    store->begin();
    setStock(1, 7);
    EXPECT_THAT([&] { store->fetch("ZBOZI", 3); }, failsAs(Reason::Busy));
    EXPECT_THAT([&] { store->fetch("ZBOZI", 4); }, failsAs(Reason::Busy));
    EXPECT_THAT([&] { inTransaction(*store, [] {}); }, failsAs(Reason::Busy));
    store->rollback();
    setStock(2, 8);
    store->commit();
    EXPECT_EQ(stock(1), 0);
    EXPECT_EQ(stock(2), 8);

    other->unlock("ZBOZI", 1);
    setStock(1, 9);
    EXPECT_EQ(stock(1), 9);

    // An append whose key and number are known goes with the commit, whose round trip refuses it.
    ASSERT_TRUE(other->tryLockTable("ZBOZI"));
    store->begin();
    ASSERT_EQ(codes(*store, {.tag = "KOD", .limit = 50}), "A B");
    ASSERT_EQ(store->rowCount("ZBOZI"), 2);
    addGoods(*store, "C");
    EXPECT_THAT([&] { store->commit(); }, failsAs(Reason::Busy, "používá jiný uživatel"));
    other->unlockTable("ZBOZI");
    EXPECT_EQ(codes(*store, {.tag = "KOD", .limit = 50}), "A B");
    addGoods(*store, "C"); // a commit after a refused one is not refused
    EXPECT_EQ(codes(*store, {.tag = "KOD", .limit = 50}), "A B C");
}

TEST_F(PostgresServer, ANestedTransactionRolledBackTakesBackOnlyItsOwnWritesNotYetSent) {
    addGoods(*store, "A");
    const auto stock = [&] { return store->fetch("ZBOZI", 1)->record[stav]; };
    const auto setStock = [&](int value) {
        changeGoods(*store, 1, [&](StoredRow& row) { row.record.set(stav, Decimal(value)); });
    };
    inTransaction(*store, [&] {
        setStock(1); // in a savepoint that is released, whose name the next one takes again
        store->begin();
        setStock(2);
        store->rollback();
        EXPECT_EQ(stock(), 1);
    });
    EXPECT_EQ(stock(), 1);
}

TEST_F(PostgresServer, AnswersForgottenLeaveRoomForTheOthersKept) {
    addGoods(*store, "A", "X");
    addGoods(*store, "B", "X");
    changeGoods(*store, 2, [](StoredRow& row) { row.record.set(stav, 1); }); // what is prepared once
    const auto first = [&] {
        return codes(*store, {.tag = "KOD", .range = KeyRange::startingWith("A"), .limit = 5});
    };

    inTransaction(*store, [&] {
        EXPECT_EQ(first(), "A");
        // B moves from one answer to the other, many times over.
        for (int i = 0; i < 2600; ++i) {
            const char* group = i % 2 ? "Y" : "X";
            ASSERT_TRUE(codes(*store, {.tag = "SKUPINA", .range = KeyRange::startingWith(group), .limit = 5})
                            .contains("B"));
            changeGoods(*store, 2, [&](StoredRow& row) { row.record.set(skupina, i % 2 ? "X" : "Y"); });
        }
        const std::int64_t start = roundTrips();
        EXPECT_EQ(first(), "A");
        EXPECT_EQ(roundTrips() - start, 0);
    });
}

TEST_F(PostgresServer, TheAnswersUsedLatelyOutlastTheBudgetOfRowsKept) {
    inTransaction(*store, [&] {
        for (int i = 0; i < 100; ++i)
            addGoods(*store, QString("G%1").arg(i, 3, 10, QChar('0')));
        addGoods(*store, "A");
    });
    const auto first = [&] {
        return codes(*store, {.tag = "KOD", .range = KeyRange::startingWith("A"), .limit = 5});
    };
    // Each of another length, so that none answers another: together far more than the budget.
    const auto last = [&](int rows) {
        return codes(*store, {.tag = "KOD", .backwards = true, .limit = rows});
    };

    inTransaction(*store, [&] {
        EXPECT_EQ(first(), "A");
        std::int64_t readsAgain = 0;
        for (int rows = 50; rows < 150; ++rows) {
            last(rows);
            const std::int64_t start = roundTrips();
            ASSERT_EQ(first(), "A");
            readsAgain += roundTrips() - start;
        }
        EXPECT_EQ(readsAgain, 0) << "a range read again and again stays, in a table of many answers";
        const std::int64_t start = roundTrips();
        last(50);
        EXPECT_EQ(roundTrips() - start, 1) << "an answer not used since it was read went";
    });
}

TEST_F(PostgresServer, AStoreMovesToTheServerAndBackWhole) {
    std::unique_ptr<Store> local = createStore("FIRMA");
    local->create(goodsTable());
    addGoods(*local, "A");
    addGoods(*local, "B", "", true);
    local->setComment("SCROHB");
    EXPECT_THAT([] { moveStore("FIRMA", *testServer()); }, failsAs(Reason::Busy, "výhradně"));
    local.reset();

    moveStore("FIRMA", *testServer());
    EXPECT_TRUE(fileExists("FIRMA\\YKSYSTEM.DBS"));
    EXPECT_FALSE(fileExists("FIRMA\\YKSYSTEM.DBC"));
    EXPECT_EQ(codes(*openStore("FIRMA"), {.limit = 9, .withDeleted = true}), "A B");

    moveStore("FIRMA", "");
    EXPECT_FALSE(fileExists("FIRMA\\YKSYSTEM.DBS"));
    local = openStore("FIRMA");
    EXPECT_EQ(codes(*local, {.limit = 9, .withDeleted = true}), "A B");
    EXPECT_EQ(local->comment(), "SCROHB");
    EXPECT_THAT(listFolders("FIRMA"), testing::IsEmpty());
}

TEST_F(PostgresServer, AnotherConnectionsCommitChangesTheVersionsOfTheTablesWrittenOnly) {
    store->create(goodsTable().named("JINA"));
    const std::unique_ptr<Store> other = openStore("DATA");
    const std::uint64_t untouched = other->version("JINA");
    const std::uint64_t written = other->version("ZBOZI");

    addGoods(*store, "A");
    other->catchUp();
    EXPECT_EQ(other->version("JINA"), untouched);
    EXPECT_NE(other->version("ZBOZI"), written);
}

TEST_F(PostgresServer, AnotherConnectionsCommitIsHeardOfWithoutAsking) {
    const std::unique_ptr<Store> other = openStore("DATA");
    const auto& server = dynamic_cast<postgres::PostgresStore&>(*other);
    const std::uint64_t before = other->version("ZBOZI");
    other->catchUp(); // which prepares its statement
    const std::int64_t start = server.roundTrips();
    other->noticeCommits();
    EXPECT_EQ(server.roundTrips(), start) << "nobody has committed yet";

    addGoods(*store, "A");
    // The server tells the other connection as soon as the commit is done, but not within it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (other->version("ZBOZI") == before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        other->noticeCommits();
    }
    EXPECT_NE(other->version("ZBOZI"), before);
    EXPECT_EQ(server.roundTrips(), start + 1) << "the counters, once";
}

TEST_F(PostgresServer, ANewStoreGoesWhereTheStoreAboveItIs) {
    createStore("DATA\\FIRMA");
    createStore("MISTNI");
    createStore("MISTNI\\FIRMA");

    EXPECT_TRUE(fileExists("DATA\\FIRMA\\YKSYSTEM.DBS"));
    EXPECT_TRUE(fileExists("MISTNI\\FIRMA\\YKSYSTEM.DBC"));
}

TEST_F(PostgresServer, ADroppedTableStaysWhileASnapshotMayReadIt) {
    const QString tables =
        QString("SELECT string_agg(tablename, ' ' ORDER BY tablename) FROM pg_tables WHERE schemaname = '%1' "
                "AND tablename NOT LIKE 'catalogue%'")
            .arg(schema());
    const std::unique_ptr<Store> other = openStore("DATA");
    other->withSnapshot([&] {
        store->drop("ZBOZI");
        store->create(goodsTable().named("JINA"));
        EXPECT_EQ(codes(*other), "");
        EXPECT_THAT(bySql(tables), testing::ElementsAre("JINA$3 ZBOZI$1"));
    });
    store->create(goodsTable().named("TRETI"));
    EXPECT_EQ(tablesOnceDropsSettle(), "JINA$3 TRETI$4");
}

TEST_F(PostgresServer, AnotherStoresSnapshotDoesNotHoldADroppedTable) {
    const std::unique_ptr<Store> firm = createStore("DATA\\FIRMA");
    firm->create(goodsTable());
    firm->withSnapshot([&] {
        EXPECT_EQ(codes(*firm), "");
        store->drop("ZBOZI");
        store->create(goodsTable().named("JINA"));
        EXPECT_EQ(tablesOnceDropsSettle(), "JINA$3");
    });
}

/// The server ends its connections, as a restart does: a short transaction sent whole afterwards finds it out
/// before sending, and runs on a connection made again, with the locks held, rather than failing.
TEST_F(PostgresServer, AConnectionThatTheServerEndedIsMadeAgainBeforeATransactionSentWhole) {
    addGoods(*store, "A");
    changeGoods(*store, 1, [](StoredRow& row) { row.record.set(stav, 1); }); // the row kept
    ASSERT_TRUE(store->tryLock("ZBOZI", 1));
    bySql(QString(
              "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'tavelorn %1'")
              .arg(schema()));
    QThread::msleep(200); // the server's word of it arrives
    store->sendingWhole([&] {
        inTransaction(*store,
                      [&] {
                          const StoredRow stored = store->fetch("ZBOZI", 1).value();
                          StoredRow changed = stored;
                          changed.record.add(stav, 1_d);
                          store->update("ZBOZI", stored, changed);
                      },
                      {.durable = false});
    });
    const std::unique_ptr<Store> other = openStore("DATA");
    EXPECT_EQ(other->fetch("ZBOZI", 1)->record[stav], 2_d);
    EXPECT_FALSE(other->tryLock("ZBOZI", 1));
}

TEST_F(PostgresServer, ALostConnectionFailsItsTransactionAndIsMadeAgainWithItsLocks) {
    addGoods(*store, "A");
    ASSERT_TRUE(store->tryLock("ZBOZI", 1));
    ASSERT_TRUE(store->tryHoldSign("_PRIHL01"));
    store->begin();
    addGoods(*store, "B");
    bySql(QString(
              "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'tavelorn %1'")
              .arg(schema()));

    EXPECT_THAT([&] { addGoods(*store, "C"); }, failsAs(Reason::Other, "Spojení s databázovým serverem"));
    store->rollback();
    addGoods(*store, "D");
    EXPECT_EQ(codes(*store), "A D");
    EXPECT_FALSE(openStore("DATA")->tryLock("ZBOZI", 1));
    EXPECT_TRUE(openStore("DATA")->signLives("_PRIHL01"));
}

/// What a login answers on its own connection to the store's schema: "done", or the server's refusal.
QString asLogin(const QString& role, const QString& schema, const QString& sql) {
    try {
        postgres::Connection connection(*testServer() + " user=" + role, "psql");
        connection.useSchema(schema);
        connection.execute(sql);
        return "done";
    } catch (const StorageError& refusal) {
        return refusal.message();
    }
}

// A clerk's login writes the tables of the books, and of an administrators' table only what the plan gives
// them; a table that an administrator makes anew, as emptying or altering does, stays so, and is the owner's.
TEST_F(PostgresServer, ClerksWriteOnlyWhatTheAdministratorsTablesLeaveThem) {
    setAdministeredTables({{"ZBOZI", {"STAV", "CENA"}}});
    const auto forget = qScopeGuard([] { setAdministeredTables({}); });
    store->create(goodsTable().named("SKLAD"));
    addGoods(*store, "A");
    grantServerRights(*store, ".");
    keepServerLogin(*store, {.loginName = "KLARA"});
    keepServerLogin(*store, {.loginName = "ADAM", .administers = true});
    const QString klara = *serverLoginName(*store, "KLARA"), adam = *serverLoginName(*store, "ADAM");
    const auto refused = testing::HasSubstr("nelze zapisovat");

    const auto expectClerksRights = [&](const QString& goods) {
        EXPECT_EQ(asLogin(klara, schema(), "UPDATE " + goods + " SET \"STAV\" = 5"), "done");
        EXPECT_THAT(asLogin(klara, schema(), "UPDATE " + goods + " SET \"KOD\" = 'B'").toStdString(),
                    refused);
        EXPECT_THAT(asLogin(klara, schema(), "DELETE FROM " + goods).toStdString(), refused);
        EXPECT_EQ(asLogin(klara, schema(),
                          R"(DELETE FROM "SKLAD$2"; INSERT INTO "SKLAD$2" SELECT * FROM )" + goods),
                  "done");
    };
    expectClerksRights(R"("ZBOZI$1")");

    {
        postgres::PostgresStore administrator(*testServer() + " user=" + adam, "adam", schema());
        administrator.empty("ZBOZI");
        addGoods(administrator, "A");
    }
    EXPECT_EQ(bySql("SELECT tableowner FROM pg_tables WHERE schemaname = '" + schema() +
                    "' AND tablename = 'ZBOZI$3'"),
              QStringList("tavelorn"));
    EXPECT_EQ(bySql("SELECT generation FROM " + schema() + ".\"catalogue$tables\" WHERE name = 'ZBOZI'"),
              QStringList("3"));
    expectClerksRights(R"("ZBOZI$3")");

    // The tables of a clerk's work are the group's, for the others and the owner to change; the catalogue's
    // rows of an administrators' table stay as the owner made them.
    {
        postgres::PostgresStore clerk(*testServer() + " user=" + klara, "klara", schema());
        clerk.create(goodsTable().named("PRACE"));
        clerk.append("PRACE", clerk.shape("PRACE")->newRecord().set(kod, "A"), false);
        clerk.empty("SKLAD");
        EXPECT_THAT([&] { clerk.empty("ZBOZI"); }, failsAs(Reason::ReadOnly));
        EXPECT_THAT([&] { clerk.create(goodsTable().named("ZBOZI01")); }, failsAs(Reason::ReadOnly));

        // A user who changes their password changes that of their own login, never that of another's.
        const auto verifiers = [&] { // the owner's, then the clerk's
            return bySql("SELECT coalesce(rolpassword, '') FROM pg_authid WHERE rolname IN ('tavelorn', '" +
                         klara + "') ORDER BY rolname = 'tavelorn' DESC");
        };
        const QStringList before = verifiers();
        changeOwnServerPassword(*store, klara, "JINE");
        EXPECT_EQ(verifiers(), before);
        EXPECT_EQ(changeOwnServerPassword(clerk, klara, "NOVE"), std::nullopt) << "the password file took it";
        EXPECT_EQ(verifiers().front(), before.front()) << "the owner's";
        EXPECT_THAT(verifiers().back().toStdString(), testing::StartsWith("SCRAM-SHA-256$"));
    }
    EXPECT_EQ(bySql("SELECT tableowner FROM pg_tables WHERE schemaname = '" + schema() +
                    "' AND tablename = 'PRACE$4'"),
              QStringList(serverLoginName(*store, "X").value().chopped(2) + "$uzivatele"));
    store->drop("PRACE");
    for (const char* sql : {R"(UPDATE "catalogue$tables" SET generation = 1 WHERE name = 'ZBOZI')",
                            R"(UPDATE "catalogue$tables" SET name = 'ZBOZI_JINAK' WHERE name = 'ZBOZI')",
                            R"(INSERT INTO "catalogue$retired" VALUES ('ZBOZI$3', '1'))"})
        EXPECT_THAT(asLogin(klara, schema(), sql).toStdString(), refused) << sql;
    asLogin(klara, schema(), R"(DELETE FROM "catalogue$tables" WHERE name = 'ZBOZI')");
    EXPECT_EQ(bySql("SELECT generation FROM " + schema() + ".\"catalogue$tables\" WHERE name = 'ZBOZI'"),
              QStringList("3"));
    EXPECT_EQ(asLogin(klara, schema(), R"(UPDATE "catalogue$tables" SET last_commit = last_commit + 1)"),
              "done");

    keepServerLogin(*store, {.loginName = "KLARA", .mayLogIn = false});
    EXPECT_THAT(asLogin(klara, schema(), "SELECT 1").toStdString(),
                testing::HasSubstr("not permitted to log in"));
    dropServerLogin(*store, "KLARA");
    EXPECT_THAT(asLogin(klara, schema(), "SELECT 1").toStdString(), testing::HasSubstr("does not exist"));
    EXPECT_THAT([&] { serverLoginName(*store, "O'NEIL; DROP"); }, testing::Throws<Error>());
}

// Workstations that give rights and keep logins at one moment, such as the set-up of one installation and a
// user saved in another, take turns: the server changes a role and the database's rights in place, and of two
// changes at once would refuse one.
TEST_F(PostgresServer, LoginsKeptAtOneMomentTakeTurns) {
    std::vector<std::thread> workstations;
    std::vector<QString> refusals(6);
    for (std::size_t at = 0; at < refusals.size(); ++at) {
        workstations.emplace_back([&, at] {
            try {
                for (int round = 0; round < 8; ++round) {
                    grantServerRights(*store, ".");
                    keepServerLogin(*store, {.loginName = "SOUBEH", .mayLogIn = round % 2 == 0});
                }
            } catch (const Error& refusal) {
                refusals[at] = refusal.message();
            }
        });
    }
    for (std::thread& workstation : workstations)
        workstation.join();
    const auto dropped = qScopeGuard([&] { dropServerLogin(*store, "SOUBEH"); });
    EXPECT_THAT(refusals, testing::Each(QString()));
    EXPECT_EQ(bySql("SELECT rolcanlogin FROM pg_roles WHERE rolname = '" + *serverLoginName(*store, "SOUBEH") +
                    "'"),
              QStringList("f"));
}

} // namespace
} // namespace tavelorn
