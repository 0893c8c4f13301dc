/*
 * Checks what a table cursor promises: where it stands at either end, how it seeks, what it reads
 * from the store, and how it keeps its place while rows, orders or the table itself change. The
 * rows come from `stockWith`, which numbers them from 1 in the order given, with STAV equal to
 * that number, so the expected sums and positions follow from the lists. Where cost matters, a
 * CountingTable stands between cursor and table and counts reads and rows. `setElsewhere` changes
 * a row behind the cursor's back, and `Walk` objects go through ranges apart from the cursor's own
 * steps.
 */
#include "stock_fixture.h"

#include "platform/formula/variables.h"

#include <thread>

namespace tavelorn {
namespace {

class Cursors : public StockFixture {
protected:
    // Codes are padded to four digits so that text order is number order; code 0500 is record 501.
    std::shared_ptr<CountingTable> countedRows(int count) {
        Texts codes;
        for (int i = 0; i < count; ++i)
            codes.push_back(zeroPadded(i, 4));
        return std::make_shared<CountingTable>(stockWith(codes));
    }
};

TEST_F(Cursors, KnowTheirBeginningAndEnd) {
    Cursor rows = stockWith({});
    // Without rows the cursor is at both ends at once.
    EXPECT_TRUE(rows.atEnd() && rows.atBeginning());

    rows = stockWith({"B", "A"});
    EXPECT_FALSE(rows.atBeginning());
    // Standing on the first row is not yet being at the beginning: only a step back that fails
    // says so, and it leaves the cursor on that row.
    EXPECT_FALSE(rows.previous());
    EXPECT_TRUE(rows.atBeginning());
    EXPECT_EQ(rows[kod], "A");
    // From A one step reaches B and the second runs off the end, where fields read blank, the
    // number is 0 and an update throws.
    EXPECT_FALSE(rows.skip(2));
    EXPECT_TRUE(rows.atEnd() && !rows.atBeginning());
    EXPECT_EQ(rows[kod], "");
    EXPECT_EQ(rows.recordNumber(), 0);
    EXPECT_THROW(rows.update({{stav, 1}}), Error);
    EXPECT_TRUE(rows.previous());
    EXPECT_EQ(rows[kod], "B");
}

TEST_F(Cursors, SeekWholePiecesPrefixesAndTheNearestRow) {
    Cursor rows = stockWith({"A10", "A1", "C", "A1"}, "misto");
    // By key the rows run A1 (2), A1 (4), A10 (1), C (3). A whole piece A1 therefore finds 2 first
    // and 4 last, and does not match A10, while the prefix A ends at 1.
    EXPECT_TRUE(rows.seek("01", "A1") && rows.recordNumber() == 2 && rows.found());
    EXPECT_TRUE(rows.seekLast("01", "A1") && rows.recordNumber() == 4);
    EXPECT_TRUE(rows.seekLast("01", Prefix{"A"}) && rows.recordNumber() == 1);
    EXPECT_TRUE(!rows.seek("01", "A") && rows.atEnd() && !rows.found());
    // `seekValue` takes the key as one text and matches its beginning, so 01A finds a row where
    // the piece A above found none.
    EXPECT_TRUE(rows.seekValue("01A") && rows.recordNumber() == 2);
    EXPECT_TRUE(rows.seekValue("01C          ") && rows.recordNumber() == 3);

    // The nearest row is the first at or after the wanted key; `found` tells whether it was an
    // exact hit. Beyond D there is none.
    EXPECT_TRUE(rows.seekNearest("01", "B") && !rows.found() && rows[kod] == "C");
    EXPECT_TRUE(rows.seekNearest("01", "C") && rows.found());
    EXPECT_FALSE(rows.seekNearest("01", "D"));
    rows.orderBy("misto", Direction::Descending);
    // In descending order the row that follows B is A10, no longer C.
    EXPECT_TRUE(rows.seekNearest("01", "B") && rows[kod] == "A10");

    EXPECT_THROW(rows.orderBy("").seek("A"), Error);
    EXPECT_THROW(rows.orderBy("neni"), Error);
}

TEST_F(Cursors, ReadOnlyWhatTheyNeed) {
    const auto table = countedRows(1000);
    Cursor rows(table, {"kod"});
    rows.setFilter("stav > 0").showDeleted();
    // Setting a filter or a view reads nothing; the seek that follows fetches one row of the
    // thousand.
    EXPECT_EQ(table->reads, 0);
    rows.seek("0500");
    EXPECT_EQ(rows[stav], 501);
    EXPECT_EQ(table->rows, 1);

    table->rows = 0;
    // The BETWEEN on the ordering field narrows what is read to 0700 to 0704. The bound allows ten
    // rows for five matches, where testing each row would take a thousand.
    rows.setFilter(Formula("stav > 0 .AND. BETWEEN(kod, '0700', last)").with("last", "0704"));
    EXPECT_EQ(rows.all().count(), 5);
    EXPECT_LE(table->rows, 10);
}

TEST_F(Cursors, StayLinearWhenEveryRowIsWrittenUnderAPrivateIndexToo) {
    const auto table = countedRows(600);
    Cursor rows(table, {"kod"});
    const Transaction transaction(data);
    for (rows.top(); !rows.atEnd(); rows.next())
        rows.update({{stav, 1}});
    // Reading afresh after each write would grow with the square of the count, up to 360,000 rows
    // here; the limit is four per row.
    EXPECT_LT(table->rows, 4 * 600);

    table->rows = 0;
    Cursor writer = data.open("SKSTAV01");
    // Each write changes the very key the private index sorts by, from 1 to 2, while the walk is
    // under way.
    for (const Record& row : rows.addIndex("own", "stav").all()) {
        writer.goTo(rows.recordNumber());
        writer.update({{stav, row[stav] + 1}});
    }
    EXPECT_LT(table->rows, 8 * 600);
    // 600 rows at 2 each: a row missed or written twice would change the sum.
    EXPECT_EQ(rows.all().sum(stav), 1200);
}

TEST_F(Cursors, ShowOwnWritesAtOnceAndThoseOfOthersWhenTheyLookAgain) {
    Cursor rows = stockWith({"A", "B", "C"});
    rows.next();
    Cursor other = rows.clone();
    other.update({{stav, 20}});
    other.next();
    other.update({{stav, 30}});
    // A write through a clone shows on the current row without a refresh.
    EXPECT_EQ(rows[stav], 20);
    EXPECT_TRUE(rows.next() && rows[stav] == 30);

    setElsewhere(3, {{stav, 31}});
    rows.refresh();
    EXPECT_EQ(rows[stav], 31);
    setElsewhere(3, {{stav, 32}});
    const Transaction transaction(data);
    // Beginning a transaction makes the cursor look at its row again, so the change made elsewhere
    // shows without `refresh`.
    EXPECT_EQ(rows[stav], 32);
}

TEST_F(Cursors, DoNotStepOnToRowsThatWereReadLongAgo) {
    Cursor rows = stockWith({"A", "B", "C"});
    rows.next();
    setElsewhere(3, {{stav, 30}});
    // The step to B may have read C ahead; after this pause that copy is too old to be used.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_TRUE(rows.next() && rows[stav] == 30);
}

/// SKSTAV01 of the rows A to H, whose stock is their record number, read through a table that counts its
/// reads: in the SQLite file, or with `true` on the tests' server.
class SlowWalks : public StockFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (GetParam() && !testServer())
            GTEST_SKIP() << "No test server in " TAVELORN_TEST_SERVER;
        stockWith({"A", "B", "C", "D", "E", "F", "G", "H"});
        if (GetParam()) {
            // The store has to be closed before it is moved, which leaves the fixture's `data`
            // unusable; the table is therefore opened through `Database::at` below.
            Database::close("DATA");
            allowPlainServerHere();
            moveStore("DATA", *testServer());
        }
        table = std::make_shared<CountingTable>(Database::at("DATA").open("SKSTAV01"));
    }

    /// Longer than a batch is taken to be fresh.
    static void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

    std::shared_ptr<CountingTable> table;
};

INSTANTIATE_TEST_SUITE_P(, SlowWalks, testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTheServer" : "InTheFile"; });

TEST_P(SlowWalks, ReadEachBatchOnceWhileNobodyWrites) {
    Cursor rows(table, {"kod"});
    Texts met;
    for (rows.top(); !rows.atEnd(); rows.next()) {
        met.push_back(rows[kod]);
        // Makes each batch old before the next step. As nothing was written meanwhile, its rows
        // may still be used without being read again.
        pause();
    }
    EXPECT_EQ(met, (Texts{"A", "B", "C", "D", "E", "F", "G", "H"}));
    // Batches of one, two and four rows, and one of eight that finds only H.
    EXPECT_EQ(table->reads, 4);
    EXPECT_EQ(table->rows, 8);
}

TEST_P(SlowWalks, StepOnToWhatAnotherProcessCommittedOnceTheirBatchIsOld) {
    Cursor rows(table, {"kod"});
    rows.top();
    ASSERT_TRUE(rows.skip(3) && rows[kod] == "D"); // which read D to G
    // Both rows are already in the batch in hand, so the old values would show if the cursor
    // trusted it after the pause.
    setElsewhere(5, {{stav, 50}});
    setElsewhere(6, {{stav, 60}});
    pause();
    EXPECT_TRUE(rows.next() && rows[kod] == "E" && rows[stav] == 50);
    pause();
    EXPECT_TRUE(rows.next() && rows[kod] == "F" && rows[stav] == 60);
    // No pause comes before this step, and nobody changed G, so its stock is still its number.
    EXPECT_TRUE(rows.next() && rows[kod] == "G" && rows[stav] == 7);
}

TEST_F(Cursors, SurviveTheirTableBeingAlteredEmptiedAndDropped) {
    Cursor rows = stockWith({"A", "B", "C", "D"}, "misto");
    rows.setRange({"01"}).next();

    TableDefinition wider = stockDefinition();
    // Both changes shift the record: a wider first field and a new one before it. The cursor must
    // find its place again by the new layout.
    wider.fields[0].width = 5;
    wider.fields.insert(wider.fields.begin(), FieldDefinition::parse("NOVE", "L"));
    data.alter(wider);
    EXPECT_TRUE(rows.record().has("NOVE"));
    EXPECT_TRUE(rows.next() && rows[kod] == "C");

    // The definition is given without tags, so the order the cursor walks by is gone. It throws
    // until another order is chosen, then goes on from C to D.
    data.alter({"SKSTAV01", wider.fields});
    EXPECT_THROW(rows.next(), Error);
    EXPECT_TRUE(rows.orderBy("").next() && rows[kod] == "D");

    data.empty("SKSTAV01");
    EXPECT_TRUE(rows.atEnd());
    data.drop("SKSTAV01");
    EXPECT_THROW(rows.top(), StorageError);
    EXPECT_THROW(rows.record(), StorageError);
}

TEST_F(Cursors, WalkEachRowOnceWhateverTheBodyDoes) {
    Cursor rows = stockWith({"A", "B", "C"});
    Texts met;
    for (const Record& row : rows.all()) {
        // The lower-case code and the inserted X both sort after C, so a walk that followed the
        // changed index would meet them. `row` keeps the values it was read with, hence the
        // capitals in `met`.
        rows.update({{kod, lower(row[kod])}});
        met.push_back(row[kod]);
        rows.insert({{kod, "X"}});
        // Turning the cursor to another order, filter and row does not disturb the walk, which
        // remembers its own.
        rows.orderBy("stav", Direction::Descending).setFilter("kod = 'X'").top();
    }
    EXPECT_EQ(met, (Texts{"A", "B", "C"}));
    EXPECT_TRUE(rows.atEnd());
    EXPECT_EQ(codesOf(rows.openAgain("kod").all()), (Texts{"X", "X", "X", "a", "b", "c"}));
}

TEST_F(Cursors, WalkRangesInEitherDirection) {
    Cursor rows = stockWith({"D", "B1", "A", "C2", "C", "B"});
    // A prefix as the upper bound takes in whatever begins with it, so C2 belongs to the range.
    EXPECT_EQ(codesOf(rows.between({"B"}, {Prefix{"C"}})), (Texts{"B", "B1", "C", "C2"}));
    // B1 is record 2 and B is record 6, together 8.
    EXPECT_EQ(rows.startingWith(Prefix{"B"}).sum(stav), 8);
    Texts read;
    rows.startingWith(Prefix{"B"}).forEach({kod.id()}, [&](const Record& row) {
        read.push_back(row[kod] + "=" + row[stav].toString()); // the fields not asked for are blank
    });
    EXPECT_EQ(read, (Texts{"B=0", "B1=0"}));
    EXPECT_EQ(rows.startingWith("").count(), 0);
    rows.orderBy("kod", Direction::Descending);
    // The bounds are still given from low to high, though the rows come from high to low. B lies
    // below B1, and C as a whole piece leaves out C2.
    EXPECT_EQ(codesOf(rows.between({"B1"}, {"C"})), (Texts{"C", "B1"}));
    EXPECT_EQ(rows.between({"C"}, {}).records().back()[kod], "C");
}

/// A reader that sums or groups may take a range's rows in the order the table keeps them: the same rows,
/// whatever hides some of them.
TEST_F(Cursors, WalkARangeInStoredOrder) {
    Cursor rows = stockWith({"D", "B1", "A", "C2", "C", "B", "C1"});
    // Record 7, the code C1, lies inside the range but is deleted, so neither order may show it.
    rows.goTo(7);
    rows.remove();
    const auto codesInStoredOrder = [&] {
        Texts codes;
        for (const Record& row : rows.between({"B"}, {Prefix{"C"}}).inStoredOrder().records({kod.id()}))
            codes.push_back(row[kod]);
        return codes;
    };
    EXPECT_EQ(codesOf(rows.between({"B"}, {Prefix{"C"}})), (Texts{"B", "B1", "C", "C2"}));
    // By record number the range is 2, 4, 5 and 6, which is B1, C2, C, B.
    EXPECT_EQ(codesInStoredOrder(), (Texts{"B1", "C2", "C", "B"}));
    EXPECT_EQ(codesOf(rows.between({"B"}, {Prefix{"C"}}).inStoredOrder()), (Texts{"B1", "C2", "C", "B"}));
    Decimal total;
    rows.between({"B"}, {Prefix{"C"}}).inStoredOrder().forEach({stav.id()}, [&](const Record& row) {
        total += row[stav];
    });
    EXPECT_EQ(total, rows.between({"B"}, {Prefix{"C"}}).sum(stav));

    rows.setFilter("stav > 2");
    // The filter hides B1, whose stock is 2, from a walk in stored order as well.
    EXPECT_EQ(codesInStoredOrder(), (Texts{"C2", "C", "B"}));
    // An index of the cursor's own has no stored order to offer, and keeps its own.
    rows.setFilter({}).addIndex("vlastni", Formula("kod"));
    EXPECT_EQ(codesInStoredOrder(), (Texts{"B", "B1", "C", "C2"}));
}

/// A long range comes from the store in several reads, each going on from the last row of the one before.
TEST_F(Cursors, WalkALongRangeInStoredOrderReadByRead) {
    Texts codes;
    for (int i = 0; i < 9'000; ++i)
        codes.push_back(i % 3 == 0 ? "A" : i % 3 == 1 ? "B" : "C");
    Cursor rows = stockWith(codes);
    // Both are B rows, one near the start and one far in, so deleted rows must be left out of
    // later reads too.
    for (const RecordNumber number : {5, 6'500}) {
        rows.goTo(number);
        rows.remove();
    }
    int count = 0;
    Decimal total;
    rows.startingWith("B").inStoredOrder().forEach({stav.id()}, [&](const Record& row) {
        ++count;
        total += row[stav];
    });
    // The rows 2, 5, 8 … 8999 but 5 and 6500, whose STAV is their number: 3000 × 4500.5 − 6505.
    EXPECT_EQ(count, 2'998);
    EXPECT_EQ(total, Decimal(13'494'995));
}

/// Two such walks of one table that take turns each go on through their own range.
TEST_F(Cursors, WalkTwoLongRangesInStoredOrderByTurns) {
    Texts codes;
    for (int i = 0; i < 9'000; ++i)
        codes.push_back(i % 3 == 0 ? "A" : i % 3 == 1 ? "B" : "C");
    Cursor first = stockWith(codes);
    // Opened separately, so each walk has a cursor of its own and a mix-up of their reads would
    // show as a wrong code or total.
    Cursor second = data.open("SKSTAV01", "kod");
    Walk bs = first.startingWith("B").inStoredOrder();
    Walk cs = second.startingWith("C").inStoredOrder();
    auto b = bs.begin();
    auto c = cs.begin();
    int counted[2] = {};
    Decimal totals[2];
    while (b != std::default_sentinel || c != std::default_sentinel) {
        // Each is asked anew, since one walk may end before the other and must not be read past
        // its end.
        if (b != std::default_sentinel) {
            EXPECT_EQ((*b)[kod], "B");
            ++counted[0];
            totals[0] += (*b)[stav];
            ++b;
        }
        if (c != std::default_sentinel) {
            EXPECT_EQ((*c)[kod], "C");
            ++counted[1];
            totals[1] += (*c)[stav];
            ++c;
        }
    }
    // The rows 2, 5 … 8999 and 3, 6 … 9000, whose STAV is their number: 3000 × 4500.5 and 3000 × 4501.5.
    EXPECT_EQ(counted[0], 3'000);
    EXPECT_EQ(totals[0], Decimal(13'501'500));
    EXPECT_EQ(counted[1], 3'000);
    EXPECT_EQ(totals[1], Decimal(13'504'500));
}

TEST_F(Cursors, RefuseToWalkOnWhenTheKeyWasLaidOutAnew) {
    Cursor rows = stockWith({"A", "B"}, "misto");
    TableDefinition wider = stockDefinition();
    wider.fields[0].width = 5;
    const auto walk = [&] {
        // The widened field changes the keys under the walk. Unlike a cursor's own step, a walk
        // does not look up its place again but throws.
        for ([[maybe_unused]] const Record& row : rows.all())
            data.alter(wider);
    };
    EXPECT_THROW(walk(), Error);
}

TEST_F(Cursors, FilterTheRowBeingTestedAlsoInAClone) {
    Cursor rows = stockWith({"A", "B", "C"});
    const Alias alias("sklad", rows);
    rows.bottom();
    rows.remove();
    rows.showDeleted().setFilter(" RECNO() = 1 .or. (DELETED() .AND. sklad.kod = 'C')");
    EXPECT_EQ(rows.filter().text(), " RECNO() = 1 .or. (DELETED() .AND. sklad.kod = 'C')");

    Cursor clone = rows.clone();
    // While a row is tested, the alias in a filter copied from `rows` means that row: A passes by
    // its number, C as deleted with the code C, and B by neither.
    EXPECT_EQ(codesOf(clone.all()), (Texts{"A", "C"}));
    EXPECT_EQ(rows[kod], "C");
    // Set on the clone itself, the filter reads the alias from `rows`, which stands on C, so A and
    // B are below it and C is not.
    EXPECT_EQ(codesOf(clone.setFilter("kod < sklad.kod").all()), (Texts{"A", "B"}));

    EXPECT_THROW(rows.setFilter("SEEK('A')").top(), Error);
}

TEST_F(Cursors, FilterByTheVariablesAsTheyAreAtEachStep) {
    Cursor rows = stockWith({"A", "B", "C", "D"});
    QString last = "B";
    // Bound by reference, so the filter sees each later change of `last` without being set again.
    const Scope lent{Variable::boundTo("last", last)};
    rows.setFilter("kod <= m.last").setTest([](const Record& row) { return row[kod] != "C"; });
    EXPECT_TRUE(rows.next());
    last = "D";
    // C now passes the filter but not the test, so the step goes from B to D.
    EXPECT_TRUE(rows.next() && rows[kod] == "D");
    EXPECT_FALSE(rows.locate([](const Record& row) { return row[stav] == 3; }));
    // The search starts from the first row, not from where the cursor stands: B, with stock 2,
    // comes first.
    EXPECT_TRUE(rows.locateFor("stav > 1") && rows[kod] == "B");
}

TEST_F(Cursors, KeepPrivateIndexesUpToDate) {
    Cursor rows = stockWith({"A", "B", "C", "D"});
    const Alias alias("sklad", rows);
    rows.addIndex("own", "-sklad.stav", "kod <> 'B'");
    // The keys are −4, −3 and −1 for D, C and A; the condition keeps B out.
    EXPECT_EQ(codesOf(rows.all()), (Texts{"D", "C", "A"}));
    EXPECT_FALSE(rows.openAgain().hasTag("own"));

    setElsewhere(1, {{stav, 9}});
    // A has stock 9 now, so its key −9 moves it to the front although the write went past this
    // cursor.
    EXPECT_EQ(codesOf(rows.all()), (Texts{"A", "D", "C"}));
    {
        const Transaction undone(data);
        rows.insert({{kod, "E"}, {stav, 5}});
        // E goes in with the key −5, between A and D. The rollback at the end of the block has to
        // take it out of the private index as well.
        EXPECT_TRUE(rows.next() && rows[kod] == "D");
    }
    EXPECT_EQ(codesOf(rows.clone().all()), (Texts{"A", "D", "C"}));

    EXPECT_THROW(rows.addIndex("own", "neni"), Error);
    // The failed attempt above left the earlier index in place, so it can still be removed,
    // whatever the case of its name.
    rows.removeIndex("OWN");
    EXPECT_EQ(rows.order(), Order());
}

TEST_F(Cursors, GoBackToAKeptPlace) {
    Cursor rows = stockWith({"A", "B", "B", "C"});
    rows.setRange({"B"}).top();
    {
        // Puts back order, range and row when the block ends, whatever was done to the cursor
        // inside it.
        const KeepPlace place(rows);
        rows.orderBy("stav", Direction::Descending).seek(2);
        rows.update({{nazev, "nový"}});
        rows.bottom();
    }
    EXPECT_EQ(rows.order(), Order{"KOD"});
    // The place is kept, not a copy of the row: record 2 is read again and shows the update.
    EXPECT_EQ(rows[nazev], "nový");
    EXPECT_TRUE(rows.next() && rows.recordNumber() == 3);
    // The range came back too, so C is out of reach after the second B.
    EXPECT_FALSE(rows.next());
}

} // namespace
} // namespace tavelorn
