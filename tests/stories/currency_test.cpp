/*
 * Pays documents in euros at rates other than their own and checks the postings that result. The
 * money account moves at the payment's rate, the receivable or payable is settled at the
 * document's rate, and the gap goes to 563 as a loss or 663 as a gain. The fixture keeps VAT out,
 * so the expected amounts are plain products of euros and rate. Payments are then edited,
 * cancelled, split and turned, and the settled account must still end where the document left it.
 */
#include "documents/posting/document_postings.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"
#include "handles/ucmeny.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class ForeignCurrency : public BooksTest {
protected:
    // N0 is set for both purchase and sale, since the tests use W on either side and any tax would
    // spoil the round 250.
    ForeignCurrency() { books.addWork("W", {{skcisl::dphnak, "N0"}, {skcisl::dphprod, "N0"}}); }

    /// For that many euros at 25, without VAT.
    DocumentNumber inEuros(const QString& module, Decimal amount) {
        return books.write(module, {{"W", 1, amount}}, {.currency = "EUR", .rate = 25});
    }
};

TEST_F(ForeignCurrency, InvoicesAreSettledAtTheirOwnRate) {
    const DocumentNumber bought = inEuros("FP", 10);
    // 4 × 26 = 104 leaves the bank while 4 × 25 = 100 of the debt is settled, a loss of 4. The
    // next payment names no amount and so takes the remaining 6 euros.
    expectPostings(books.pay(bought, {.amount = 4, .rate = 26}),
                   {"A Cr 221 104.00", "Z Dr 321 100.00 {}", "D Dr 563 4.00"}, bought);
    expectPostings(books.pay(bought, {.rate = 24}),
                   {"A Cr 221 144.00", "Z Dr 321 150.00 {}", "D Cr 663 6.00"}, bought);

    const DocumentNumber sold = inEuros("FV", 10);
    expectPostings(books.pay(sold, {.rate = 24}), {"A Dr 221 240.00", "Z Cr 311 250.00 {}", "D Dr 563 10.00"},
                   sold);
    EXPECT_EQ(books.balance("321"), 0_d);
    EXPECT_EQ(books.balance("311"), 0_d);
}

TEST_F(ForeignCurrency, TheLastPaymentTakesWhatRoundingHasLeft) {
    // 3 × 25.333 = 75.999 is booked as 76.00, but each payment brings only 25.33. The last one has
    // to settle 25.34, and the odd 0.01 ends on 563.
    const DocumentNumber sold = books.write("FV", {{"W", 1, 3}}, {.currency = "EUR", .rate = 25.333_d});
    for (int payment = 0; payment < 3; ++payment)
        books.pay(sold, {.amount = 1, .rate = 25.333_d});
    EXPECT_EQ(books.balance("311"), 0_d);
    EXPECT_EQ(books.balance("563"), 0.01_d);
}

TEST_F(ForeignCurrency, ARefundedCreditNoteEndsAtZeroOnEitherSide) {
    // The same refund of 250 is posted turned, with positive amounts on the opposite sides, and
    // unturned, with negative amounts on the usual ones. Either way the loss is 10 and the paid
    // sum is -250.
    const DocumentNumber paidOut = books.credit(inEuros("FV", 10));
    expectPostings(books.pay(paidOut, {.rate = 26, .turned = true}),
                   {"A Cr 221 260.00", "Z Dr 311 250.00 {}", "D Dr 563 10.00"}, paidOut);
    const DocumentNumber negative = books.credit(inEuros("FV", 10));
    expectPostings(books.pay(negative, {.rate = 26}),
                   {"A Dr 221 -260.00", "Z Cr 311 -250.00 {}", "D Dr 563 10.00"}, negative);
    for (const DocumentNumber& credit : {paidOut, negative})
        EXPECT_EQ(books.header(credit)[sypohb::uhraz], -250_d);
}

TEST_F(ForeignCurrency, TheDifferenceFollowsItsPayment) {
    const DocumentNumber bought = inEuros("FP", 10);
    const DocumentNumber payment = books.pay(bought, {.rate = 26});
    books.editPayment(payment, 10, 23);
    expectPostings(payment, {"A Cr 221 230.00", "Z Dr 321 250.00 {}", "D Cr 663 20.00"}, bought);
    // At the document's own rate the difference line has to disappear, not stay with a zero.
    books.editPayment(payment, 10, 25);
    expectPostings(payment, {"A Cr 221 250.00", "Z Dr 321 250.00 {}"}, bought);

    // With KZCCA on, a gain goes to the account in CCAKZMD as a negative debit: 250 - 240 gives
    // -10 on 548 instead of a credit on 663.
    firm.set("KZCCA", true, {"FP"});
    firm.set("CCAKZMD", "548", {"FP"});
    books.editPayment(payment, 10, 24);
    expectPostings(payment, {"A Cr 221 240.00", "Z Dr 321 250.00 {}", "D Dr 548 -10.00"}, bought);
    books.cancelPayment(payment);
    EXPECT_EQ(books.openRest(bought), 10_d);
}

TEST_F(ForeignCurrency, AnAdvanceIsDrawnAtItsAverageRate) {
    const DocumentNumber order = inEuros("OP", 100);
    expectPostings(books.pay(order, {.amount = 10, .rate = 24}), {"A Dr 221 240.00", "Z Cr 324 240.00 {}"},
                   order);
    // 240 + 260 = 500 for 20 euros makes an average of 25, so returning 4 draws 100. The last 16
    // draw the remaining 400, whatever their own rate.
    books.pay(order, {.amount = 10, .rate = 26});
    expectPostings(books.pay(order, {.amount = -4, .rate = 27, .turned = true}),
                   {"A Cr 221 108.00", "Z Dr 324 100.00 {}", "D Dr 563 8.00"}, order);
    books.pay(order, {.amount = -16, .rate = 20, .turned = true});
    EXPECT_EQ(books.balance("324"), 0_d);
}

TEST_F(ForeignCurrency, AnItemThatPaysAnInvoiceKeepsItsDifferenceThroughEdits) {
    Cursor groups = books.unit("UC").open(uckodz::table, "kodz");
    ASSERT_TRUE(groups.seek("SLUZBY"));
    groups.update({{uckodz::uhrada, true}});
    const DocumentNumber sold = inEuros("FV", 10);
    const DocumentNumber till =
        books.write("PP", {{.kod = "W", .mnoz = 1, .price = 4, .fields = {{skuchb::saldo, sold}}}},
                    {.currency = "EUR", .rate = 26});
    const auto expectPaid = [&](Decimal paid, Decimal gain) {
        EXPECT_EQ(books.header(sold)[sypohb::uhraz], paid);
        // A gain is a credit, which the balance shows as negative.
        EXPECT_EQ(books.balance("663"), -gain);
        EXPECT_EQ(books.header(till)[sypohb::nevyrov], 0_d);
    };
    expectPaid(100, 4);
    // This edit changes no figure, so the paid sum and the gain must not be counted twice.
    books.edit(till, 0, 1);
    expectPaid(100, 4);
    books.add(till, {{.kod = "W", .mnoz = 1, .price = 6, .fields = {{skuchb::saldo, sold}}}});
    expectPaid(250, 10);
    books.cancel(till, 0);
    expectPaid(150, 6);
    books.cancel(till);
    expectPaid(0, 0);
}

TEST_F(ForeignCurrency, WithoutAnAccountForTheDifferenceThePaymentIsNotPosted) {
    Cursor currencies = books.unit("UC").open(ucmeny::table, "mena");
    ASSERT_TRUE(currencies.seek("EUR"));
    currencies.update({{ucmeny::ucetkzt, ""}});
    const DocumentNumber bought = inEuros("FP", 10);

    // The message has to be expected before the payment that raises it.
    user.expect("chybí účet pro kurzový rozdíl");
    expectPostings(books.pay(bought, {.rate = 26}), {"A Cr 221 260.00"});
    EXPECT_EQ(books.openRest(bought), 10_d);
    // The 221 line stands alone without a counterpart, so the books cannot balance at the end of
    // this test.
    endsBalanced = false;
}

} // namespace
} // namespace tavelorn
