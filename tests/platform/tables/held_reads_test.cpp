#include "stock_fixture.h"

#include "platform/storage/postgres/postgres_store.h"
#include "platform/tables/held_reads.h"

#include <thread>

namespace tavelorn {
namespace {

/// SKSTAV01 with the rows A and B, read by a piece of work that holds its reads: in the SQLite file, or with
/// `true` on the tests' server.
class HeldReadsTest : public StockFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (onServer() && !testServer())
            GTEST_SKIP() << "No test server in " TAVELORN_TEST_SERVER;
        stockWith({"A", "B"});
        data.create(stockDefinition("SKSTAV02"));
        if (onServer()) {
            Database::close("DATA");
            allowPlainServerHere();
            moveStore("DATA", *testServer());
        }
    }

    bool onServer() const { return GetParam(); }
    static Database& firm() { return Database::at("DATA"); }

    static Decimal stockOf(const QString& code, const QString& table = "SKSTAV01") {
        Cursor rows = firm().open(table, "kod");
        return rows.seek(code) ? rows[stav] : Decimal(-1);
    }

    std::int64_t roundTrips() {
        return onServer() ? dynamic_cast<postgres::PostgresStore&>(firm().store()).roundTrips() : 0;
    }

    HeldReads held;
};

INSTANTIATE_TEST_SUITE_P(, HeldReadsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTheServer" : "InTheFile"; });

TEST_P(HeldReadsTest, SeeksReadAheadGoTogetherAndTheWorkThenReadsThemOnce) {
    stockOf("A"), stockOf("A", "SKSTAV02"); // what each connection reads and prepares once
    firm().store().noticeCommits();         // and the commits of the move, heard of
    const std::int64_t start = roundTrips();
    held.readAhead({[] { stockOf("A"); }, [] { stockOf("Z"); }, [] { stockOf("A", "SKSTAV02"); }});
    if (onServer()) {
        EXPECT_EQ(roundTrips() - start, 1) << "three reads in one round trip";
    }

    const std::int64_t working = roundTrips();
    {
        const HoldReads holding(held);
        EXPECT_EQ(stockOf("A"), 1);
        EXPECT_EQ(stockOf("Z"), -1);
        EXPECT_EQ(stockOf("A", "SKSTAV02"), -1);
        EXPECT_EQ(stockOf("A"), 1);
    }
    EXPECT_EQ(roundTrips(), working);
    {
        const HoldReads holding(held);
        EXPECT_EQ(stockOf("A"), 1);
        EXPECT_EQ(stockOf("B"), 2);
        held.clear();
        EXPECT_EQ(stockOf("A"), 1);
    }
    if (onServer()) {
        EXPECT_EQ(roundTrips() - working, 2) << "B, a new key, and A once let go";
    }

    held.readAhead({[] { stockOf("A"); }});
    const std::int64_t outside = roundTrips();
    EXPECT_EQ(stockOf("A"), 1) << "outside the work";
    {
        const HoldReads holding(held);
        EXPECT_EQ(stockOf("A"), 1);
        EXPECT_EQ(stockOf("A", "SKSTAV02"), -1);
        EXPECT_EQ(stockOf("A", "SKSTAV02"), -1);
    }
    if (onServer()) {
        EXPECT_EQ(roundTrips() - outside, 3)
            << "asked afresh outside the work, and in a table not read ahead";
    }
}

/// A walk's first read, which asks the table's row count too, goes with the seeks read ahead; and on the
/// server it takes in the twenty lines of a document at once.
TEST_P(HeldReadsTest, AWalkReadAheadGoesWithTheSeeksAndIsThenReadOnce) {
    {
        Transaction transaction(firm());
        Cursor rows = firm().open("SKSTAV01");
        for (int line = 0; line < 18; ++line)
            rows.insert({{lokace, "01"}, {kod, QString("C%1").arg(line, 2, 10, QChar('0'))}, {stav, 3 + line}});
        transaction.commit();
    }
    const auto walked = [] { return codesOf(firm().open("SKSTAV01", "misto").startingWith("01")).size(); };
    walked(), stockOf("A", "SKSTAV02"); // what each connection prepares once
    firm().store().noticeCommits();
    const std::int64_t start = roundTrips();
    held.readAhead({[&] { walked(); }, [] { stockOf("A", "SKSTAV02"); }});
    if (onServer()) {
        EXPECT_EQ(roundTrips() - start, 1) << "the walk's first read and the seek together";
    }

    const std::int64_t working = roundTrips();
    {
        const HoldReads holding(held);
        EXPECT_EQ(walked(), 20u);
        EXPECT_EQ(stockOf("A", "SKSTAV02"), -1);
    }
    EXPECT_EQ(roundTrips(), working);
}

/// A write of this connection is seen at once; another's commit as soon as the store has noticed it, which
/// in the file is the next read and on the server a moment after the commit.
TEST_P(HeldReadsTest, AChangeMadeHereOrNoticedElsewhereIsReadAgain) {
    held.readAhead({[] { stockOf("A"); }});
    const HoldReads holding(held);
    ASSERT_EQ(stockOf("A"), 1);
    {
        Transaction transaction(firm());
        Cursor rows = firm().open("SKSTAV01", "kod");
        ASSERT_TRUE(rows.seek("A"));
        EXPECT_EQ(rows[stav], 1) << "a transaction reads what the store has";
        rows.update({{stav, 4}});
        transaction.commit();
    }
    EXPECT_EQ(stockOf("A"), 4);

    setElsewhere(1, {{stav, 7}});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (stockOf("A") == 4 && onServer() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(stockOf("A"), 7);
}

} // namespace
} // namespace tavelorn
