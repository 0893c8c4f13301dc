/*
 * Writes rows through cursors and checks what gets stored, what the bound rules and the
 * after-write hook are told, and who is kept out meanwhile. The tests share one pattern: fill the
 * stock table, bind rules to its stem, write through a cursor, then compare a log or read the rows
 * again. The order of binding and filling matters, because a rule bound before the table is filled
 * also sees the inserts. A second writer is played by setElsewhere or by a Store opened on the
 * same data, which is how stale reads, waiting and locks are provoked.
 */
#include "stock_fixture.h"

#include "platform/tables/lock.h"

namespace tavelorn {
namespace {

using Writes = StockFixture;
using namespace std::chrono_literals;

// Context that a writer may hand along with its write. A rule that asks for it when none was given
// gets this default, so "none" in a log means the writer passed nothing.
struct Reason : WriteFlags {
    QString text = "none";
};

// A side that has no row prints as "-": an insert or a recall reads "1 ->B", a removal "1 B>-".
QString describe(const RowWrite& write) {
    const auto code = [](const Record* row) { return row ? (*row)[kod] : "-"; };
    return QString("%1 %2>%3").arg(write.number).arg(code(write.old), code(write.row));
}

// Opens a cursor of its own in the write's database, so a rule can write the row again without
// moving the cursor that began the write. The result of goTo is not checked, so the row must
// already be stored.
Cursor rowAt(const RowWrite& write) {
    Cursor row = write.database.open(write.table);
    row.goTo(write.number);
    return row;
}

TEST_F(Writes, ChangeOnlyTheGivenFieldsOfTheRowAsItIsStored) {
    Cursor rows = stockWith({"A"});
    // This read matters: it leaves the cursor holding stav 1 before the row is changed behind its
    // back.
    EXPECT_EQ(rows[stav], 1);
    setElsewhere(1, {{stav, 10}, {lokace, "02"}});
    // The function gets the row as stored now, so 10 + 5 gives 15, where the copy read earlier
    // would give 6. The name is cut to the ten characters its field holds.
    rows.modify([](Record& row) { row.add(stav, 5).set(nazev, "příliš dlouhý název"); });
    EXPECT_EQ(rows[stav], 15);
    EXPECT_EQ(rows[lokace], "02");
    EXPECT_EQ(rows[nazev], "příliš dlo");

    // One value that does not fit refuses the whole update: kod is still "A" below, although "B"
    // alone would have been accepted.
    EXPECT_THROW(rows.update({{kod, "B"}, {stav, 1'000'000}}), Error);
    Cursor foreign =
        makeScratchTable({FieldDefinition::parse("JINE", "L"), FieldDefinition::parse("STAV", "I 2")});
    // A record of another structure gives only the fields whose names match. STAV is taken over,
    // JINE has no counterpart, and kod, which the record lacks, stays.
    rows.update(foreign.insert({{stav, 7}}));
    EXPECT_EQ(rows[kod], "A");
    EXPECT_EQ(rows[stav], 7);
}

TEST_F(Writes, TellTheRulesAndThenTheHookWhatHappens) {
    Texts log;
    // Bound before the table is filled, so the insert of "A" is the first entry of the log.
    rules::bind(stockStem, {.before = [&](const RowWrite& write) { log.push_back(describe(write)); }});
    rules::bind(TableStem("SKJINA", TableHome::Stock), {.before = [](const RowWrite&) { FAIL(); }});
    // The hook appends to the entry that the before rule pushed, so the log comes out right only
    // if the rule runs first for each write.
    rules::setAfterWrite(
        [&](const RowWrite& write) { log.back() += " " + write.set() + " " + write.context<Reason>().text; });

    Cursor rows = stockWith({"A"});
    Reason reason;
    reason.text = "given";
    rows.update({{kod, "B"}}, reason);
    // An update without changes still counts as a write and runs the rules. It also shows that the
    // reason given to the previous write does not linger.
    rows.update(Changes());
    rows.remove();
    rows.recall();
    EXPECT_EQ(log,
              (Texts{"1 ->A 01 none", "1 A>B 01 given", "1 B>B 01 none", "1 B>- 01 none", "1 ->B 01 none"}));
}

/// A set of rows is one write: rules that take sets see it whole, once before and once after its rows are
/// stored; a rule that does not has each row written as alone. Rows that fail the test, or are deleted, stay.
TEST_F(Writes, OfASetReachEveryRuleAsTheRuleTakesThem) {
    Cursor rows = stockWith({"A", "B", "C", "D"});
    rows.goTo(4);
    rows.remove();
    Texts log;
    const auto logSet = [&](const QString& stage) {
        // The handler outlives this call, so it copies the stage and refers only to the log, which
        // lives as long as the test.
        return [&log, stage](const SetWrite& set) {
            QStringList written;
            for (const RowWrite& write : set.rows)
                written << describe(write);
            log.push_back(stage + " " + written.join(", "));
        };
    };
    const std::vector<RecordNumber> all{1, 2, 3, 4};
    // Of the four rows this refuses number 2, and number 4 is deleted, so the sets below consist
    // of rows 1 and 3.
    const auto notB = [](const Record& row) { return row[kod] != "B"; };
    // Both rules have a form for single rows and a form for sets. The single forms are empty, so
    // an entry in the log proves that the set form was called.
    rules::bind(stockStem, {.before = [](const RowWrite&) {}, .beforeSet = logSet("before")});
    rules::bind(stockStem, {.after = [](const RowWrite&) {}, .afterSet = logSet("after")});
    rules::setAfterWrite([&](const RowWrite& write) { log.push_back("hook " + describe(write)); });
    rows.goTo(2);
    const std::vector<Record> changed = rows.updateRows(all, {{stav, 5}}, notB);
    ASSERT_EQ(changed.size(), 2u);
    // The returned records are the rows as they were before the write: row 3 shows its old 3 and
    // not the new 5.
    EXPECT_EQ(changed[1][stav], 3);
    EXPECT_EQ(log, (Texts{"before 1 A>A, 3 C>C", "after 1 A>A, 3 C>C", "hook 1 A>A", "hook 3 C>C"}));
    // The cursor stood on row 2, which the set left out, and writing other rows has not moved it.
    EXPECT_EQ(rows[kod], "B");

    log.clear();
    // This rule has no form for sets, and that one gap turns the whole write into single ones. The
    // two earlier rules are then called through their empty single forms and log nothing, and each
    // row passes its rule and the hook before the next one starts.
    rules::bind(stockStem, {.before = [&](const RowWrite& write) {
                    log.push_back("alone " + describe(write) + " " + (*write.row)[stav].toString());
                }});
    rows.updateRows(all, {{stav, 7}}, notB);
    EXPECT_EQ(log, (Texts{"alone 1 A>A 7", "hook 1 A>A", "alone 3 C>C 7", "hook 3 C>C"}));
    Cursor stored = data.open("SKSTAV01");
    // Without this, row 4 could not be visited to check that its stav is still 4.
    stored.showDeleted();
    for (const auto& [number, value] : {std::pair{1, 7}, {2, 2}, {3, 7}, {4, 4}}) {
        ASSERT_TRUE(stored.goTo(number));
        EXPECT_EQ(stored[stav], value) << number;
    }
}

/// Rows that the caller has read in the write's transaction are written from what it read, with the rules of
/// a set as for rows named by their numbers; those that it read deleted stay.
TEST_F(Writes, OfRowsAsTheCallerReadThemBuildOnWhatItRead) {
    Cursor rows = stockWith({"A", "B", "C"});
    rows.goTo(3);
    rows.remove();
    Texts log;
    rules::bind(stockStem, {.before = [](const RowWrite&) {},
                            .beforeSet =
                                [&](const SetWrite& set) {
                                    for (const RowWrite& write : set.rows)
                                        log.push_back(describe(write) + " " + (*write.row)[stav].toString());
                                }});
    // Opened before the rows are read, so that reading and writing share one transaction, as
    // writing from rows already read requires.
    Transaction transaction(data);
    std::vector<StoredRow> read;
    Cursor all = data.open("SKSTAV01");
    all.showDeleted();
    for (const RecordNumber number : {1, 2, 3}) {
        all.goTo(number);
        read.push_back({.number = number, .deleted = all.isDeleted(), .record = all.record()});
    }
    // The function changes the row first and then decides. Row 2 becomes 12 in its hands, but the
    // refusal drops that change and 2 stays stored.
    const std::vector<Record> changed = rows.updateRows(read, [](Record& row) {
        row.add(stav, 10);
        return row[kod] != "B";
    });
    transaction.commit();
    ASSERT_EQ(changed.size(), 1u);
    // The rule was shown 11, while the caller gets back the record from before the change.
    EXPECT_EQ(changed[0][stav], 1) << "as it was";
    EXPECT_EQ(log, (Texts{"1 A>A 11"}));
    for (const auto& [number, value] : {std::pair{1, 11}, {2, 2}, {3, 3}}) {
        ASSERT_TRUE(all.goTo(number));
        EXPECT_EQ(all[stav], value) << number;
    }
}

TEST_F(Writes, RunNoRulesOnDeletedRowsOrOnFreeAndTemporaryTables) {
    Cursor rows = stockWith({"A"});
    rows.remove();
    // Bound only after the row is deleted, since this rule refuses whatever write it is told of.
    // Removing the row again and updating it pass because it is already deleted; recalling it
    // makes it live, so there the rule runs and throws.
    rules::bindToEveryTable({.before = [](const RowWrite&) { throw Error("Nelze."); }});
    rows.remove();
    rows.update({{stav, 2}});
    EXPECT_THROW(rows.recall(), Error);

    TableDefinition free = stockDefinition("SKSTAV02");
    free.free = true;
    data.create(free);
    data.open("SKSTAV02").insert({{kod, "A"}});
    // The table here has the same name as the stock table, so it is the temporary database and not
    // the name that keeps the rule away.
    Database::temporary().create(stockDefinition());
    Database::temporary().open("SKSTAV01").insert({{kod, "A"}});
}

TEST_F(Writes, AreUndoneWithAllThatTheirRulesWrote) {
    data.create(stockDefinition("SKDENI01"));
    Cursor rows = stockWith({"A"});
    // The copy is inserted before the check throws, so a refused write has already left a row in
    // the other table that must go too.
    rules::bind(stockStem, {.after = [](const RowWrite& write) {
                    write.database.open("SKDENI" + write.set()).insert(*write.row);
                    if ((*write.row)[stav] < 0)
                        throw Error("Záporný stav.");
                }});
    Transaction transaction(data);
    rows.update({{stav, 2}});
    EXPECT_THROW(rows.update({{stav, -1}}), Error);
    EXPECT_THROW(rows.insert({{stav, -1}}), Error);
    // The two failures took back only their own work. The transaction can still be committed with
    // stav 2 and the single copy that the good update made.
    transaction.commit();

    EXPECT_EQ(rows[stav], 2);
    EXPECT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(data.open("SKDENI01").rowCount(), 1);
}

TEST_F(Writes, KeepThePromisedNumberWhenARuleInsertsIntoTheSameTable) {
    TableDefinition unique = stockDefinition();
    unique.tags[0].kind = TagKind::Primary;
    data.alter(unique);
    // Each insert starts the next one before its own row is stored: "A" is promised 1, "Ax" 2 and
    // "Axx" 3, where the length ends the chain. The rows are thus stored in reverse order, yet
    // each must land on the number it was promised.
    rules::bind(stockStem, {.before = [](const RowWrite& write) {
                    write.row->set(stav, write.number);
                    const QString code = (*write.row)[kod];
                    if (code == "!")
                        throw Error("Nelze.");
                    Cursor same = write.database.open(write.table);
                    EXPECT_THROW(same.insert({{kod, "!"}}), Error);
                    if (code.size() < 3)
                        same.insert({{kod, code + "x"}});
                }});
    Cursor rows = data.open("SKSTAV01");
    rows.insert({{kod, "A"}});
    EXPECT_EQ(rows.recordNumber(), 1);
    EXPECT_EQ(codesOf(rows.showDeleted().all()), (Texts{"A", "Ax", "Axx"}));
    // The rule wrote the promised number into stav, so finding no row where it differs from
    // RECNO() proves that the promises were kept. The refused "!" has left no deleted row either.
    EXPECT_FALSE(rows.locateFor("stav <> RECNO() .OR. DELETED()"));
}

TEST_F(Writes, TakeInWhatRulesWriteToTheSameRow) {
    Cursor rows = stockWith({"A", "B"});
    Reason inner;
    inner.text = "inner";
    Decimal moved;
    // Keeps the rules from answering their own writes, which carry the inner reason; without this
    // test they would call themselves again and again.
    const auto isOuter = [](const RowWrite& write) { return write.context<Reason>().text != "inner"; };
    rules::bind(stockStem, {.before =
                                [&](const RowWrite& write) {
                                    if (isOuter(write))
                                        rowAt(write).update({{lokace, "09"}, {stav, 4}}, inner);
                                },
                            .after =
                                [&](const RowWrite& write) {
                                    // The before rule's own write moves stav from 1 to 4 and adds
                                    // 3. The outer write then has 4 as its old value and adds 6,
                                    // and the change of name adds 0, which makes 9. Had the outer
                                    // write kept 1 as its old value, the sum would be 12.
                                    moved += (*write.row)[stav] - (*write.old)[stav];
                                    if (isOuter(write))
                                        rowAt(write).update({{nazev, "potom"}}, inner);
                                    // Moves the test's own cursor to "B" in the middle of its
                                    // update; the returned record must still be that of "A".
                                    rows.bottom();
                                }});
    QString journal;
    rules::setAfterWrite([&](const RowWrite& write) { journal = (*write.row)[nazev]; });

    const Record stored = rows.update({{stav, 10}});
    EXPECT_EQ(stored[kod] + stored[lokace] + stored[nazev], "A09potom");
    // The field given by the outer update wins over the 4 that the rule wrote, while lokace, which
    // it did not give, keeps the rule's value.
    EXPECT_EQ(stored[stav], 10);
    EXPECT_EQ(moved, 9);
    EXPECT_EQ(journal, "potom");
}

/// A row read at the table's present version is written from what was read; once another cursor has written
/// the table it is read again, so that the rules take away what is stored and not what was read.
TEST_F(Writes, BuildOnTheRowAsReadUntilTheTableIsWrittenElsewhere) {
    const auto table = std::make_shared<CountingTable>(stockWith({"A", "B"}));
    Cursor rows(table, {"kod"});
    Decimal moved;
    rules::bind(stockStem,
                {.before = [&](const RowWrite& write) { moved += (*write.row)[stav] - (*write.old)[stav]; }});
    ASSERT_TRUE(rows.seek("A"));
    // Reset after the seek, so that only rows fetched by the update itself are counted.
    table->rows = 0;
    rows.update({{stav, 5}});
    EXPECT_EQ(table->rows, 0);

    Cursor other = data.open("SKSTAV01", "kod");
    ASSERT_TRUE(other.seek("A"));
    other.update({{stav, 7}});
    // The cursor still holds 5, but the table has been written since. The row is fetched again and
    // 7 + 1 is stored; the differences 4, 2 and 1 make the 7 expected below.
    rows.modify([](Record& row) { row.add(stav, 1); });
    EXPECT_EQ(rows[stav], 8);
    EXPECT_EQ(moved, 7) << "from 1 to 5, to 7 and to 8";
}

TEST_F(Writes, FailWhenRulesNeverEnd) {
    Cursor rows = stockWith({"A"});
    // Unlike the rules above, this one does not tell its own write apart, so each update starts
    // another until the write is given up with an error and undone.
    rules::bind(stockStem, {.after = [](const RowWrite& write) { rowAt(write).update({{stav, 5}}); }});
    EXPECT_THROW(rows.update({{stav, 2}}), Error);
    EXPECT_EQ(rows[stav], 1);
    EXPECT_FALSE(Transaction::anyOpen());
}

TEST_F(Writes, RollBackByScopeAndLeaveNoCursorOnARowThatIsGone) {
    Cursor rows = stockWith({"A"});
    {
        // Declared first and so destroyed last. It is not committed, so leaving the block takes
        // back even the row that the inner transaction committed.
        const Transaction outer(data);
        Transaction inner(data);
        rows.insert({{kod, "B"}});
        inner.commit();
        EXPECT_THROW(inner.commit(), Error);
        EXPECT_TRUE(Transaction::anyOpen());
    }
    // The cursor stood on the inserted "B"; once that row is gone it must not stay on its number.
    EXPECT_TRUE(rows.atEnd());
    EXPECT_EQ(rows.rowCount(), 1);

    const Transaction temporary(Database::temporary());
    EXPECT_FALSE(Transaction::anyOpen());
}

TEST_F(Writes, GiveUpWhenAnotherWriterStays) {
    Cursor rows = stockWith({"A"});
    const std::unique_ptr<Store> other = openStore("DATA");
    other->begin();
    // Shortens the wait for the other store, whose open transaction does not end during this test.
    Database::setPatience(20ms);
    EXPECT_THROW(rows.update({{stav, 2}}), StorageError);
    EXPECT_FALSE(Transaction::anyOpen());
    // Reading still works while the other store holds its transaction.
    EXPECT_TRUE(rows.top() && rows[stav] == 1);
}

TEST_F(Writes, AreKeptOutByLocksForTheirScope) {
    Cursor rows = stockWith({"A", "B"});
    // Leaves a stale 1 in the cursor, so the 5 seen after locking shows that taking the lock
    // brings the row up to date.
    EXPECT_EQ(rows[stav], 1);
    setElsewhere(1, {{stav, 5}});
    Lock lock = Lock::row(rows);
    EXPECT_TRUE(lock && rows[stav] == 5);
    EXPECT_THROW(setElsewhere(1, {{stav, 6}}), StorageError);

    // The table is locked before the assignment lets go of the row lock. The name is accepted in
    // lower case with its extension, and row 2, which had no lock of its own, is now guarded.
    lock = Lock::table(data, "skstav01.dbf");
    EXPECT_THROW(setElsewhere(2, {{stav, 6}}), StorageError);
    lock = {};
    setElsewhere(1, {{stav, 6}});

    std::unique_ptr<Store> other = openStore("DATA");
    ASSERT_TRUE(other->tryLock("SKSTAV01", 1));
    // A lock that cannot be had is returned as an empty one and not thrown. A single row held
    // elsewhere is also enough to refuse the whole database.
    EXPECT_FALSE(Lock::row(rows, 20ms));
    EXPECT_FALSE(Lock::database(data));
    other.reset();
    EXPECT_TRUE(Lock::database(data));
}

TEST_F(Writes, AreKeptOutOfASetOfRowsLockedWholeOrNotAtAll) {
    Cursor rows = stockWith({"A", "B", "C"});
    const std::vector<RecordNumber> all{1, 2, 3};
    std::unique_ptr<Store> other = openStore("DATA");
    ASSERT_TRUE(other->tryLock("SKSTAV01", 2));
    RecordNumber refused = 0;
    EXPECT_FALSE(Lock::rows(rows, all, 20ms, &refused));
    // Names the row that stood in the way, here the only one that the other store had locked.
    EXPECT_EQ(refused, 2);
    ASSERT_TRUE(other->tryLock("SKSTAV01", 1)); // the refused set holds none of its rows
    other->unlock("SKSTAV01", 1);
    other->unlock("SKSTAV01", 2);

    Lock held = Lock::rows(rows, all);
    ASSERT_TRUE(held);
    EXPECT_FALSE(other->tryLock("SKSTAV01", 3));
    EXPECT_THROW(setElsewhere(3, {{stav, 6}}), StorageError);
    held = {};
    EXPECT_TRUE(other->tryLock("SKSTAV01", 3));
}

} // namespace
} // namespace tavelorn
