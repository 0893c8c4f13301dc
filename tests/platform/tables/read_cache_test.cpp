#include "stock_fixture.h"

#include "platform/storage/postgres/postgres_store.h"

#include <thread>

namespace tavelorn {
namespace {

/// SKSTAV01 with the rows A and B, whose reads are kept: in the SQLite file, or with `true` on the tests'
/// server.
class KeptReads : public StockFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (onServer() && !testServer())
            GTEST_SKIP() << "No test server in " TAVELORN_TEST_SERVER;
        Database::cacheReadsOf({"SKSTAV"});
        stockWith({"A", "B"});
        if (onServer()) {
            Database::close("DATA");
            allowPlainServerHere();
            moveStore("DATA", *testServer());
        }
    }

    void TearDown() override { Database::cacheReadsOf({}); }

    bool onServer() const { return GetParam(); }
    static Database& kept() { return Database::at("DATA"); }

    static Decimal stockOf(const QString& code) {
        Cursor rows = kept().open("SKSTAV01", "kod");
        return rows.seek(code) ? rows[stav] : Decimal(-1);
    }

    /// How many reads it took to see the stock change from what it was. The server tells of another's commit
    /// a moment after it, without being asked.
    static int readsUntilChanged(const QString& code, const Decimal& was) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int reads = 1;
        while (stockOf(code) == was && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++reads;
        }
        return stockOf(code) == was ? 0 : reads;
    }

    std::int64_t roundTrips() { return dynamic_cast<postgres::PostgresStore&>(kept().store()).roundTrips(); }
};

INSTANTIATE_TEST_SUITE_P(, KeptReads, testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTheServer" : "InTheFile"; });

TEST_P(KeptReads, ShowAChangeMadeHereOrByAnotherProcessAtTheNextRead) {
    EXPECT_EQ(stockOf("A"), 1);
    EXPECT_EQ(stockOf("C"), -1);

    setElsewhere(1, {{stav, 7}});
    const int reads = readsUntilChanged("A", 1);
    EXPECT_EQ(stockOf("A"), 7);
    if (!onServer())
        EXPECT_EQ(reads, 1);
    else
        EXPECT_GE(reads, 1) << "never seen";

    {
        Transaction transaction(kept());
        kept().open("SKSTAV01").insert({{lokace, "01"}, {kod, "C"}, {stav, 3}});
        transaction.commit();
    }
    EXPECT_EQ(stockOf("C"), 3);
}

/// A row rewritten here is kept as written where its keys stay, and read again where they move; what a
/// rollback undoes is not seen afterwards, whether the kept answers were refreshed or let go.
TEST_P(KeptReads, ShowWhatThisConnectionWritesAndForgetWhatItUndoes) {
    const auto dateOf = [](const QString& code) {
        Cursor rows = kept().open("SKSTAV01", "kod");
        return rows.seek(code) ? rows[datum] : Date(1900, 1, 1);
    };
    const auto byStock = [] { return codesOf(kept().open("SKSTAV01", "stav").all()); };
    const auto rewrite = [](const QString& code, const Changes& changes) {
        Cursor rows = kept().open("SKSTAV01", "kod");
        ASSERT_TRUE(rows.seek(code));
        rows.update(changes);
    };
    ASSERT_EQ(dateOf("A"), Date());
    ASSERT_EQ(byStock(), (Texts{"A", "B"}));

    {
        Transaction outer(kept());
        rewrite("A", {{datum, Date(2026, 3, 2)}}); // no tag's key names DATUM
        EXPECT_EQ(dateOf("A"), Date(2026, 3, 2));
        EXPECT_EQ(dateOf("B"), Date());
        EXPECT_EQ(byStock(), (Texts{"A", "B"}));
        {
            Transaction inner(kept());
            rewrite("A", {{datum, Date(2026, 3, 9)}});
            rewrite("A", {{stav, 5}}); // moves it in the order of STAV
            EXPECT_EQ(dateOf("A"), Date(2026, 3, 9));
            EXPECT_EQ(byStock(), (Texts{"B", "A"}));
        } // rolled back
        EXPECT_EQ(dateOf("A"), Date(2026, 3, 2));
        EXPECT_EQ(byStock(), (Texts{"A", "B"}));
        rewrite("A", {{kod, "D"}});
        EXPECT_EQ(dateOf("A"), Date(1900, 1, 1));
        EXPECT_EQ(dateOf("D"), Date(2026, 3, 2));
    } // rolled back
    EXPECT_EQ(dateOf("A"), Date());
    EXPECT_EQ(dateOf("D"), Date(1900, 1, 1));

    {
        Transaction transaction(kept());
        rewrite("B", {{datum, Date(2026, 4, 1)}});
        transaction.commit();
    }
    EXPECT_EQ(dateOf("B"), Date(2026, 4, 1));
    EXPECT_EQ(openStore("DATA")->fetch("SKSTAV01", 2)->record[datum], Date(2026, 4, 1));
}

TEST_P(KeptReads, DoNotAskTheServerAgainWhileTheTableStaysAsItWas) {
    if (!onServer())
        GTEST_SKIP() << "counted in round trips";
    kept().create(stockDefinition("SKSTAV02"));
    const auto looksUp = [] { return std::pair(stockOf("A"), stockOf("Z")); };
    const auto first = looksUp();
    kept().store().catchUp(); // which prepares its statement
    const std::int64_t start = roundTrips();
    EXPECT_EQ(looksUp(), first);
    EXPECT_EQ(roundTrips(), start);

    // Another process writes another table: once told, this one asks which, and keeps the rest.
    const std::unique_ptr<Store> other = openStore("DATA");
    other->append("SKSTAV02", other->shape("SKSTAV02")->newRecord());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (roundTrips() == start && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        kept().store().noticeCommits();
    }
    EXPECT_EQ(roundTrips(), start + 1);
    EXPECT_EQ(looksUp(), first);
    EXPECT_EQ(roundTrips(), start + 1);
}

/// A walk passes over the rows appended after it began, which it knows by the row count that comes with its
/// first rows: on the server in the same round trip, and from the answers kept when it walks again.
TEST_P(KeptReads, AWalkCountsTheRowsWithItsFirstRead) {
    kept().store().shape("SKSTAV01");
    const std::int64_t start = onServer() ? roundTrips() : 0;
    EXPECT_EQ(codesOf(kept().open("SKSTAV01", "kod").all()), (Texts{"A", "B"}));
    if (onServer()) {
        EXPECT_EQ(roundTrips() - start, 1);
    }
    const std::int64_t again = onServer() ? roundTrips() : 0;
    EXPECT_EQ(codesOf(kept().open("SKSTAV01", "kod").all()), (Texts{"A", "B"}));
    if (onServer()) {
        EXPECT_EQ(roundTrips(), again);
    }

    Transaction transaction(kept());
    Cursor rows = kept().open("SKSTAV01", "kod");
    Texts met;
    for (const Record& row : rows.all()) {
        met.push_back(row[kod]);
        rows.insert({{lokace, "01"}, {kod, row[kod] + "2"}}); // ahead of the walk
    }
    transaction.commit();
    EXPECT_EQ(met, (Texts{"A", "B"}));
    EXPECT_EQ(codesOf(kept().open("SKSTAV01", "kod").all()), (Texts{"A", "A2", "B", "B2"}));
}

/// A walk of a long list keeps only its first reads: the list is not held in memory, a second walk reads it
/// as the first did, and the look-ups kept before it stay. What many look-ups keep has a budget, past which
/// the table's answers go and are soon kept again.
TEST_P(KeptReads, KeepNoMoreOfALongTableThanItsBudget) {
    if (!onServer())
        GTEST_SKIP() << "counted in round trips";
    const auto codeOf = [](int row) { return QString::number(row, 36).toUpper().rightJustified(4, u'0'); };
    {
        Transaction transaction(kept());
        Cursor rows = kept().open("SKSTAV01");
        for (int row = 0; row < 41'000; ++row)
            rows.insert({{lokace, "02"}, {kod, codeOf(row)}});
        transaction.commit();
    }
    ASSERT_EQ(stockOf("A"), 1);
    kept().store().catchUp();
    const std::int64_t beforeWalk = roundTrips();
    ASSERT_EQ(stockOf("A"), 1);
    ASSERT_EQ(roundTrips(), beforeWalk) << "kept";

    const auto walk = [&] {
        const std::int64_t start = roundTrips();
        int walked = 0;
        for (const Record& row : kept().open("SKSTAV01").all())
            walked += row[lokace] == "02" ? 1 : 0;
        EXPECT_EQ(walked, 41'000);
        return roundTrips() - start;
    };
    const std::int64_t firstWalk = walk();
    EXPECT_GT(firstWalk, 1);
    EXPECT_EQ(walk(), firstWalk - 1) << "of the walk only its first read was kept";
    const std::int64_t afterWalks = roundTrips();
    EXPECT_EQ(stockOf("A"), 1);
    EXPECT_EQ(roundTrips(), afterWalks) << "the look-up stays kept";

    // Each look-up of another row keeps its answer, and 25,000 are more than the budget holds together.
    for (int row = 0; row < 25'000; ++row)
        ASSERT_EQ(stockOf(codeOf(row)), 0);
    const std::int64_t afterLookUps = roundTrips();
    EXPECT_EQ(stockOf("A"), 1);
    EXPECT_EQ(roundTrips(), afterLookUps + 1) << "let go with the budget";
    EXPECT_EQ(stockOf("A"), 1);
    EXPECT_EQ(roundTrips(), afterLookUps + 1) << "kept again";
}

} // namespace
} // namespace tavelorn
