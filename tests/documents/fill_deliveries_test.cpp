/*
 * Fills a new delivery note from a source document and checks which rows, quantities and serial
 * numbers are still left to deliver. The note's header is stored first and a working copy is built
 * on it; GENERDLXX then puts the rows into that copy, taking the source as PZHB for orders,
 * transfers, assemblies and production, UCHB for invoices and ZBHB for an earlier note. The tests
 * compare the rows, save them with saveItems and then look at the stock. Several fill the same
 * note again after the save, to show that what has gone is not offered twice.
 */
#include "core/writes/guarded_transaction.h"
#include "documents/filling/deliveries_left.h"
#include "documents/saving/delivery_notes.h"
#include "handles/skdjed.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "platform/storage/store.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

// The source has to be written before newNote is called, because its stored header is what the
// note is made from. One note may be filled and saved several times within a test.
class DeliveriesLeft : public BooksTest {
protected:
    /// A stored header of a new note for `source`, and the note being made on it.
    EditedDocument newNote(const DocumentNumber& source, bool receipt, const QString& location = "01") {
        // The note lives in the unit that serves the source's unit, not in the source's own.
        // value() presumes that there is one.
        const Unit noteUnit = deliveryNoteUnit(books.unitOf(source)).value();
        GuardedTransaction transaction(firm.database());
        const DocumentNumber number =
            GenerDodak(books.header(source), location, receipt, WriteContext(noteUnit));
        // The header has to be stored before the working copy is built, as books.header(number)
        // below reads it back by its number.
        transaction.commit();
        EditedDocument note(noteUnit);
        note.header() = books.header(number);
        note.setNumber(number);
        return note;
    }

    /// "A1 4" for each live row of the note's copy.
    static QStringList rowsOf(EditedDocument& note) {
        QStringList rows;
        // Reading through a clone leaves the note's own cursor where the test or the fill put it.
        Cursor all = note.items().clone();
        for (const Record& row : all.all())
            rows << row[skzbhb::kod] + " " + row[skzbhb::mnoz].toString();
        return rows;
    }

    static QStringList numbersOf(EditedDocument& note) {
        QStringList numbers;
        for (const Record& row : note.serialNumbers()->openAgain().all())
            numbers << row[skschb::scislo];
        return numbers;
    }
};

TEST_F(DeliveriesLeft, AnOrderDeliversWhatIsPermittedOfItsGoodsHereAndOnItsSide) {
    books.addWork("W1");
    books.write("FP", {{"A1", 20, 100}, {"A2", 20, 100}, {"A1", 20, 100, "02"}});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200},
                                                    {"A2", 5, 200},
                                                    {"W1", 1, 50},
                                                    {"A1", 3, 200, "02"},
                                                    {"A2", 2, 10, "01", {}, {}, true}});
    // Pairs of a line's position, counted from 0, and the quantity permitted. Position 1 is left
    // out on purpose.
    books.permit(order, {{0, 4}, {2, 1}, {3, 3}, {4, 2}});

    EditedDocument note = newNote(order, false);
    GENERDLXX(note, "PZHB", order, {.location = "01"});
    EXPECT_EQ(rowsOf(note), QStringList{"A1 4"})
        << "A2 has nothing permitted, W1 is work, the rest elsewhere";

    // Of the 20 received at location 01, 20 − 4 = 16 remain, and the order's line records 4
    // delivered out of 10.
    ASSERT_TRUE(note.saveItems().ok());
    EXPECT_EQ(books.stock("A1"), 16_d);
    EXPECT_EQ(books.request(order)[skpzhb::dodano], 4_d);

    // The same note is filled again: the empty result also shows that the saved row "A1 4" does
    // not linger in the working copy.
    GENERDLXX(note, "PZHB", order, {.location = "01"});
    EXPECT_TRUE(rowsOf(note).isEmpty()) << "what was delivered is no longer permitted";
}

TEST_F(DeliveriesLeft, AnInvoiceDeliversWhatWaitsOfIt) {
    books.write("FP", {{"A1", 20, 100}});
    const DocumentNumber sale = books.write("FV", {{"A1", 6, 200}});
    EditedDocument note = newNote(sale, false);
    GENERDLXX(note, "UCHB", sale, {.location = "01"});
    ASSERT_EQ(rowsOf(note), QStringList{"A1 6"});
    const QString item = books.lines(sale)[0][skuchb::cislouc];
    // The quantity left is asked for twice, by a direct call and through a formula that finds the
    // item by its key. Both must give 6, and 6 − 6 = 0 once the note is saved.
    EXPECT_EQ(ZBYVADODAT(note.unit(), item), 6_d);
    EXPECT_EQ(Formula("ZBYVADODAT('SKROHB', klic)").with("klic", item).evaluate().number(), 6_d);

    ASSERT_TRUE(note.saveItems().ok());
    EXPECT_EQ(books.stock("A1"), 14_d);
    EXPECT_EQ(ZBYVADODAT(note.unit(), books.lines(sale)[0][skuchb::cislouc]), 0_d);
    GENERDLXX(note, "UCHB", sale, {.location = "01"});
    EXPECT_TRUE(rowsOf(note).isEmpty());
}

TEST_F(DeliveriesLeft, AnInvoiceOfAnOrderDeliversNoMoreThanTheOrderPermits) {
    books.write("FP", {{"A1", 20, 100}});
    books.changeUnit("FV", {{syjedn::bezdod, true}, {syjedn::povol, 0}});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}});
    const DocumentNumber sale = books.invoice(order, {{0, 6}});
    ASSERT_EQ(ZBYVADODAT(books.unit("FV"), books.lines(sale)[0][skuchb::cislouc]), 6_d);
    // The invoice permitted what it took; a level lowered afterwards is what may go now.
    Cursor requests = books.unit("OP").open(skpzhb::table, "cislopz");
    // The update below writes the record on which the cursor stands, so the request must be found
    // first. Its new levels, 4 permitted and 6 ordered, still add up to the 10 of the order's
    // line.
    ASSERT_TRUE(requests.seek(books.request(order)[skpzhb::cislopz]));
    requests.update({{skpzhb::mnpovo, 4}, {skpzhb::mnobje, 6}});
    EditedDocument note = newNote(sale, false);
    GENERDLXX(note, "UCHB", sale, {.location = "01"});
    EXPECT_EQ(rowsOf(note), QStringList{"A1 4"}) << "6 wait, 4 are permitted";
}

// Of the receipt's 7 pieces of A1, 2 were sold and delivered, so 7 − 2 = 5 can be taken back; A2
// is untouched at 3. A note that is no receipt, made from a receipt, is its correction.
TEST_F(DeliveriesLeft, ACorrectionTakesBackWhatIsLeftOfAReceiptAndLetsTheUserChoose) {
    books.write("FP", {{"A1", 7, 100}, {"A2", 3, 100}});
    // Read before the sale is written, while the last save is still that of the purchase.
    const DocumentNumber received = books.lastSave().deliveryNotes.at(0);
    books.deliver(books.write("FV", {{"A1", 2, 200}}));

    EditedDocument note = newNote(received, false);
    std::vector<QString> offered;
    GENERDLXX(note, "ZBHB", received,
              {.location = "01", .choose = [&](Cursor& rows, const RowChoiceView& view) {
                   EXPECT_EQ(view.name, "OprDlVyber");
                   for (const Record& row : rows.openAgain().all())
                       offered.push_back(row[skzbhb::kod] + " " + row[skzbhb::mnoz].toString());
                   // The choice is written into zmena, true for A2 and false for A1, and
                   // keepMarked then drops the unmarked rows. A second cursor does the marking, so
                   // that the one handed in is not moved.
                   Cursor all = rows.openAgain();
                   for (const Record& row : all.all())
                       all.update({{skzbhb::zmena, row[skzbhb::kod] == "A2"}});
                   keepMarked(rows);
               }});
    EXPECT_EQ(offered, (std::vector<QString>{"A1 5", "A2 3"}));
    EXPECT_EQ(rowsOf(note), QStringList{"A2 3"});
    ASSERT_TRUE(note.saveItems().ok());
    EXPECT_EQ(books.stock("A2"), 0_d);

    // No choice is given this time, so all that is left is taken: A1 with 5, while A2 has 3 − 3 =
    // 0.
    GENERDLXX(note, "ZBHB", received, {.location = "01"});
    EXPECT_EQ(rowsOf(note), QStringList{"A1 5"}) << "nothing is left of A2";
    // The source is now the correction itself. It holds a saved row of A2, yet gives nothing to
    // take back.
    GENERDLXX(note, "ZBHB", note.number(), {.location = "01"});
    EXPECT_TRUE(rowsOf(note).isEmpty()) << "a correction is never corrected";
}

TEST_F(DeliveriesLeft, OnlyPermittedSerialNumbersThatAreNotDeliveredGoWithTheRows) {
    books.write("FP", {{"A1", 3, 100, "01", {"S1", "S2", "S3"}}});
    // With POVO as the unit's default level the order's line is permitted as it is written, so no
    // call of books.permit is needed.
    books.changeUnit("OP", {{syjedn::urrez, "POVO"}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 200, "01", {"S1", "S2"}}});
    EditedDocument note = newNote(order, false);
    GENERDLXX(note, "PZHB", order, {.location = "01"});
    ASSERT_EQ(rowsOf(note), QStringList{"A1 2"});
    EXPECT_EQ(numbersOf(note), (QStringList{"S1", "S2"}));
    // The note has a single row; top() puts the cursor on it so that its cislozb can be compared
    // with the one each serial number carries.
    note.items().top();
    for (const Record& number : note.serialNumbers()->openAgain().all())
        EXPECT_EQ(number[skschb::cislozb], note.items()[skzbhb::cislozb]);

    ASSERT_TRUE(note.saveItems().ok());
    // Of three pieces two have left, so the layer keeps one at its cost of 100.00, and the number
    // still in stock is S3.
    EXPECT_EQ(books.layers("A1"), QStringList{"1 / 100.00 #S3"});
    GENERDLXX(note, "PZHB", order, {.location = "01"});
    EXPECT_TRUE(numbersOf(note).isEmpty());
}

// Each row takes the serial numbers of its own request, though the order's are read together: on the
// server the note asks once for the order's lines, the serial numbers and the earlier deliveries of all its
// rows.
TEST_F(DeliveriesLeft, EachRowTakesTheSerialNumbersOfItsOwnRequestReadWithTheWholeOrder) {
    books.write("FP", {{"A1", 2, 100, "01", {"S1", "S2"}}, {"A2", 1, 100, "01", {"S3"}}});
    books.changeUnit("OP", {{syjedn::urrez, "POVO"}});
    const DocumentNumber order =
        books.write("OP", {{"A1", 2, 200, "01", {"S1", "S2"}}, {"A2", 1, 200, "01", {"S3"}}});
    EditedDocument note = newNote(order, false);
    const auto trips = [&](TableStem table) {
        return serverRoundTripsByKind()["SELECT " + note.unit().tableName(table)];
    };
    const auto sourceTrips = [&] { return trips(skpzhb::table) + trips(skschb::table) + trips(skzbhb::table); };
    // The counters run on from the earlier writes, so their values are taken just before the fill
    // and only the differences are judged.
    const std::int64_t numbersBefore = trips(skschb::table), deliveriesBefore = trips(skzbhb::table),
                       sourceBefore = sourceTrips();
    GENERDLXX(note, "PZHB", order, {.location = "01"});
    // At most one trip per table, though the note has two rows: a read repeated for each row would
    // make it two.
    EXPECT_LE(trips(skschb::table) - numbersBefore, 1);
    EXPECT_LE(trips(skzbhb::table) - deliveriesBefore, 1);
    // The exact count is checked only when the tests run against a server. One trip for the three
    // tables' counters together means that they are read in one request.
    if (std::getenv("TAVELORN_TEST_SERVER")) {
        EXPECT_EQ(sourceTrips() - sourceBefore, 1) << "all three together";
    }

    ASSERT_EQ(rowsOf(note), (QStringList{"A1 2", "A2 1"}));
    QStringList numbered;
    for (const Record& number : note.serialNumbers()->openAgain().all()) {
        Cursor rows = note.items().clone();
        // Serial numbers are matched to their rows by cislozb, not by position, and the list is
        // sorted afterwards, so the order of reading does not matter.
        ASSERT_TRUE(
            rows.locate([&](const Record& row) { return row[skzbhb::cislozb] == number[skschb::cislozb]; }));
        numbered << rows[skzbhb::kod] + " " + number[skschb::scislo];
    }
    numbered.sort();
    EXPECT_EQ(numbered, (QStringList{"A1 S1", "A1 S2", "A2 S3"}));
}

// A "kar" holds 12 pieces, so 30 ÷ 12 = 2.5 counts as 2 whole ones. For A2 no such record is
// inserted, and its 3 "ks" stay 3.
TEST_F(DeliveriesLeft, DistributionUnitsCountWholeOnes) {
    books.unit("SK")
        .open(skdjed::table)
        .insert({{skdjed::kod, "A1"}, {skdjed::mjedn, "kar"}, {skdjed::dmnoz, 12}});
    books.write("FP", {{"A1", 50, 100}});
    const DocumentNumber order =
        books.write("OP", {{"A1", 30, 10, "01", {}, {}, {}, {{skpzhb::distjedn, "kar"}}},
                           {"A2", 3, 10, "01", {}, {}, {}, {{skpzhb::distjedn, "ks"}}}});
    books.permit(order);
    EditedDocument note = newNote(order, false);
    GENERDLXX(note, "PZHB", order, {.location = "01"});
    std::vector<Decimal> distributed;
    for (const Record& row : note.items().clone().all())
        distributed.push_back(row[skzbhb::distmnoz]);
    EXPECT_EQ(distributed, (std::vector<Decimal>{2, 3}));
}

TEST_F(DeliveriesLeft, ATransferIsReceivedAsFarAsItWasSent) {
    // With both switched off, writing the transfer leaves nothing sent, as the first fill shows;
    // the test then sends the goods itself.
    books.changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.write("FP", {{"A1", 20, 100}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 10}});
    EditedDocument receipt = newNote(transfer, true, "02");
    GENERDLXX(receipt, "PZHB", transfer, {.location = "02"});
    EXPECT_TRUE(rowsOf(receipt).isEmpty()) << "nothing has been sent";

    books.deliver(transfer, {{0, 4}});
    GENERDLXX(receipt, "PZHB", transfer, {.location = "02"});
    ASSERT_EQ(rowsOf(receipt), QStringList{"A1 4"});
    ASSERT_TRUE(receipt.saveItems().ok());
    EXPECT_EQ(books.stock("A1", "02"), 4_d);
    // Six of the ten are still unsent, yet nothing is offered: the limit is the quantity sent, 4 −
    // 4 = 0, not the quantity of the transfer.
    GENERDLXX(receipt, "PZHB", transfer, {.location = "02"});
    EXPECT_TRUE(rowsOf(receipt).isEmpty()) << "all that was sent has arrived";
}

TEST_F(DeliveriesLeft, ATransferIsReceivedWithTheSerialNumbersThatWereSent) {
    books.changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.write("FP", {{"A1", 2, 100, "01", {"N1", "N2"}}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 2, 0, "01", {"N1", "N2"}}});
    // The second number is sent, not the first, so that a fill that merely took the transfer's
    // numbers in order would be caught.
    books.deliver(transfer, {{0, 1, {"N2"}}});
    EditedDocument receipt = newNote(transfer, true, "02");
    GENERDLXX(receipt, "PZHB", transfer, {.location = "02"});
    ASSERT_EQ(rowsOf(receipt), QStringList{"A1 1"});
    EXPECT_EQ(numbersOf(receipt), QStringList{"N2"}) << "only what was sent";
    ASSERT_TRUE(receipt.saveItems().ok());
    EXPECT_EQ(books.layers("A1", "02"), QStringList{"1 / 100.00 #N2"});
}

TEST_F(DeliveriesLeft, AProductIsReceivedOnlyWhenAllItsComponentsAreIssued) {
    books.changeUnit("JM", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.addItem("SET");
    books.write("FP", {{"A1", 10, 100}, {"A2", 10, 100}});
    const DocumentNumber assembly = books.assemble({"SET", 1}, {{"A1", 2}, {"A2", 1}});
    books.permit(assembly);
    // All of A1 is issued but none of A2. One complete component is not enough, and no part of the
    // product is offered.
    books.deliver(assembly, {{0, 2}});
    EditedDocument receipt = newNote(assembly, true);
    GENERDLXX(receipt, "PZHB", assembly, {.location = "01"});
    EXPECT_TRUE(rowsOf(receipt).isEmpty()) << "A2 is not issued yet";

    books.deliver(assembly, {{1, 1}});
    GENERDLXX(receipt, "PZHB", assembly, {.location = "01"});
    EXPECT_EQ(rowsOf(receipt), QStringList{"SET 1"});
}

TEST_F(DeliveriesLeft, AProductionProductWaitsForItsComponentsUnlessPrimododat) {
    books.changeUnit("VY", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.addItem("SET");
    books.write("FP", {{"A1", 10, 100}, {"A2", 10, 100}});
    const DocumentNumber production = books.produce({"SET", 1}, {{"A1", 2}, {"A2", 1}});
    books.permit(production);
    EditedDocument receipt = newNote(production, true);
    GENERDLXX(receipt, "PZHB", production, {.location = "01"});
    EXPECT_TRUE(rowsOf(receipt).isEmpty()) << "nothing of it is issued yet";
    // PRIMODODAT lifts the wait altogether: the product is offered although no component has been
    // issued. This row is not saved; the fill after the components are issued replaces it.
    firm.set("PRIMODODAT", true, {"VY"});
    GENERDLXX(receipt, "PZHB", production, {.location = "01"});
    EXPECT_EQ(rowsOf(receipt), QStringList{"SET 1"});

    // Finished as it should be, so that the books agree: the components issued, then the product received.
    firm.set("PRIMODODAT", false, {"VY"});
    books.deliver(production);
    GENERDLXX(receipt, "PZHB", production, {.location = "01"});
    ASSERT_TRUE(receipt.saveItems().ok());
}

} // namespace
} // namespace tavelorn
