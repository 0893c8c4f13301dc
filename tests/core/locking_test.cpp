#include "core/core_test.h"

#include "core/access/edit_lock.h"
#include "core/context/shared_tables.h"
#include "core/open_tables.h"
#include "core/writes/guarded_transaction.h"
#include "handles/skjelo.h"
#include "handles/skuchb.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/storage/store.h"
#include "platform/values/czech.h"

#include <thread>

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

struct EditLocks : CoreTest {
    EditLocks() {
        headers.insert({{sypohb::doklad, order}});
        openTable(sylusk::table).insert({{sylusk::jmeno, "NOVÁK"}, {sylusk::userident, other}});
    }

    const QString other = "_OTHER01";
    const DocumentNumber order{"OP", "01", 1};
    Cursor headers = openTable(sypohb::table);
};

TEST_F(EditLocks, CountOneEditHoweverOftenTheyAreTaken) {
    EXPECT_TRUE(ZamkniD(headers, CountEdit::Yes));
    EXPECT_TRUE(ZamkniD(headers, CountEdit::Yes));
    EXPECT_EQ(headers[sypohb::ajmeno], session().gaktzamek);
    EXPECT_EQ(headers[sypohb::pocopra], 1);
    OdemkniD(headers);
    EXPECT_EQ(headers[sypohb::ajmeno], "");
}

/// On the server a lock is taken, and given back, in one round trip each once the row has been read in a
/// transaction before, and another workstation sees it at once.
TEST_F(EditLocks, AreTakenAndGivenBackInOneRoundTripEachOnTheServer) {
    if (!std::getenv("TAVELORN_TEST_SERVER"))
        GTEST_SKIP() << "counted on the server";
    const std::unique_ptr<Store> elsewhere = openStore(firm.database().folder());
    const auto seenElsewhere = [&] {
        return elsewhere->fetch(headers.tableName(), headers.recordNumber()).value().record[sypohb::ajmeno];
    };
    ASSERT_TRUE(ZamkniD(headers)); // what is prepared once, and the row read
    OdemkniD(headers);

    const std::int64_t start = serverRoundTrips();
    EXPECT_TRUE(ZamkniD(headers, CountEdit::Yes));
    EXPECT_EQ(serverRoundTrips() - start, 1);
    EXPECT_EQ(seenElsewhere(), session().gaktzamek);
    const std::int64_t giving = serverRoundTrips();
    OdemkniD(headers);
    EXPECT_EQ(serverRoundTrips() - giving, 1);
    EXPECT_EQ(seenElsewhere(), "");
    EXPECT_EQ(headers[sypohb::pocopra], 1);

    // Taken elsewhere meanwhile, by a login that lives: read again, and refused
    const Lock living = holdSessionSign(other);
    StoredRow row = elsewhere->fetch(headers.tableName(), headers.recordNumber()).value();
    const StoredRow stored = row;
    row.record.set(sypohb::ajmeno, other);
    inTransaction(*elsewhere, [&] { elsewhere->update(headers.tableName(), stored, row); });
    user.expect("NOVÁK");
    EXPECT_FALSE(ZamkniD(headers));
    EXPECT_EQ(seenElsewhere(), other);
}

/// As a window gives back the document it had open: by its number, found within the transaction that gives
/// it back, so that on the server the two are one round trip once the row has been read by its key in a
/// transaction, as the save of the document reads it.
TEST_F(EditLocks, AreGivenBackByTheirKeysInOneRoundTrip) {
    Cursor elsewhere = openTable(sypohb::table, "doklad");
    OdemkniD(elsewhere, {KeyPiece(order)}); // what is prepared once, and the row read by its key
    ASSERT_TRUE(ZamkniD(headers));
    const std::int64_t start = serverRoundTrips();
    OdemkniD(elsewhere, {KeyPiece(order)});
    if (std::getenv("TAVELORN_TEST_SERVER")) {
        EXPECT_EQ(serverRoundTrips() - start, 1);
    }
    headers.refresh();
    EXPECT_EQ(headers[sypohb::ajmeno], "");

    const Lock living = holdSessionSign(other);
    headers.update({{sypohb::ajmeno, other}});
    OdemkniD(elsewhere, {KeyPiece(order)});
    OdemkniD(elsewhere, {KeyPiece(DocumentNumber("OP", "01", 2))}); // no such document: nothing to give back
    headers.refresh();
    EXPECT_EQ(headers[sypohb::ajmeno], other);
}

TEST_F(EditLocks, OfALiveLoginAreNeitherTakenNorCleared) {
    const Lock living = holdSessionSign(other);
    headers.update({{sypohb::ajmeno, other}});

    user.expect("NOVÁK");
    EXPECT_FALSE(ZamkniD(headers));
    OdemkniD(headers);
    EXPECT_EQ(headers[sypohb::ajmeno], other);
}

TEST_F(EditLocks, OfADeadLoginAreTakenOver) {
    ASSERT_TRUE(holdSessionSign(other)) << "a login that has ended";
    headers.update({{sypohb::ajmeno, other}});

    EXPECT_TRUE(ZamkniD(headers));
    EXPECT_EQ(headers[sypohb::ajmeno], session().gaktzamek);
}

TEST_F(EditLocks, AreTakenFromAFormulaAsItsCallersWriteThem) {
    OpenF opened{"sypohb", headers.clone()};
    Cursor& shared = *opened;
    const Scope lent{{"ok", ""}};
    EXPECT_EQ(evaluate("ZamkniD('sypohb', '')"), true) << "a free row, asked without the last arguments";
    EXPECT_EQ(evaluate("ZamkniD('sypohb', '', '', @ok, .T.)"), true);
    EXPECT_EQ(evaluate("ok"), true);
    EXPECT_EQ(shared[sypohb::pocopra], 0) << "a row already ours is not counted again";
    EXPECT_EQ(evaluate("OdemkniD('sypohb', '')"), true);
    EXPECT_EQ(shared[sypohb::ajmeno], "");

    const Lock living = holdSessionSign(other);
    shared.update({{sypohb::ajmeno, other}});
    user.expect("NOVÁK");
    EXPECT_EQ(evaluate("ZamkniD('sypohb', '', '', @ok, .T.)"), false);
    EXPECT_EQ(evaluate("ok"), false);
    EXPECT_EQ(shared[sypohb::pocopra], 0);
}

TEST_F(EditLocks, HeldByARoutineAreLeftAsTheyWereFound) {
    const auto holder = [&] {
        headers.refresh();
        return QString(headers[sypohb::ajmeno]);
    };
    {
        const EditHold hold(openTable(sypohb::table, "doklad"), {order});
        EXPECT_TRUE(hold.held());
        EXPECT_EQ(holder(), session().gaktzamek);
    }
    EXPECT_EQ(holder(), "");

    ZamkniD(headers); // as the document's own window holds it
    EXPECT_TRUE(EditHold(openTable(sypohb::table, "doklad"), {order}).held());
    EXPECT_EQ(holder(), session().gaktzamek) << "the window keeps its lock";

    const Lock living = holdSessionSign(other);
    headers.update({{sypohb::ajmeno, other}});
    user.expect("NOVÁK");
    EXPECT_FALSE(EditHold(openTable(sypohb::table, "doklad"), {order}).held());
    EXPECT_EQ(holder(), other);

    EXPECT_FALSE(EditHold(openTable(sypohb::table, "doklad"), {DocumentNumber{"OP", "01", 2}}).held());
}

TEST_F(EditLocks, OfSourceDocumentsEndWithTheSave) {
    const DocumentNumber invoice{"FV", "01", 1}, note{"DL", "01", 1};
    openTable(skuchb::table)
        .insert({{skuchb::cislouc, invoice.itemKey(1)}, {skuchb::cislopz, order.itemKey(1)}});
    openTable(sypohb::table).insert({{sypohb::doklad, note}, {sypohb::odoklad, order}});

    ZamkniD(headers);
    UnLockSD(firm.unit("FV"), "UCHB", invoice);
    EXPECT_EQ(headers[sypohb::ajmeno], "");

    ZamkniD(headers);
    UnLockSD(firm.unit("DL"), "ZBHB", note);
    EXPECT_EQ(headers[sypohb::ajmeno], "");
    EXPECT_FALSE(headers[sypohb::datopra].isEmpty());
}

struct GuardedTransactions : CoreTest {
    GuardedTransactions() { session().yk_max_tran = 0s; }

    static QString stamp() { return firmRow()[symain::datazamek]; }
    static void stampOfOther(int secondsAgo) {
        writeText("now", "");
        const QString foreign = "_OTHER01" + czech::dateTime(modifiedAt("now") - secondsAgo);
        openTable(symain::table).update({{symain::datazamek, foreign}});
    }
};

TEST_F(GuardedTransactions, StampTheFirmUntilTheyEnd) {
    Cursor headers = openTable(sypohb::table);
    {
        const GuardedTransaction abandoned(firm.database());
        GuardedTransaction inner(firm.database());
        headers.insert({{sypohb::prkod, "ALFA"}});
        inner.commit();
        EXPECT_EQ(stamp().left(8), session().gaktzamek);
        EXPECT_EQ(stamp().size(), 27);
    }
    EXPECT_EQ(stamp(), "");
    EXPECT_EQ(headers.rowCount(), 0);
}

/// On the server the stamp is taken in one round trip, once the firm's row has been read before, with the
/// firm's begin beside it, and cleared in the commit's: sent before it, and its answer read after it.
TEST_F(GuardedTransactions, TakeAndClearTheStampInOneRoundTripEachOnTheServer) {
    if (!std::getenv("TAVELORN_TEST_SERVER"))
        GTEST_SKIP() << "counted on the server";
    Cursor headers = openTable(sypohb::table, "doklad");
    const auto readHeaders = [&] { headers.seek(DocumentNumber{"OP", "01", 1}); };
    {
        GuardedTransaction transaction(firm.database()); // what is prepared once, and the rows read
        readHeaders();
        transaction.commit();
    }
    const std::int64_t start = serverRoundTrips();
    {
        GuardedTransaction transaction(firm.database());
        EXPECT_EQ(serverRoundTrips() - start, 1) << "the stamp, and the firm's begin in the meantime";
        EXPECT_EQ(stamp().left(8), session().gaktzamek);
        const std::int64_t reading = serverRoundTrips();
        readHeaders();
        EXPECT_EQ(serverRoundTrips() - reading, 0) << "read before, and nobody wrote it since";
        const std::int64_t ending = serverRoundTrips();
        transaction.commit();
        EXPECT_EQ(serverRoundTrips() - ending, 1) << "the stamp cleared, its answer read after the commit's";
    }
    EXPECT_EQ(stamp(), "");
}

TEST_F(GuardedTransactions, TakeOverAStaleStampAndGiveUpOnAFreshOne) {
    session().yk_max_zamek = 600s;
    stampOfOther(601);
    GuardedTransaction(firm.database()).commit();
    EXPECT_FALSE(fileExists("pomoc.lck"));

    stampOfOther(0);
    EXPECT_THROW(GuardedTransaction{firm.database()}, StorageError);
    EXPECT_FALSE(Transaction::anyOpen());
    EXPECT_TRUE(stamp().startsWith("_OTHER01"));
    EXPECT_TRUE(readText("pomoc.lck").contains("# x #_OTHER01"));
}

TEST_F(GuardedTransactions, JudgeAForeignStampByItsAgeAndRenewTheirOwn) {
    session().yk_max_zamek = 10s;
    stampOfOther(11); // eleven or twelve seconds by the time it is judged
    GuardedTransaction(firm.database()).commit();
    stampOfOther(9);
    EXPECT_THROW(GuardedTransaction{firm.database()}, StorageError) << "nine or ten seconds are waited for";

    for (const QString& found : {QString("_OTHER01 není čas"), session().gaktzamek + "01.01.2020 08:00:00"}) {
        openTable(symain::table).update({{symain::datazamek, found}});
        GuardedTransaction taken(firm.database());
        EXPECT_EQ(stamp().left(8), session().gaktzamek) << found.toStdString();
        EXPECT_NE(stamp(), found);
    }
    EXPECT_EQ(readText("pomoc.lck").count(u'\n'), 1);
}

TEST_F(GuardedTransactions, TakeOverAForeignStampFromTooFarAheadAsFromTooLongAgo) {
    session().yk_max_zamek = 10s;
    stampOfOther(-20); // a clock twenty seconds ahead: the difference is what counts, not its sign
    GuardedTransaction taken(firm.database());
    EXPECT_EQ(stamp().left(8), session().gaktzamek);
    EXPECT_FALSE(fileExists("pomoc.lck"));
}

TEST_F(GuardedTransactions, FromAFormulaRollBackOnAnyNonEmptyArgumentAndClearTheStamp) {
    const Scope lent{{"lokace", ""}};
    runCommand("OpenF('SKJELO01', .F.)");
    for (const auto& [code, ending, kept] : {std::tuple{"02", "STOP_TRAN(1)", false},
                                             {"03", "STOP_TRAN(.T.)", false},
                                             {"04", "STOP_TRAN()", true}}) {
        variables::assign("lokace", code);
        runCommand("START_TRAN()");
        runCommand("MainIns('skjelo')");
        EXPECT_EQ(stamp().left(8), session().gaktzamek);
        runCommand(ending);
        EXPECT_EQ(stamp(), "") << ending;
        EXPECT_EQ(openTable(skjelo::table, "lokace").seek(code), kept) << ending;
    }
}

TEST_F(GuardedTransactions, NeverOverlapWithAnotherWriter) {
    const std::unique_ptr<Store> otherWriter = openStore("DATA\\");
    otherWriter->begin();
    // On a server the turn is waited for with the first read
    EXPECT_THROW(
        {
            GuardedTransaction transaction{firm.database()};
            openTable(sypohb::table).insert({{sypohb::prkod, "ALFA"}});
        },
        StorageError);
    EXPECT_EQ(stamp(), "");
    otherWriter->rollback();
    EXPECT_EQ(openTable(sypohb::table).rowCount(), 0);
}

// Another session holds a fresh stamp, never cleared, as one may that waits for the writer's turn: a writer
// that keeps trying for two seconds gives the turn back between its tries, so that another writer who asks
// for it meanwhile, with a second's patience, gets it.
TEST_F(GuardedTransactions, GiveTheTurnBackBetweenTriesForTheStamp) {
    using namespace std::chrono_literals;
    // In files a writer takes the stamp only once it holds the turn, so none waits for the turn with one.
    if (!std::getenv("TAVELORN_TEST_SERVER"))
        GTEST_SKIP() << "on the server";
    session().yk_max_tran = 2s;
    stampOfOther(0);
    const std::unique_ptr<Store> otherWriter = openStore("DATA\\");
    bool otherBegan = false;
    std::thread other([&] {
        std::this_thread::sleep_for(300ms);
        try {
            otherWriter->begin({.patience = 1s});
            otherBegan = true;
            otherWriter->rollback();
        } catch (const StorageError&) {
        }
    });
    EXPECT_THROW(GuardedTransaction{firm.database()}, StorageError);
    other.join();
    EXPECT_TRUE(otherBegan);
    EXPECT_TRUE(stamp().startsWith("_OTHER01"));
}

// Worked by hand: another writer holds the firm for about 300 ms, and a save may wait 3 s for its turn: it
// waits, asking for patience, and writes once the other is done, rather than giving up at the first refusal.
TEST_F(GuardedTransactions, WaitForAnotherWriterWithinTheirPatience) {
    using namespace std::chrono_literals;
    session().yk_max_tran = 3s;
    const std::unique_ptr<Store> otherWriter = openStore("DATA\\");
    otherWriter->begin();
    std::thread done([&otherWriter] {
        std::this_thread::sleep_for(300ms);
        otherWriter->rollback();
    });
    const auto start = std::chrono::steady_clock::now();
    bool written = false;
    try {
        GuardedTransaction transaction{firm.database()};
        transaction.commit();
        written = true;
    } catch (const StorageError&) {
    }
    done.join();
    EXPECT_TRUE(written);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
}

} // namespace
} // namespace tavelorn
