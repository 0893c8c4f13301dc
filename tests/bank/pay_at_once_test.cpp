// A payment order written at once for what is still to be paid on a document, as configuration names it.

#include "bank/module.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class PayAtOnce : public BooksTest {
protected:
    PayAtOnce() { registerBank(registry()); }

    std::vector<Record> orders() {
        return openHeaders(books.unit("BP")).startingWith(Prefix{"BP01"}).records();
    }
};

TEST_F(PayAtOnce, APaymentOrderTakesTheRestOfAReceivedInvoiceWithItsSymbol) {
    const DocumentNumber invoice =
        books.write("FP", {{"A1", 10, 100}}, {.fields = {{sypohb::vsymbol, QString("2024015")}}});
    books.pay(invoice, {.amount = 210});
    makeCurrent(books.unitOf(invoice));
    // The order's window saves it at once, as its save button does; no statement has told the bank's balance.
    user.expect("zůstatek na účtu banky").expect("Doklad byl uložen");
    EXPECT_TRUE(registry().call("UHRAD_PLATBU", {invoice.text(), QString("BP01")}).logical());

    ASSERT_EQ(orders().size(), 1u);
    const Record order = orders()[0];
    EXPECT_EQ(DocumentNumber(order[sypohb::odoklad]), invoice);
    EXPECT_EQ(order[sypohb::devcastka], 1000_d);
    EXPECT_EQ(order[sypohb::vsymbol], "2024015") << "the supplier must find his invoice";
    EXPECT_TRUE(DocumentNumber(order[sypohb::exdoklad]).isEmpty());
    EXPECT_EQ(books.openRest(invoice), 0_d);
    const DocumentNumber number = order[sypohb::doklad];
    expectPostings(number, {"A Cr 261100 1000.00 {" + number.text() + "}", "H Dr 321 1000.00 {}"}, invoice);

    // Nothing is left to pay, and a module of another kind pays nothing.
    registry().call("UHRAD_PLATBU", {invoice.text(), QString("BP01")});
    makeCurrent(books.unit("BA"));
    registry().call("UHRAD_PLATBU", {books.write("FP", {{"A1", 1, 100}}).text(), QString()});
    EXPECT_EQ(orders().size(), 1u);
}

} // namespace
} // namespace tavelorn
