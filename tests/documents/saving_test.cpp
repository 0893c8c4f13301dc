/*
 * Runs documents through a save and compares what is left afterwards: stored rows and their keys,
 * stock, automatic delivery notes, postings, and what the user or a log is told. The tests write
 * through `books`, or hand a working copy to SaveDoc, and then read the tables and
 * `books.lastSave()`. Options, unit settings and rights set in a test stay in force for its later
 * steps, so the order of the steps is part of what is tested. A message is announced with
 * `user.expect` before the step that brings it.
 */
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "handles/audit.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syerlg.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uccppl.h"
#include "handles/uccpri.h"
#include "platform/files/files.h"
#include "platform/values/clock.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

class Saving : public BooksTest {
protected:
    /// Makes the writes that `fails` picks fail, as a full disk would.
    static void breakWrites(TableStem table, RowTest fails) {
        // The rule is bound to run after the write, so the row has already been written when the
        // error comes, and a test that finds it missing has seen it taken back. The row is tested
        // for null before `fails` reads it.
        rules::bind(table, {.after = [fails](const RowWrite& write) {
                        if (write.row && fails(*write.row))
                            throw Error("Disk je plný.");
                    }});
    }
};

// The failing line stands between two good ones, so both the line before it and the line after it
// have to survive. It is the only one in location 02, which lets its missing stock be read apart
// from that of A1.
TEST_F(Saving, ARowThatFailsIsToldAndLoggedAndTheOthersAreStored) {
    breakWrites(skuchb::table, [](const Record& row) { return row[skuchb::kod] == "A2"; });
    // A row a transaction, and rows that share one, each under a savepoint of its own.
    Decimal stock = 0;
    // With 2 the good first line shares its transaction with the failing second one, and must be
    // kept when that one is undone.
    for (const int rowsPerTransaction : {1, 2}) {
        SCOPED_TRACE(rowsPerTransaction);
        books.options.rowsPerTransaction = rowsPerTransaction;
        user.expect("Nepodařilo se přidat 02 A2: Disk je plný.");
        const DocumentNumber bought =
            books.write("FP", {{"A1", 1, 100}, {"A2", 1, 100, "02"}, {"A1", 2, 100}});

        EXPECT_EQ(books.lines(bought).size(), 2u);
        EXPECT_EQ(books.stock("A2", "02"), 0_d);
        // The books carry over from turn to turn, so only the growth is compared: 1 + 2 = 3 pieces
        // each time, giving 3 after the first turn and 6 after the second.
        EXPECT_EQ(books.stock("A1") - stock, 3_d);
        stock = books.stock("A1");
        ASSERT_EQ(books.lastSave().failures.size(), 1u);
        EXPECT_EQ(books.lastSave().failures[0].key, "FP01ZZZZZZZZ00000002");
        // `newKeys` leads from the key a line had before the save to the key it was stored under.
        // The third line is the second one stored, because the line between failed, hence index 1.
        EXPECT_EQ(books.lastSave().newKeys.at("FP01ZZZZZZZZ00000003"),
                  books.lines(bought)[1][skuchb::cislouc]);
        user.verify();
    }
    EXPECT_TRUE(readText("DATA\\SYCHYB.TXT").contains(QString(30, u' ') + "Nepodařilo se přidat 02 A2"));
}

// By hand: made at 9:30 by _SPRAVCE, changed at 10:00 by NOVÁK, cancelled at 11:00 by JINÝ.
TEST_F(Saving, ARowTellsWhoMadeItAndWhoChangedOrCancelledItLast) {
    // The four stamps are compared as one tuple, so a step that changes a stamp it should have
    // left alone fails the test as well.
    const auto stamps = [](const Record& row) {
        return std::tuple{row[audit::zadaval], row[audit::datzada], row[audit::opravil], row[audit::datopra]};
    };
    const DateTime made(Date(2026, 3, 16), 9, 30), changed(Date(2026, 3, 16), 10), cancelled(Date(2026, 3, 16), 11);
    Clock::set(made);
    const DocumentNumber bought = books.write("FP", {{"A1", 1, 100}});
    const Record line = books.lines(bought)[0];
    // A new row already has its time of change, equal to the time it was made; only the empty
    // `opravil` tells that nobody has changed it yet.
    EXPECT_EQ(stamps(line), std::tuple(QString("_SPRAVCE"), made, QString(), made));

    Clock::set(changed);
    session().gaktjmeno = "NOVÁK";
    ASSERT_TRUE(books.edit(bought, 0, 2));
    EXPECT_EQ(stamps(books.lines(bought)[0]), std::tuple(QString("_SPRAVCE"), made, QString("NOVÁK"), changed));

    Clock::set(cancelled);
    session().gaktjmeno = "JINÝ";
    ASSERT_TRUE(books.cancel(bought, 0));
    Cursor items = books.unitOf(bought).open(skuchb::table);
    // A cancelled row stays in the table with its key turned to small letters, so it has to be
    // looked for under the lowered form of the key noted before the change and the cancelling.
    const QString lowered = line[skuchb::cislouc].toLower();
    ASSERT_TRUE(items.locate([&](const Record& row) { return row[skuchb::cislouc] == lowered; }))
        << "the cancelled row under its key in small letters";
    EXPECT_EQ(stamps(items.record()), std::tuple(QString("_SPRAVCE"), made, QString("JINÝ"), cancelled));
}

// With `tellsFailures` off the failure is only kept in the result of the save. The caller passes
// that result to `reportFailures` later, and the user then gets the same words as from a save that
// tells by itself.
TEST_F(Saving, ASaveInPartsLeavesTheTellingToItsCaller) {
    breakWrites(skuchb::table, [](const Record& row) { return row[skuchb::kod] == "A2"; });
    books.options.tellsFailures = false;
    books.write("FP", {{"A1", 1, 100}, {"A2", 1, 100}});
    ASSERT_EQ(books.lastSave().failures.size(), 1u);
    EXPECT_TRUE(user.messages().empty());

    user.expect("Nepodařilo se přidat 01 A2: Disk je plný.");
    reportFailures(firm.database(), books.lastSave());
    user.verify();
}

// The line of -1 cannot be added, but no message may appear while the outer transaction is open.
// The expectation is therefore set only after the silence has been checked, and the commit brings
// the message out.
TEST_F(Saving, InsideACallersTransactionTheUserIsToldAfterIt) {
    GuardedTransaction outer(firm.database());
    books.write("FP", {{"A1", -1, 100}});
    EXPECT_TRUE(user.messages().empty());
    user.expect("Nepodařilo se přidat 01 A1");
    outer.commit();
    user.verify();
}

// Only the header of the delivery note fails here, not the items. Both items belong to location 01
// and so to one note, which gives one failure and not two; the item stays stored with its 1 piece
// permitted, and no note exists.
TEST_F(Saving, ANoteThatCannotBeMadeIsToldAndItsGoodsWait) {
    breakWrites(sypohb::table, [](const Record& row) { return row[sypohb::doklad].module() == "DL"; });
    user.expect("dodací list pro lokaci 01");
    const DocumentNumber bought = books.write("FP", {{"A1", 1, 100}, {"A2", 1, 100}});
    EXPECT_EQ(books.lastSave().failures.size(), 1u);
    EXPECT_EQ(books.request(bought, 1)[skpzhb::mnpovo], 1_d);
    EXPECT_FALSE(openHeaders(books.unit("DL")).seek(Prefix{"DL"}));
}

// Unlike a note that cannot be made, where the items stay and wait, a StorageError while the goods
// are being received takes the items back too. Neither lines, new keys, stock nor a note may
// remain.
TEST_F(Saving, AnItemWhoseReceiptTheStoreFailsGoesBackWithIt) {
    // A row a transaction, and rows that share one, each under a savepoint of its own.
    for (const int rowsPerTransaction : {1, 2}) {
        SCOPED_TRACE(rowsPerTransaction);
        books.options.rowsPerTransaction = rowsPerTransaction;
        setWriteFault([](const QString& table) {
            if (table.startsWith("SKZBHB"))
                throw StorageError(StorageError::Reason::Full, "Na disku není místo.");
        });
        user.expect("Na disku není místo.");
        const DocumentNumber bought = books.write("FP", {{"A1", 1, 100}, {"A2", 1, 100}});
        // The fault is set outside the fixture's books, so an empty one is put in its place before
        // anything else is written.
        setWriteFault({});
        user.verify();

        EXPECT_TRUE(books.lines(bought).empty()) << "an item stored without its goods";
        EXPECT_TRUE(books.lastSave().newKeys.empty());
        EXPECT_EQ(books.stock("A1"), 0_d);
        EXPECT_FALSE(openHeaders(books.unit("DL")).seek(Prefix{"DL"})) << "a note without its goods";
    }
}

// One transfer line is stored as two rows, one for each location. The rule breaks only the row of
// 02, yet the message names 01 A1 and neither row is kept.
TEST_F(Saving, ATransferLineFailsWithItsTwin) {
    breakWrites(skpzhb::table, [](const Record& row) { return row[skpzhb::lokace] == "02"; });
    user.expect("Nepodařilo se přidat 01 A1");
    EXPECT_TRUE(books.lines(books.transfer("01", "02", {{"A1", 1}})).empty());
}

// The settings that decide about an automatic note are added one after another and none is taken
// back, so each changed answer shows that the newest setting outweighs those before it.
TEST_F(Saving, WhoGetsAutomaticNotes) {
    // Fifty pieces in each location keep the later issues from failing for want of goods, so an
    // unchanged stock can only come from a setting. The three lines give two notes because two of
    // them share location 01.
    books.write("FP", {{"A1", 50, 1}, {"A1", 50, 1, "02"}, {"A2", 1, 1}});
    EXPECT_EQ(books.lastSave().deliveryNotes.size(), 2u);
    // Tells whether a document for one A1 takes it out of stock by itself. An order has to be
    // permitted first, as nothing is delivered on it before that.
    const auto delivers = [&](const QString& module, const QString& location = "01") {
        const Decimal before = books.stock("A1", location);
        const DocumentNumber document = books.write(module, {{"A1", 1, 1, location}});
        if (module == "OP")
            books.permit(document);
        return books.stock("A1", location) < before;
    };
    EXPECT_FALSE(delivers("FV"));

    Cursor location = books.unit("SK").open(skjelo::table, "lokace");
    ASSERT_TRUE(location.seek("01"));
    location.update({{skjelo::dlvyd, true}});
    EXPECT_TRUE(delivers("FV"));
    EXPECT_FALSE(delivers("FV", "02"));
    EXPECT_FALSE(delivers("OP")) << "an order goes by its unit alone";
    books.changeUnit("OP", {{syjedn::dlvyd, true}});
    EXPECT_TRUE(delivers("OP", "02"));

    // By hand, the order of strength for FV in 01: the location's `dlvyd` delivers, the unit's
    // `bezdlvyd` stops it, `Prestododej` delivers in spite of that, the right DLVYD set to false
    // stops it again, and `neptej_se_a_dodej` delivers in spite of them all.
    books.changeUnit("FV", {{syjedn::bezdlvyd, true}});
    EXPECT_FALSE(delivers("FV"));
    books.options.Prestododej = true;
    EXPECT_TRUE(delivers("FV"));
    firm.set("DLVYD", false, {.module = "SK", .unit = "01", .location = "01"});
    EXPECT_FALSE(delivers("FV"));
    books.options.neptej_se_a_dodej = true;
    EXPECT_TRUE(delivers("FV"));
}

// By hand: an invoice received on the working day 10 March with a variable symbol of its own.
TEST_F(Saving, AnAutomaticNoteIsDatedOnTheWorkingDayAndTakesNothingThatIsTheInvoicesOwn) {
    // The clock says 16 March and the working day is 10 March, so a date taken from the wrong one
    // of the two shows: the note's document dates follow the working day, its time of making the
    // clock.
    Clock::set(DateTime(Date(2026, 3, 16), 9, 30));
    books.on(Date(2026, 3, 10));
    const DocumentNumber bought = books.write(
        "FP", {{"A1", 2, 100}}, {.fields = {{sypohb::vsymbol, "777"}}});
    ASSERT_EQ(books.lastSave().deliveryNotes.size(), 1u);
    const Record note = books.header(books.lastSave().deliveryNotes[0]);
    Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
    ASSERT_TRUE(locations.seek("01"));

    EXPECT_EQ(note[sypohb::zlokace], "01");
    EXPECT_EQ(note[sypohb::znazev], locations[skjelo::loknazev]);
    EXPECT_TRUE(note[sypohb::skstr] && note[sypohb::ucstr]) << "a receipt on both sides";
    EXPECT_EQ(note[sypohb::phdat], Date(2026, 3, 10));
    EXPECT_EQ(note[sypohb::vystdat], Date(2026, 3, 10));
    EXPECT_EQ(note[sypohb::zadaval], "_SPRAVCE");
    EXPECT_EQ(note[sypohb::datzada].date(), Date(2026, 3, 16)) << "made today, on the computer's date";
    // The invoice's symbol 777 is not carried over to the note; the way back to the invoice is
    // `odoklad`.
    EXPECT_EQ(note[sypohb::vsymbol], "");
    EXPECT_EQ(note[sypohb::uhraz], 0);
    EXPECT_EQ(note[sypohb::odoklad], bought);
}

// An issued order receives by its unit alone: the location's own receipts do not count for it.
TEST_F(Saving, AnIssuedOrderReceivesOnlyWhenItsUnitDoes) {
    Cursor location = books.unit("SK").open(skjelo::table, "lokace");
    ASSERT_TRUE(location.seek("01"));
    location.update({{skjelo::dlprij, true}});
    const auto receives = [&] {
        // Only the growth is measured, since the firm's stock is shared by both calls.
        const Decimal before = books.stock("A1");
        books.permit(books.write("OV", {{"A1", 3, 10}}));
        return books.stock("A1") - before;
    };
    books.changeUnit("OV", {{syjedn::dlprij, false}});
    EXPECT_EQ(receives(), 0_d);
    books.changeUnit("OV", {{syjedn::dlprij, true}});
    EXPECT_EQ(receives(), 3_d);
}

// By hand: the purchase of 5 makes the first note; the edit changes the price from 100 to 110 but
// not the quantity, so it makes none. Permitting the order of 2 makes the second note, and
// invoicing that order moves nothing more. That is 2 notes and 5 + 2 = 7 pieces.
TEST_F(Saving, ASaveThatMovesNothingMakesNoNote) {
    const DocumentNumber bought = books.write("FP", {{"A1", 5, 100}});
    books.edit(bought, 0, 5, 110);
    books.changeUnit("OV", {{syjedn::dlprij, true}});
    const DocumentNumber order = books.write("OV", {{"A1", 2, 100}});
    books.permit(order);
    books.invoice(order);
    EXPECT_EQ(openHeaders(books.unit("DL")).startingWith(Prefix{"DL"}).count(), 2);
    EXPECT_EQ(books.stock("A1"), 7_d);
}

TEST_F(Saving, ADocumentSavedInPartsHasOneNoteForEachLocation) {
    // The list is shared through the options and has to be there before the first part is saved,
    // since the second part finds in it the notes that it adds its goods to.
    books.options.notesOfEarlierParts = std::make_shared<std::vector<DirectNote>>();
    const DocumentNumber bought = books.write("FP", {{"A1", 1, 100}, {"A1", 2, 100, "02"}});
    ASSERT_EQ(books.lastSave().deliveryNotes.size(), 2u);

    books.add(bought, {{"A2", 3, 100}, {"A2", 4, 100, "02"}});

    EXPECT_TRUE(books.lastSave().deliveryNotes.empty()) << "the later part goes onto the notes of the first";
    EXPECT_EQ(openHeaders(books.unit("DL")).startingWith(Prefix{"DL"}).count(), 2);
    EXPECT_EQ(books.stock("A2"), 3_d);
    EXPECT_EQ(books.stock("A2", "02"), 4_d);
}

// A note is made only if some goods really move, and it must not look paid because its invoice is.
// Of A1 5 pieces are bought, one goes with the second invoice and one with the line added to it,
// leaving 4 and then 3; A2 is never in stock.
TEST_F(Saving, AnInvoicesNoteTakesItsGoodsAndNothingElse) {
    books.write("FP", {{"A1", 5, 100}});
    books.changeUnit("FV", {{syjedn::dlvyd, true}});
    const auto notes = [&] { return openHeaders(books.unit("DL")).startingWith(Prefix{"DL"}).count(); };
    const auto before = notes();

    books.write("FV", {{"A2", 1, 200}});
    EXPECT_TRUE(books.lastSave().deliveryNotes.empty()) << "nothing of it is in stock";
    EXPECT_EQ(notes(), before);
    books.changeUnit("OP", {{syjedn::dlvyd, true}});
    const DocumentNumber order = books.write("OP", {{"A2", 1, 200}});
    user.expect("Nepodařilo se dodat 01 A2");
    books.permit(order);
    EXPECT_EQ(notes(), before) << "nor does a permitted order";

    // The line that cannot be delivered comes first, so the note has to be made for the line after
    // it.
    const DocumentNumber sold = books.write("FV", {{"A2", 1, 200}, {"A1", 1, 200}});
    ASSERT_EQ(books.lastSave().deliveryNotes.size(), 1u) << "the goods of a later item still move";
    EXPECT_EQ(books.stock("A1"), 4_d);

    books.pay(sold);
    // Without a payment on the invoice the zeros checked on the note below would prove nothing.
    ASSERT_FALSE(books.header(sold)[sypohb::uhraz].isZero());
    ASSERT_TRUE(books.add(sold, {{"A1", 1, 200}}));
    ASSERT_EQ(books.lastSave().deliveryNotes.size(), 1u);
    const Record note = books.header(books.lastSave().deliveryNotes[0]);
    for (Field<Decimal> paid : {sypohb::devuhraz, sypohb::uhraz, sypohb::devpouzit, sypohb::pouzit})
        EXPECT_TRUE(note[paid].isZero()) << paid.name().toStdString();
    EXPECT_EQ(books.stock("A1"), 3_d);
}

TEST_F(Saving, AnImportedTransferBringsBothRowsOfItsLine) {
    books.write("FP", {{"A1", 5, 100}});
    const DocumentNumber transfer = books.transfer("01", "02", {});
    const Unit unit = books.unitOf(transfer);
    Cursor rows = MkDoc(unit.open(skpzhb::table));
    // The two rows of the line name each other: the receipt into 02 has key 7 and points to 8, the
    // issue from 01 has key 8 and points to 7. Each also holds the other's location in `prno`.
    for (const bool receipt : {true, false}) {
        rows.insert({{skpzhb::cislopz, transfer.itemKey(receipt ? 7 : 8)},
                     {skpzhb::cislopr, transfer.itemKey(receipt ? 8 : 7)},
                     {skpzhb::typ, "SK"},
                     {skpzhb::kod, "A1"},
                     {skpzhb::lokace, receipt ? "02" : "01"},
                     {skpzhb::prno, receipt ? "01" : "02"},
                     {skpzhb::skstr, receipt},
                     {skpzhb::ucstr, receipt},
                     {skpzhb::mnoz, 3},
                     {skpzhb::dodano, 3},
                     {skpzhb::zmena, true}});
    }
    books.options.Import_polozek_dokladu = books.options.flags.Kodovat_cislopz = true;
    EXPECT_TRUE(SaveDoc(unit, transfer, {rows}, books.options).ok());
    // The issue keeps key 8, which it had in the working copy. The 3 pieces reach 02 at the
    // purchase price of 100, so their layer is worth 300.
    EXPECT_EQ(books.request(transfer)[skpzhb::cislopz], transfer.itemKey(8));
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("3 / 300.00"));
}

// The product A2 needs two of A1 and there are none, so the shortage is told in both turns.
// Without the right A2 is not received, with it the 1 piece is. The stock can be compared as it
// stands because the first turn leaves it at 0.
TEST_F(Saving, WithPrijmynulAProductDoesNotWaitForItsComponents) {
    for (const bool neverWaits : {false, true}) {
        firm.set("PRIJMYNUL", neverWaits, {"JM"});
        user.expect("Nepodařilo se dodat 01 A1");
        books.assemble({"A2", 1}, {{"A1", 2}});
        EXPECT_EQ(books.stock("A2"), Decimal(int(neverWaits)));
    }
}

// Three pieces are in stock. The sale of 5 delivers nothing and its shortage is written to the
// import's text file; the order then brings its own key and 2 pieces as already delivered.
TEST_F(Saving, AnImportKeepsItsKeysAndDeliversWhatTheStockCovers) {
    books.write("FP", {{"A1", 3, 100}});
    books.options.Import_polozek_dokladu = true;
    const DocumentNumber sale = books.write("PP", {{"A1", 5, 200}});
    EXPECT_TRUE(books.lastSave().deliveryNotes.empty());
    EXPECT_EQ(readText("DATA\\IMPCHYBY.TXT"),
              " Na dokladu " + sale.text() + " nebylo možné dodat zboží A1.\r\n");

    books.options.flags.Nemenit_cislopz = true;
    const DocumentNumber order = books.write("OP", {});
    const Line line{
        .kod = "A1",
        .mnoz = 5,
        .fields = {{skpzhb::cislopz, order.itemKey(7)}, {skpzhb::mnobje, 3}, {skpzhb::dodano, 2}}};
    books.add(order, {line});
    // The same line under the same key is added a second time and must not be delivered again: the
    // stock is 3 - 2 = 1, not less.
    books.add(order, {line});
    EXPECT_EQ(books.request(order)[skpzhb::cislopz], order.itemKey(7));
    EXPECT_EQ(books.stock("A1"), 1_d);

    // Both rows that are cancelled under one key stay.
    books.options.DEL_DODACI_LIST = true;
    EXPECT_TRUE(books.cancel(order));
    books.add(order, {line});
    EXPECT_TRUE(books.cancel(order));
    Cursor requests = openItems(books.unit("OP"), ItemKind::Request);
    // Both cancelled rows are found under the order's lowered number, but only one of them has the
    // lowered key 7. The second cancelling must give way to another key and not overwrite the
    // first row.
    EXPECT_EQ(requests.startingWith(order.lowered()).count(), 2);
    EXPECT_EQ(requests.startingWith(lower(order.itemKey(7))).count(), 1);
}

// By hand: 7 + 3 = 10 of K are sold and 4 are in stock, so 6 come from the commission orders: 3
// from the first, which is then used up, and 3 of the 5 on the second. The cost is 4 x 10 + 3 x 20
// + 3 x 30 = 190.
TEST_F(Saving, CommissionGoodsAreReceivedAsTheyAreSold) {
    books.addItem("K", {{skcisl::komise, true}});
    books.write("FP", {{"K", 4, 10}});
    const DocumentNumber first = books.write("OV", {{"K", 3, 20}, {"A1", 9, 1}});
    const DocumentNumber second = books.write("OV", {{"K", 5, 30}});
    books.permit(first);
    books.permit(second);

    const DocumentNumber sale = books.write("PP", {{"K", 7, 50}, {"K", 3, 50}, {"A1", 1, 5}});
    EXPECT_EQ(books.lastSave().deliveryNotes.size(), 3u);
    EXPECT_EQ(books.request(first)[skpzhb::dodano], 3_d);
    EXPECT_EQ(books.request(second)[skpzhb::dodano], 3_d);
    EXPECT_EQ(books.balance("504"), 190_d);
    // The sale also needs an A1 that is not in stock, and the first order has 9 of them, but A1 is
    // not marked `komise`.
    EXPECT_EQ(books.request(first, 1)[skpzhb::dodano], 0_d) << "other goods are never received so";

    books.edit(sale, 1, 3, 60);
    EXPECT_EQ(books.request(second)[skpzhb::dodano], 3_d) << "a new price needs no more goods";
    // The second order still has 5 - 3 = 2 pieces to come, yet with PLNZLOKACE set to 02 for PP a
    // further sale receives none of them.
    firm.set("PLNZLOKACE", "02", {"PP"});
    books.write("PP", {{"K", 1, 50}});
    EXPECT_EQ(books.request(second)[skpzhb::dodano], 3_d);
}

// Five bought and five permitted to an order leave nothing free; permitting three more of it receives those
// three of the ten on commission, not all eight that it permits.
TEST_F(Saving, ARequestNeedsCommissionGoodsOnlyForWhatItPermitsAnew) {
    books.addItem("K", {{skcisl::komise, true}});
    books.write("FP", {{"K", 5, 10}});
    const DocumentNumber commission = books.write("OV", {{"K", 10, 20}});
    books.permit(commission);
    const DocumentNumber order = books.write("OP", {{"K", 8, 50}});
    // Each pair gives the position of a line and the quantity to permit in addition, so 5 now and
    // 3 later make 8.
    books.permit(order, {{0, 5}});
    ASSERT_EQ(books.request(commission)[skpzhb::dodano], 0_d);

    books.permit(order, {{0, 3}});
    EXPECT_EQ(books.request(order)[skpzhb::mnpovo], 8_d);
    EXPECT_EQ(books.request(commission)[skpzhb::dodano], 3_d);
}

// Five bought, ten on commission. An order permits 8, which leaves 3 to receive; its invoice of 10 needs only
// the 2 beyond what the order permitted, so the commission has delivered 5.
TEST_F(Saving, AnInvoiceOfAnOrderNeedsCommissionGoodsOnlyBeyondWhatTheOrderPermitted) {
    books.addItem("K", {{skcisl::komise, true}});
    books.write("FP", {{"K", 5, 10}});
    const DocumentNumber commission = books.write("OV", {{"K", 10, 20}});
    books.permit(commission);
    const DocumentNumber order = books.write("OP", {{"K", 8, 50}});
    books.permit(order);
    ASSERT_EQ(books.request(commission)[skpzhb::dodano], 3_d);

    // The invoice asks for 10, more than the 8 ordered, so that a part beyond the order exists at
    // all.
    books.invoice(order, {{0, 10}});
    EXPECT_EQ(books.request(commission)[skpzhb::dodano], 5_d);
}

// The second set of books works on a copy of the firm while the first stays open. Its sale costs 1
// x 100, and neither the receipt nor the later error may turn up in the open firm.
TEST_F(Saving, AnotherFirmIsWrittenWithoutBeingOpened) {
    Bookkeeper other(firm.database().copyTo("JINA\\"));
    other.write("FP", {{"A1", 2, 100}});
    other.write("PP", {{"A1", 1, 150}});
    EXPECT_EQ(other.balance("504"), 100_d);
    EXPECT_EQ(books.state("A1")[skstlo::prijem], 0_d);

    user.expect("Nepodařilo se přidat");
    // The line cannot be added under this `kodp`, and the failure has to be logged in the firm
    // being written: one row there, none in the open one.
    other.write("FP", {{"A1", 1, 100}}, {.fields = {{sypohb::kodp, "NENI"}}});
    EXPECT_EQ(other.unit("FP").open(syerlg::table).rowCount(), 1);
    EXPECT_EQ(books.unit("FP").open(syerlg::table).rowCount(), 0);
}

TEST_F(Saving, ATravelOrderPostsItsItems) {
    const Unit unit = books.unit("CP");
    Cursor headers = openHeaders(unit);
    const Record header = headers.newRecord().set({{uccpri::ucetno, "333"},
                                                   {uccpri::mena, "Kč"},
                                                   {uccpri::kurzmn, 1},
                                                   {uccpri::phdat, session().gdatum}});
    // The header goes in first because the items are saved under the number that it is given here.
    const DocumentNumber order = MainIns(headers, header, WriteContext(unit))[uccpri::doklad];
    Cursor items = MkDoc(unit.open(uccppl::table));
    for (const char* account : {"512", "999"}) {
        items.insert({{uccppl::protiucet, account},
                      {uccppl::mena, "Kč"},
                      {uccppl::dcena, 80},
                      {uccppl::cena, 80},
                      {uccppl::zmena, true}});
    }
    user.expect("účet 999");
    SaveDoc(unit, order, {items});
    // Only the item on 512 is posted, and the side of 333 holds its 80 alone, not the 160 of both
    // items, so the posting still balances.
    expectPostings(order, {"A Cr 333 80.00 {}", "B Dr 512 80.00"}, order);
}

TEST_F(Saving, FormulasSaveByAlias) {
    const DocumentNumber bought = books.write("FP", {{"A1", 1, 100}});
    const UnitScope current(books.unit("FP"));
    Cursor items = books.unit("FP").open(skuchb::table);
    Cursor copy = MkDoc(items, "cislouc", {bought});
    copy.update({{skuchb::mnoz, 3}, {skuchb::zmena, true}});
    // The formula knows the two cursors only by these aliases and reads `doklad` from the lent
    // scope. These objects, like the unit scope above, must therefore live until the formula has
    // been evaluated.
    const Alias table("polozky", items), working("kopie", copy);
    const Scope lent{{"doklad", bought}};
    Formula(R"(SaveDoc("kopie", "polozky", "cislouc", "cislouc", "cislouc"))").evaluate();
    EXPECT_EQ(books.stock("A1"), 3_d);
}

// K1 is also the beginning of K10, so a search by prefix alone would cancel the numbers of the
// wrong item as well.
TEST_F(Saving, AnItemTakesOnlyItsOwnSerialNumbersWithIt) {
    Cursor numbers = MkDoc(books.unit("SK").open(skschb::table));
    for (const char* item : {"K1", "K10", "K1"})
        numbers.insert({{skschb::cislouc, item}});
    // The test on the cursor turns every row down, and the numbers of K1 have to be found in spite
    // of it. The result is read through `openAgain`, where all three rows are seen.
    numbers.setTest([](const Record&) { return false; });
    RUSPOLS(ItemKind::Invoice, "K1", &numbers, nullptr);

    std::vector<bool> cancelled;
    for (const Record& row : numbers.openAgain().all())
        cancelled.push_back(row[skschb::zruseno]);
    EXPECT_THAT(cancelled, ElementsAre(true, false, true));
}

} // namespace
} // namespace tavelorn
