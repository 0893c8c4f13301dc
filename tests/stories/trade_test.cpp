/*
 * Follows goods from purchase through order, delivery, invoice and payment, then takes steps back,
 * and checks after each what the requests, stock states, layers, headers and postings hold. The
 * steps share one set of books, so each expected figure includes what the earlier documents of its
 * test left behind. The shorter tests cover credit notes and a purchase invoice whose price
 * differs from its order.
 */
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Adds readers that bring several columns of a row into one string, so that a single expectation
// compares them together and a failure shows them side by side.
class Trade : public BooksTest {
protected:
    /// The values of some fields, as "15 0 3630".
    static std::string figures(const Record& row, std::initializer_list<Field<Decimal>> fields) {
        QStringList texts;
        for (Field<Decimal> field : fields)
            texts << row[field].toString();
        return texts.join(' ').toStdString();
    }

    /// The FIFO rows of a request: quantity, stock value and invoiced value.
    std::vector<std::string> piecesOf(const DocumentNumber& order) {
        std::vector<std::string> pieces;
        for (const Record& row : books.unit("SK").open(skrohb::table, "cislopz").startingWith(order))
            pieces.push_back(figures(row, {skrohb::mnoz, skrohb::skcena, skrohb::uccena}));
        return pieces;
    }

    // Sums odkazn over the invoice's "B" rows on account 343, the base from which the VAT was
    // reckoned: 1000 where the posted VAT is 210.
    Decimal vatBaseOf(const DocumentNumber& invoice) {
        return books.unit("UC")
            .open(uckohb::table, "doklad")
            .startingWith(invoice, "B", "343")
            .sum(uckohb::odkazn);
    }
};

TEST_F(Trade, FromPurchaseToPaymentAndBack) {
    using namespace skstlo;
    using skpzhb::dodano, skpzhb::mnoz, skpzhb::mnozuc, skpzhb::mnpovo;
    using sypohb::castka, sypohb::dalcastka, sypohb::devcastka, sypohb::mdcastka, sypohb::pouzit,
        sypohb::uhraz;

    // Two purchases, received at once
    const DocumentNumber fp1 = books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber dl1 = books.lastSave().deliveryNotes.at(0);
    EXPECT_EQ(figures(books.request(fp1), {mnoz, dodano, mnozuc, mnpovo, skpzhb::mnobje}), "10 10 10 0 0");
    EXPECT_THAT(books.layers("A1"), ElementsAre("10 / 1000.00"));
    expectPostings(fp1,
                   {"A Cr 321 1210.00 {}", "B Dr 131 1000.00", "B Dr 343 210.00", "C Dr 111 1000.00 {}",
                    "C Cr 131 1000.00"},
                   fp1);
    EXPECT_EQ(vatBaseOf(fp1), 1000_d);
    // Both sides count the pass through 131 as well: 1000 + 210 + 1000 = 2210 against 1210 + 1000.
    // The delivery note's own postings are not in it.
    EXPECT_EQ(figures(books.header(fp1), {mdcastka, dalcastka}), "2210 2210");
    expectPostings(dl1, {"C Dr 132 1000.00", "C Cr 111 1000.00 {}"}, fp1);

    books.on(Date(2026, 3, 3)).write("FP", {{.kod = "A1", .mnoz = 12, .net = 1600}});
    EXPECT_THAT(books.layers("A1"), ElementsAre("10 / 1000.00", "12 / 1600.00"));
    EXPECT_EQ(figures(books.state("A1"), {prijem, stav}), "22 22");
    // The unit has both purchases by now: 1210 + 1600 × 1.21 = 1210 + 1936 = 3146.
    EXPECT_EQ(figures(books.unit("FP").row(), {syjedn::vyd, syjedn::stav}), "3146 -3146");

    // An order is reserved, permitted and delivered
    const DocumentNumber op1 = books.write("OP", {{"A1", 15, 200}});
    // The 15 pieces stand in just one of objvyd, rezvyd and povvyd at a time; reserving and
    // permitting shift them along, while stav stays 22 until the delivery.
    EXPECT_EQ(figures(books.state("A1"), {objvyd, rezvyd, povvyd}), "15 0 0");
    EXPECT_EQ(figures(books.header(op1), {devcastka, castka, sypohb::dph}), "3630 3630 630");
    expectPostings(op1, {});
    books.reserve(op1);
    EXPECT_EQ(figures(books.state("A1"), {objvyd, rezvyd, povvyd, stav}), "0 15 0 22");
    books.permit(op1);
    EXPECT_EQ(figures(books.state("A1"), {objvyd, rezvyd, povvyd}), "0 0 15");

    const DocumentNumber dl3 = books.deliver(op1);
    // The second purchase took the serial between the two notes.
    EXPECT_EQ(dl3.serial(), dl1.serial() + 2);
    // FIFO empties the first layer, 10 for 1000, and takes 5 of the 12 bought for 1600, which is
    // 666.67; the 7 left keep the remainder, 933.33. The third figure stays 0 until the invoice.
    EXPECT_THAT(piecesOf(op1), ElementsAre("10 1000 0", "5 666.67 0"));
    EXPECT_THAT(books.layers("A1"), ElementsAre("7 / 933.33"));
    EXPECT_EQ(figures(books.request(op1), {dodano, mnpovo}), "15 0");
    EXPECT_EQ(figures(books.state("A1"), {povvyd, vydej, stav}), "0 15 7");
    expectPostings(dl3, {"C Cr 132 1666.67", "C Dr 139 1666.67 {}"}, op1);

    // It is invoiced and partly paid
    const DocumentNumber fv1 = books.invoice(op1);
    const QString header = "A Dr 311 3630.00 {" + fv1.text() + "}";
    // Invoicing fills the third figure with the stock value, not the sale price, and the same
    // 1666.67 goes from 139 to 504. The header totals thus become 3630 + 1666.67 = 5296.67.
    EXPECT_THAT(piecesOf(op1), ElementsAre("10 1000 1000", "5 666.67 666.67"));
    expectPostings(
        fv1, {header, "B Cr 604 3000.00", "B Cr 343 630.00", "C Cr 139 1666.67 {}", "C Dr 504 1666.67"}, op1);
    EXPECT_EQ(vatBaseOf(fv1), 3000_d);
    EXPECT_EQ(figures(books.header(fv1), {mdcastka, dalcastka}), "5296.67 5296.67");
    EXPECT_EQ(figures(books.request(op1), {mnozuc, skpzhb::ucena, skpzhb::ucenadph}), "15 3630 630");
    // What is still to be invoiced falls to 0, while castka keeps the order's full 3630.
    EXPECT_EQ(figures(books.header(op1), {devcastka, sypohb::dph, castka, uhraz, pouzit}), "0 0 3630 0 0");
    EXPECT_EQ(books.balance("132"), 933.33_d);
    // These accounts carry a value only between a delivery note and its invoice, so they are empty
    // once both exist.
    for (const char* account : {"111", "131", "139"})
        EXPECT_EQ(books.balance(account), 0_d) << account;

    const DocumentNumber receipt = books.pay(fv1, {.amount = 2000, .module = "PO"});
    expectPostings(receipt, {"A Dr 211 2000.00", "Z Cr 311 2000.00 {}"}, fv1);
    EXPECT_EQ(figures(books.header(fv1), {uhraz, sypohb::devuhraz, pouzit}), "2000 2000 0");
    EXPECT_EQ(books.openRest(fv1), 1630_d);
    EXPECT_EQ(figures(books.unit("PO").row(), {syjedn::prij, syjedn::stav}), "2000 2000");

    // A receipt that was drawn on stays; the issue can be taken back
    user.expect("Nepodařilo se zrušit 01 A1");
    // The order's delivery used up all ten pieces of this receipt, so it is refused and its
    // postings stay.
    EXPECT_FALSE(books.cancel(dl1));
    EXPECT_THAT(books.layers("A1"), ElementsAre("7 / 933.33"));
    expectPostings(dl1, {"C Dr 132 1000.00", "C Cr 111 1000.00 {}"}, fp1);

    // Cancelling the issue restores both layers and the permission for 15, but the request stays
    // invoiced. The invoice loses its two cost postings, so its totals drop from 5296.67 to 3630,
    // and the payment of 2000 is untouched.
    EXPECT_TRUE(books.cancel(dl3));
    EXPECT_THAT(books.layers("A1"), ElementsAre("10 / 1000.00", "12 / 1600.00"));
    EXPECT_EQ(figures(books.state("A1"), {vydej, stav, povvyd}), "0 22 15");
    EXPECT_EQ(figures(books.request(op1), {dodano, mnpovo, mnozuc}), "0 15 15");
    EXPECT_THAT(piecesOf(op1), ElementsAre("10 0 0", "5 0 0")); // all 15 wait
    expectPostings(dl3, {});
    expectPostings(fv1, {header, "B Cr 604 3000.00", "B Cr 343 630.00"});
    EXPECT_EQ(figures(books.header(fv1), {mdcastka, dalcastka, uhraz}), "3630 3630 2000");
    EXPECT_EQ(books.balance("132"), 2600_d);
}

TEST_F(Trade, CreditedGoodsComeBackAtTheValueAtWhichTheyLeft) {
    books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
    books.write("FP", {{"A1", 1, 100}, {.kod = "A1", .mnoz = 2, .net = 300}});
    const DocumentNumber sale = books.write("FV", {{"A1", 3, 200}});

    // The three pieces left for 100 + 300 = 400, so one comes back at the average, 133.33, and not
    // at the 100 of the oldest layer.
    const DocumentNumber first = books.credit(sale, {{0, 1}});
    expectPostings(first,
                   {"A Dr 311 -242.00 {}", "B Cr 604 -200.00", "B Cr 343 -42.00", "C Dr 111 133.33 {}",
                    "C Cr 504 133.33"},
                   first);
    // Without lines it credits what is left, two pieces at 266.67, so the rounding evens out:
    // 133.33 + 266.67 = 400, and the accounts close at 0.
    books.credit(sale);
    EXPECT_THAT(books.layers("A1"), ElementsAre("1 / 133.33", "2 / 266.67"));
    for (const char* account : {"311", "604", "504", "111", "139"})
        EXPECT_EQ(books.balance(account), 0_d) << account;
}

TEST_F(Trade, GoodsReceivedOnAnOrderTakeThePriceOfTheirInvoice) {
    const DocumentNumber order = books.write("OV", {{"A1", 10, 100}});
    books.deliver(order, {{0, 6}});
    // Six pieces were received at the order's price of 100, and 111 stays in credit until the
    // invoice arrives.
    EXPECT_EQ(books.balance("111"), -600_d);

    books.invoice(order, {{.line = 0, .mnoz = 10, .price = 110}}); // which receives the other four
    // The six already in stock are revalued from 600 to 660 and the other four come in at 440.
    // Together they make the invoiced 1100, which is why 111 closes at 0.
    EXPECT_THAT(books.layers("A1"), ElementsAre("6 / 660.00", "4 / 440.00"));
    EXPECT_EQ(books.balance("111"), 0_d);
}

} // namespace
} // namespace tavelorn
