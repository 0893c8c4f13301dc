/*
 * Checks how money paid on an order is moved to the invoice made from it. The tests write an
 * order, pay it, invoice it and run the transfer, then compare the transfer documents, the amount
 * used on the order and what stays open on the invoice. The amount moved is the smaller of what is
 * free on the order and what the invoice still lacks.
 */
#include "documents/posting/payment_transfer.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class TakeOverPaymentTransfer : public BooksTest {
protected:
    void transfer(const DocumentNumber& from, const DocumentNumber& to) {
        PrevodUhrad(firm.database(), "UP", "01", from, to);
    }
    /// The payment transfers of unit UP01.
    std::vector<Record> transfers() {
        return openHeaders(books.unit("UP")).startingWith(Prefix{"UP01"}).records();
    }
};

TEST_F(TakeOverPaymentTransfer, TheAdvanceOnAnOrderPaysItsInvoiceAsFarAsEitherGoes) {
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}});
    books.pay(order, {.amount = 500});
    // Ten pieces at 100 come to 1210 with tax, so the 500 paid leaves 710 open.
    const DocumentNumber invoice = books.invoice(order);
    transfer(order, invoice);
    ASSERT_EQ(transfers().size(), 1u);
    EXPECT_EQ(transfers()[0][sypohb::devcastka], 500_d);
    EXPECT_EQ(transfers()[0][sypohb::odoklad], order);
    EXPECT_EQ(books.header(order)[sypohb::devpouzit], 500_d);
    EXPECT_EQ(books.openRest(invoice), 710_d);
    expectPostings(transfers()[0][sypohb::doklad],
                   {"E Cr 311 500.00 {" + invoice.text() + "}", "E Dr 324 500.00 {" + order.text() + "}"});

    // All 500 is used by now, so a repeated run must not add a second document.
    transfer(order, invoice);
    EXPECT_EQ(transfers().size(), 1u) << "nothing is free on the order any more";

    const DocumentNumber small = books.write("OP", {{"A1", 1, 100}});
    books.pay(small, {.amount = 500});
    const DocumentNumber smallInvoice = books.invoice(small);
    transfer(small, smallInvoice);
    // The invoice is for 121 and the payment for 500, so the invoice sets the limit this time.
    EXPECT_EQ(transfers().back()[sypohb::devcastka], 121_d) << "no more than the invoice can take";
    EXPECT_EQ(books.openRest(smallInvoice), 0_d);
}

TEST_F(TakeOverPaymentTransfer, NothingPaidOrTheRightToBlockItWritesNothing) {
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    const DocumentNumber invoice = books.invoice(order);
    transfer(order, invoice);
    EXPECT_TRUE(transfers().empty());

    // With 50 paid there is something to move, so the setting alone accounts for the empty result
    // that follows.
    books.pay(order, {.amount = 50});
    firm.set("BLOKUPUV", true, {.module = "FV"});
    transfer(order, invoice);
    EXPECT_TRUE(transfers().empty());
}

} // namespace
} // namespace tavelorn
