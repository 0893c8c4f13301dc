/*
 * Checks which quantities and amounts are taken over when an invoice is filled from an order or a
 * delivery note, and when a credit note is filled from an invoice. A test sets up the books,
 * builds a document with newDocument, wraps it in an ItemTarget and has PLNUCDOKL, PLNUCDOBR or
 * PLNDOBRPOL add items to its copies. Nothing counts as invoiced or credited in the books until
 * saveItems runs, so several unsaved documents can be filled from one source and each starts from
 * the same state. Amounts include 21 % VAT, so a price of 200 gives 242 a piece.
 */
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/filling/credit_items.h"
#include "documents/filling/invoice_items.h"
#include "handles/skjelo.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/storage/store.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class FillingInvoices : public BooksTest {
protected:
    /// A new document of the module for ALFA, stored when asked, with empty copies.
    EditedDocument newDocument(const QString& module, const DocumentNumber& source, bool store = false) {
        EditedDocument document(books.unit(module));
        const Record from = books.header(source);
        // Partner, currency, rate and side come from the source, while the account and the ucstr
        // flag come from the unit that the new document belongs to.
        document.header().set({{sypohb::prkod, from[sypohb::prkod]},
                               {sypohb::prno, from[sypohb::prno]},
                               {sypohb::skstr, from[sypohb::skstr]},
                               {sypohb::ucstr, document.unit().row()[syjedn::stavstr] == 1},
                               {sypohb::mena, from[sypohb::mena]},
                               {sypohb::kurzmn, from[sypohb::kurzmn]},
                               {sypohb::vystdat, session().gdatum},
                               {sypohb::phdat, session().gdatum},
                               {sypohb::kodp, from[sypohb::kodp]},
                               {sypohb::ucetno, document.unit().row()[syjedn::ucetno]},
                               {sypohb::odoklad, source}});
        if (store) {
            Cursor headers = openHeaders(document.unit());
            GuardedTransaction transaction(firm.database());
            // The number is known only from the row that MainIns returns. The header is read again
            // after the commit, so the document goes on with the row as it was stored.
            document.setNumber(
                MainIns(headers, document.header(), WriteContext(document.unit()))[sypohb::doklad]);
            transaction.commit();
            document.header() = books.header(document.number());
        }
        // The filling functions add their items to these copies, so they have to exist before an
        // ItemTarget is put to use.
        document.newCopies();
        return document;
    }

    /// "A1 4 968.00" for each item of the copy.
    static QStringList itemsOf(EditedDocument& document) {
        // Reading through a clone leaves the document's own cursor where it was, which is why
        // tests call top() before they look at single fields of an item.
        QStringList items;
        for (const Record& row : document.items().clone().all())
            items << row[skuchb::kod] + " " + row[skuchb::mnoz].toString() + " " +
                         row[skuchb::dcena].toString(2);
        return items;
    }
};

TEST_F(FillingInvoices, AnOrderIsInvoicedAsFarAsItWasDeliveredOrPermitted) {
    books.write("FP", {{"A1", 20, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}, {"A2", 3, 100}});
    books.permit(order, {{0, 9}});
    books.deliver(order, {{0, 6}});
    books.invoice(order, {{0, 2}});
    // With bezdod off only delivered goods are due: 6 delivered less 2 invoiced is 4, and 4 × 242
    // is 968. A2 was neither permitted nor delivered, so it gives no item.
    books.changeUnit("FV", {{syjedn::bezdod, false}});

    EditedDocument invoice = newDocument("FV", order);
    ItemTarget target(invoice);
    PLNUCDOKL(target, order);
    EXPECT_EQ(itemsOf(invoice), QStringList{"A1 4 968.00"});
    invoice.items().top();
    EXPECT_EQ(invoice.items()[skuchb::cislopz], books.lines(order)[0][skpzhb::cislopz]);
    EXPECT_EQ(invoice.totals.doklcena, 968_d);

    // With bezdod on, what is permitted and not yet delivered is added: 9 − 6 = 3, with the 4 from
    // before 7, and 7 × 242 is 1694.
    books.changeUnit("FV", {{syjedn::bezdod, true}, {syjedn::povol, 1}});
    EditedDocument early = newDocument("FV", order);
    ItemTarget earlyTarget(early);
    PLNUCDOKL(earlyTarget, order);
    EXPECT_EQ(itemsOf(early), QStringList{"A1 7 1694.00"}) << "3 permitted and 4 delivered";

    Cursor location = books.unit("SK").open(skjelo::table, "lokace");
    location.seek("01");
    // Closing the location takes away just the 3 permitted pieces. The 4 already delivered have
    // left it and can still be invoiced.
    location.update({{skjelo::uzzamek, "I"}});
    EditedDocument closed = newDocument("FV", order);
    ItemTarget closedTarget(closed);
    PLNUCDOKL(closedTarget, order);
    EXPECT_EQ(itemsOf(closed), QStringList{"A1 4 968.00"}) << "what is permitted at a closed location waits";
}

// Each item takes the serial numbers of its own request, though the order's are read together: on the
// server the invoice asks once for the order's lines, the layers and the components of all its items.
TEST_F(FillingInvoices, EachItemTakesTheSerialNumbersOfItsOwnRequestReadWithTheWholeOrder) {
    books.write("FP", {{"A1", 2, 100, "01", {"S1", "S2"}}, {"A2", 1, 100, "01", {"S3"}}});
    const DocumentNumber order =
        books.write("OP", {{"A1", 2, 200, "01", {"S1", "S2"}}, {"A2", 1, 200, "01", {"S3"}}});
    books.permit(order);
    books.deliver(order);

    EditedDocument invoice = newDocument("FV", order);
    ASSERT_TRUE(invoice.serialNumbers());
    const auto trips = [&](TableStem table) {
        return serverRoundTripsByKind()["SELECT " + invoice.unit().tableName(table)];
    };
    const auto sourceTrips = [&] { return trips(skpzhb::table) + trips(skrohb::table) + trips(skkomp::table); };
    // The counts are taken after newDocument, so that only the reading done by the filling is
    // measured.
    const std::int64_t layersBefore = trips(skrohb::table), componentsBefore = trips(skkomp::table),
                       sourceBefore = sourceTrips();
    ItemTarget target(invoice);
    PLNUCDOKL(target, order);
    EXPECT_LE(trips(skrohb::table) - layersBefore, 1);
    EXPECT_LE(trips(skkomp::table) - componentsBefore, 1);
    // The exact count holds only against a server, where the three reads travel together;
    // elsewhere the limits above are all that is checked.
    if (std::getenv("TAVELORN_TEST_SERVER")) {
        EXPECT_EQ(sourceTrips() - sourceBefore, 1) << "all three together";
    }

    ASSERT_EQ(itemsOf(invoice), (QStringList{"A1 2 484.00", "A2 1 242.00"}));
    QStringList numbered;
    for (const Record& number : invoice.serialNumbers()->openAgain().all()) {
        // A number is tied to its item by cislouc. Finding the item's code through that key shows
        // that S3 went to A2 and was not handed to the first item.
        Cursor items = invoice.items().clone();
        ASSERT_TRUE(items.locate(
            [&](const Record& item) { return item[skuchb::cislouc] == number[skschb::cislouc]; }));
        numbered << items[skuchb::kod] + " " + number[skschb::scislo];
    }
    numbered.sort();
    EXPECT_EQ(numbered, (QStringList{"A1 S1", "A1 S2", "A2 S3"}));
}

// Work has no deliveries: it counts as delivered as it is invoiced, from what was permitted, so permitted and
// delivered together never exceed the order.
TEST_F(FillingInvoices, WorkIsInvoicedUpToItsOrderedQuantity) {
    books.addWork("W1");
    // What is due is permitted + delivered − invoiced. The first case gives 4 + 1 − 1 = 4, and 4 ×
    // 121 is 484. In the last one 6 are invoiced of 5 ordered: delivered stops at 5, the result is
    // −1, and no item is made.
    const struct {
        Decimal permitted, invoiced;
        QString levels; ///< permitted, delivered, invoiced afterwards
        QStringList due;
    } cases[] = {
        {5, 1, "4 1 1", {"W1 4 484.00"}},
        {3, 1, "2 1 1", {"W1 2 242.00"}},
        {0, 1, "0 1 1", {}},
        {0, 6, "0 5 6", {}},
    };
    for (const auto& c : cases) {
        const DocumentNumber order = books.write("OP", {{"W1", 5, 100}});
        if (c.permitted > 0)
            books.permit(order, {{0, c.permitted}});
        books.invoice(order, {{0, c.invoiced}});
        const Record request = books.request(order);
        EXPECT_EQ(request[skpzhb::mnpovo].toString() + " " + request[skpzhb::dodano].toString() + " " +
                      request[skpzhb::mnozuc].toString(),
                  c.levels);
        EditedDocument invoice = newDocument("FV", order);
        ItemTarget target(invoice);
        PLNUCDOKL(target, order);
        EXPECT_EQ(itemsOf(invoice), c.due) << "permitted " << c.permitted << ", invoiced " << c.invoiced;
    }
}

TEST_F(FillingInvoices, ADeliveryNoteIsInvoicedByWhatItDeliveredAndTheInvoiceIsSaved) {
    books.write("FP", {{"A1", 20, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}});
    books.permit(order);
    const DocumentNumber note = books.deliver(order, {{0, 4}});

    // Stored, because the items are to be saved below and need a document with a number.
    EditedDocument invoice = newDocument("FV", note, true);
    ItemTarget target(invoice);
    PLNUCDOKL(target, note);
    ASSERT_EQ(itemsOf(invoice), QStringList{"A1 4 968.00"});
    ASSERT_TRUE(invoice.saveItems().ok());
    EXPECT_EQ(books.request(order)[skpzhb::mnozuc], 4_d);

    // The note's 4 pieces were counted as invoiced by the save, so the same note has nothing left,
    // although 6 pieces of the order are still open.
    EditedDocument again = newDocument("FV", note);
    ItemTarget againTarget(again);
    PLNUCDOKL(againTarget, note);
    EXPECT_TRUE(itemsOf(again).isEmpty());
}

// Under OBJCENA the whole rest of a line takes the rest of the order's amount, not an amount worked out
// again: 3 × 10.01 with VAT is 36.34, one invoiced took 12.11, so the rest is 24.23 where 2 × 10.01 would
// be 24.22.
TEST_F(FillingInvoices, TheWholeRestOfALineTakesTheRestOfItsAmount) {
    books.changeUnit("FV", {{syjedn::bezdod, true}, {syjedn::povol, 0}});
    const DocumentNumber order = books.write("OP", {{"A1", 3, 10.01_d}});
    books.invoice(order, {{0, 1}});
    // The rest expected below depends on this amount having been rounded down from 12.1121, so it
    // is checked first.
    ASSERT_EQ(books.request(order)[skpzhb::ucena], 12.11_d);
    // Neither pass saves its invoice, so both find the same 2 pieces left. Without the setting the
    // amount is worked out anew, 2 × 10.01 × 1.21 = 24.2242.
    for (const auto& [whole, amount] : {std::pair{false, "A1 2 24.22"}, {true, "A1 2 24.23"}}) {
        firm.set("OBJCENA", whole, {"FV"});
        EditedDocument invoice = newDocument("FV", order);
        ItemTarget target(invoice);
        PLNUCDOKL(target, order);
        EXPECT_EQ(itemsOf(invoice), QStringList{amount}) << whole;
    }
}

// In another currency the home VAT of that rest is found to hundredths, as the amounts of such a line always
// are, whatever the VAT code rounds its own figures to: 302.50 holds 52.50, not 53.
TEST_F(FillingInvoices, TheRestOfALineInAnotherCurrencyHasItsHomeVatInHundredths) {
    books.changeUnit("FV", {{syjedn::bezdod, true}, {syjedn::povol, 0}});
    firm.set("OBJCENA", true, {"FV"});
    const DocumentNumber order = books.write("OP", {{"A1", 1, 10}}, {.currency = "EUR", .rate = 25});
    Cursor codes = books.unit("FV").open(ucdphk::table, "dphkod");
    ASSERT_TRUE(codes.seek("T21"));
    // Sets the rounding of the VAT code to whole units after the order is written, so that only
    // the filling of the invoice meets it.
    codes.update({{ucdphk::plm, 0}});
    EditedDocument invoice = newDocument("FV", order);
    ItemTarget target(invoice);
    PLNUCDOKL(target, order);
    invoice.items().top();
    // 10 with VAT is 12.10 EUR, at a rate of 25 that is 302.50, and the VAT within it is 302.50 ×
    // 21 / 121 = 52.50.
    EXPECT_EQ(invoice.items()[skuchb::dcena], 12.1_d);
    EXPECT_EQ(invoice.items()[skuchb::cena], 302.5_d);
    EXPECT_EQ(invoice.items()[skuchb::cenadph], 52.5_d);
}

// Priced anew, a work item that settles a payment keeps the order's price; other work takes the list's.
TEST_F(FillingInvoices, APaymentItemKeepsItsPriceWhenTheOthersArePricedAnew) {
    books.addWork("UHRADA");
    books.addWork("W1");
    const DocumentNumber order = books.write("OP", {{"UHRADA", 1, 500}, {"W1", 1, 500}});
    books.permit(order);
    // The setting has items priced anew. W1 was given no list price and falls to 0, while UHRADA
    // keeps the order's 500, which is 605 with VAT.
    firm.set("AKTDJCENU", true, {"FV"});
    EditedDocument invoice = newDocument("FV", order);
    ItemTarget target(invoice);
    PLNUCDOKL(target, order);
    EXPECT_EQ(itemsOf(invoice), (QStringList{"UHRADA 1 605.00", "W1 1 0.00"}));
}

// Two deliveries of one order line on one note are two invoice items of that line.
TEST_F(FillingInvoices, EachDeliveryRowOfANoteIsAnItem) {
    // Two receipts at different costs make two stock layers. The 8 pieces take 5 from the first
    // and 3 from the second, so the note has two rows for the one line of the order.
    books.write("FP", {{"A1", 5, 100}});
    books.write("FP", {{"A1", 5, 120}});
    const DocumentNumber order = books.write("OP", {{"A1", 8, 200}});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    EditedDocument invoice = newDocument("FV", note);
    ItemTarget target(invoice);
    PLNUCDOKL(target, note);
    // The selling price is the same for both rows, 5 × 242 = 1210 and 3 × 242 = 726; merging them
    // would lose the link to each delivery.
    EXPECT_EQ(itemsOf(invoice), (QStringList{"A1 5 1210.00", "A1 3 726.00"}));
    for (const Record& row : invoice.items().clone().all())
        EXPECT_EQ(row[skuchb::cislopz], books.lines(order)[0][skpzhb::cislopz]);
}

TEST_F(FillingInvoices, TheFunctionOfURCIFADJCPricesAnItemAndItsAmountsFollow) {
    // The routine gives 0 for an empty key, so the price of 150 also shows that it was called with
    // a key.
    registry().routine("CENAFAKT",
                       [](const QString& key) { return key.isEmpty() ? Decimal(0) : Decimal(150); });
    firm.set("URCIFADJC", "CENAFAKT", {"FV"});
    // OBJCENA is on to set the two rules against each other: the order's amount would be 4 × 242 =
    // 968, but the new price gives 4 × 181.50 = 726.
    firm.set("OBJCENA", true, {"FV"});
    books.changeUnit("FV", {{syjedn::bezdod, true}, {syjedn::povol, 0}});
    const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
    makeCurrent(books.unit("FV"));
    EditedDocument invoice = newDocument("FV", order);
    ItemTarget target(invoice);
    PLNUCDOKL(target, order);
    EXPECT_EQ(itemsOf(invoice), QStringList{"A1 4 726.00"})
        << "a changed price does not take the order's amount";
}

TEST_F(FillingInvoices, ACreditNoteTakesBackWhatIsNotCreditedAtItsShareOfTheAmounts) {
    books.write("FP", {{"A1", 20, 100}});
    const DocumentNumber sale = books.write("FV", {{"A1", 10, 100}});
    books.deliver(sale);
    books.credit(sale, {{0, 3}});
    const DocumentNumber cancelled = books.credit(sale, {{0, 2}});
    // The cancelled credit must drop out of the count: 10 sold less 3 credited leaves 7, whereas
    // counting the other 2 would leave 5.
    books.cancel(cancelled);

    EditedDocument credit = newDocument("FV", sale, true);
    ItemTarget target(credit);
    PLNUCDOBR(target, sale);
    // A credit carries its quantity as a positive number and its amount as a negative one, 7 × 121
    // = 847.
    ASSERT_EQ(itemsOf(credit), QStringList{"A1 7 -847.00"}) << "the cancelled credit of 2 takes nothing back";
    credit.items().top();
    // Each credited item points to the invoice item that it takes back, and its side is the
    // receiving one.
    EXPECT_EQ(credit.items()[skuchb::oprcislo], books.lines(sale)[0][skuchb::cislouc]);
    EXPECT_TRUE(credit.items()[skuchb::skstr]);
    ASSERT_TRUE(credit.saveItems().ok());

    // The saved credit brings the total to 3 + 7 = 10, the whole sale, so a further credit note
    // stays empty.
    EditedDocument nothing = newDocument("FV", sale);
    ItemTarget nothingTarget(nothing);
    PLNUCDOBR(nothingTarget, sale);
    EXPECT_TRUE(itemsOf(nothing).isEmpty());
}

// DOBRLOK sends the goods back to its location, but their cost is what the invoice item's delivery cost where
// it went out; a copy keeps the item's side and amounts and points to nothing.
TEST_F(FillingInvoices, ACreditGoesBackToItsLocationAtTheCostOfTheDeliveryAndACopyStaysAsItWas) {
    books.write("FP", {{"A1", 10, 50}});
    const DocumentNumber sale = books.write("FV", {{"A1", 2, 100}});
    const Record sold = books.lines(sale)[0];
    firm.set("DOBRLOK", "02", {"FV"});
    EditedDocument credit = newDocument("FV", sale);
    ItemTarget target(credit);
    PLNUCDOBR(target, sale);
    credit.items().top();
    EXPECT_EQ(credit.items()[skuchb::lokace], "02");
    // The cost has to be looked up where the goods went out; looked up at the new location it
    // would find no stock to take it from.
    EXPECT_EQ(credit.items()[skuchb::skcena], 100) << "2 × 50 at 01, where 02 has no stock";

    EditedDocument copy = newDocument("FV", sale);
    ItemTarget copyTarget(copy);
    // While this scope lasts the variable _toto_neni_dobropis exists, and PLNDOBRPOL copies the
    // item instead of reversing it: side and amount stay as sold, and oprcislo stays empty.
    const Scope lent{{"_toto_neni_dobropis", 0}};
    PLNDOBRPOL(copyTarget, sold, 2, CreditMode::FromInvoice);
    copy.items().top();
    EXPECT_EQ(copy.items()[skuchb::skstr], sold[skuchb::skstr]);
    EXPECT_EQ(copy.items()[skuchb::dcena], sold[skuchb::dcena]);
    EXPECT_TRUE(copy.items()[skuchb::oprcislo].isEmpty());
}

TEST_F(FillingInvoices, AClosedLocationIsNotCredited) {
    const DocumentNumber sale = books.write("FV", {{"A1", 1, 100}, {"A2", 1, 100, "02"}});
    // The location is closed after the sale, so it is the crediting that meets it closed. The A2
    // item from 02 is left out and A1 from the open location is still credited.
    Cursor location = books.unit("SK").open(skjelo::table, "lokace");
    location.seek("02");
    location.update({{skjelo::uzzamek, "I"}});
    EditedDocument credit = newDocument("FV", sale);
    ItemTarget target(credit);
    PLNUCDOBR(target, sale);
    EXPECT_EQ(itemsOf(credit), QStringList{"A1 1 -121.00"});
}

} // namespace
} // namespace tavelorn
