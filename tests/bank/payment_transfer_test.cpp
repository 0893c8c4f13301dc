// A payment transfer moves what was paid on one document (an advance, an order, a credit note) onto another
// that is still to be paid, through the save that its window uses too, and the books follow it.

#include "bank/module.h"
#include "bank/payments/advance_document.h"
#include "bank/payments/transfer_register.h"
#include "bank/payments/transfer_saving.h"
#include "documents/framework/document_opening.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::HasSubstr;

class PaymentTransfer : public BooksTest {
protected:
    PaymentTransfer() { registerBank(registry()); }

    /// An advance of ALFA asking `amount`, with `paid` of it received through the bank.
    DocumentNumber advance(Decimal amount, Decimal paid, const QString& currency = "Kč", Decimal rate = 1,
                           const QString& module = "ZP") {
        EditedDocument asked(firm.unit(module));
        nactinova(asked);
        asked.header().set({{sypohb::prkod, QString("ALFA")},
                            {sypohb::prno, asked.unit().partnerUnit()},
                            {sypohb::fdevcastka, amount},
                            {sypohb::mena, currency},
                            {sypohb::kurzmn, rate}});
        EXPECT_TRUE(zadoklad01::advanceSaving().save(asked).saved());
        const DocumentNumber number = asked.number();
        if (!paid.isZero())
            books.pay(number, {.amount = paid, .rate = rate});
        return number;
    }

    EditedDocument transfer(const DocumentNumber& paying, const DocumentNumber& paid) {
        return newPaymentTransfer(firm.unit("UP"), paying, paid);
    }

    SaveOutcome save(EditedDocument& document) { return paymentTransferSaving().save(document); }

    std::vector<Record> transfers() {
        return openHeaders(firm.unit("UP")).startingWith(Prefix{"UP01"}).records();
    }
};

TEST_F(PaymentTransfer, AnAdvanceReceivedPaysAnInvoiceAndIsUsedByAsMuch) {
    const DocumentNumber paying = advance(1000, 1000);
    const DocumentNumber invoice = books.write("FV", {{"A1", 10, 100}});
    EXPECT_EQ(books.header(paying)[sypohb::devuhraz], 1000_d);

    EditedDocument proposed = transfer(paying, invoice);
    EXPECT_EQ(proposed.header()[sypohb::devcastka], 1000_d)
        << "all that the advance has, less than the invoice";
    EXPECT_EQ(proposed.header()[sypohb::castka], 1000_d);
    ASSERT_TRUE(save(proposed).saved());

    EXPECT_EQ(books.header(paying)[sypohb::devpouzit], 1000_d);
    EXPECT_EQ(books.openRest(invoice), 210_d);
    expectPostings(proposed.number(), {"E Cr 311 1000.00 {" + invoice.text() + "}",
                                       "E Dr 324100 1000.00 {" + paying.text() + "}"});

    // What is left on the invoice is all that a second advance gives it.
    const DocumentNumber second = advance(500, 500);
    EditedDocument rest = transfer(second, invoice);
    EXPECT_EQ(rest.header()[sypohb::devcastka], 210_d);
    ASSERT_TRUE(save(rest).saved());
    EXPECT_EQ(books.openRest(invoice), 0_d);
    EXPECT_EQ(books.header(second)[sypohb::devpouzit], 210_d);
}

/// Two transfers of one advance, both proposed and checked before either is written, as on two workstations:
/// the second finds the advance used when it writes, and writes nothing; saved again, its check refuses it.
TEST_F(PaymentTransfer, AnAdvanceUsedMeanwhileRefusesTheSecondTransfer) {
    const DocumentNumber paying = advance(1000, 1000);
    const DocumentNumber first = books.write("FV", {{"A1", 10, 100}});
    const DocumentNumber second = books.write("FV", {{"A2", 10, 100}});
    EditedDocument one = transfer(paying, first);
    EditedDocument other = transfer(paying, second);
    const DocumentSaving saving = paymentTransferSaving();
    EXPECT_EQ(saving.check(other), 0) << "the advance is still free";
    ASSERT_TRUE(save(one).saved());

    user.expect("lze převést nejvýše", Answer::Ok);
    EXPECT_EQ(saving.write(other).state, SaveOutcome::HeaderFailed);
    EXPECT_THAT(user.messages().back().text.toStdString(), HasSubstr("nejvýše 0,00"));
    user.expect("lze převést nejvýše", Answer::Ok);
    EXPECT_FALSE(save(other).saved());
    EXPECT_EQ(transfers().size(), 1u);
    EXPECT_EQ(books.header(paying)[sypohb::devpouzit], 1000_d);
    EXPECT_EQ(books.openRest(second), 1210_d);

    // Less than is left passes.
    books.pay(paying, {.amount = 300});
    EditedDocument part = transfer(paying, second);
    EXPECT_EQ(part.header()[sypohb::devcastka], 300_d);
    EXPECT_TRUE(save(part).saved());
}

/// An advance in euros pays an invoice in crowns: the smaller home amount is carried, and the euros drawn
/// follow from the advance's own ratio of its payment.
TEST_F(PaymentTransfer, BetweenCurrenciesTheHomeAmountsDecide) {
    books.addRate("EUR", Date(2026, 1, 1), 25);
    const DocumentNumber paying = advance(100, 100, "EUR", 25);
    EXPECT_EQ(books.header(paying)[sypohb::uhraz], 2500_d);
    const DocumentNumber invoice = books.write("FV", {{"A1", 10, 100}});
    EditedDocument proposed = transfer(paying, invoice);
    EXPECT_EQ(proposed.header()[sypohb::castka], 1210_d);
    EXPECT_EQ(proposed.header()[sypohb::devcastka], 48.40_d) << "1210 × 100 / 2500";
    EXPECT_EQ(proposed.header()[sypohb::devuhraz], 1210_d);
    ASSERT_TRUE(save(proposed).saved());
    EXPECT_EQ(books.openRest(invoice), 0_d);
    EXPECT_EQ(books.header(paying)[sypohb::devpouzit], 48.40_d);
}

/// A cancelled transfer keeps its place with no amount, and both documents are as they were before it; a
/// second cancel only counts the change.
TEST_F(PaymentTransfer, ACancelGivesTheAdvanceBackAndTakesThePaymentFromTheInvoice) {
    const DocumentNumber paying = advance(1000, 1000);
    const DocumentNumber invoice = books.write("FV", {{"A1", 10, 100}});
    EditedDocument proposed = transfer(paying, invoice);
    ASSERT_TRUE(save(proposed).saved());
    cancelPaymentTransfer(firm.unit("UP"), proposed.number());
    EXPECT_EQ(books.header(paying)[sypohb::devpouzit], 0_d);
    EXPECT_EQ(books.openRest(invoice), 1210_d);
    EXPECT_TRUE(books.postings(proposed.number()).isEmpty());
    const Record cancelled = books.header(proposed.number());
    EXPECT_EQ(cancelled[sypohb::devcastka], 0_d);
    EXPECT_EQ(cancelled[sypohb::popis], "Převod úhrady zrušen");
    cancelPaymentTransfer(firm.unit("UP"), proposed.number());
    EXPECT_EQ(books.header(proposed.number())[sypohb::pocopra], cancelled[sypohb::pocopra] + 1);
}

/// The same for what the firm pays: an advance paid to a supplier settles his invoice.
TEST_F(PaymentTransfer, AnAdvancePaidToASupplierSettlesHisInvoice) {
    const DocumentNumber paying = advance(500, 500, "Kč", 1, "ZV");
    const DocumentNumber invoice = books.write("FP", {{"A1", 10, 100}});
    EditedDocument proposed = newPaymentTransfer(firm.unit("UV"), paying, invoice);
    EXPECT_EQ(proposed.header()[sypohb::devcastka], 500_d);
    ASSERT_TRUE(save(proposed).saved());
    expectPostings(proposed.number(), {"E Cr 314100 500.00 {" + paying.text() + "}",
                                       "E Dr 321 500.00 {" + invoice.text() + "}"});
    EXPECT_EQ(books.openRest(invoice), 710_d);
    EXPECT_EQ(books.header(paying)[sypohb::devpouzit], 500_d);
}

TEST_F(PaymentTransfer, WithoutBothDocumentsNothingIsWritten) {
    const DocumentNumber paying = advance(1000, 1000);
    EditedDocument alone = transfer(paying, {});
    user.expect("který se převodem hradí", Answer::Ok);
    EXPECT_FALSE(save(alone).saved());
    EditedDocument none = transfer({}, {});
    user.expect("z jehož úhrady se převádí", Answer::Ok);
    EXPECT_FALSE(save(none).saved());
    EXPECT_TRUE(transfers().empty());
}

/// A credit note gives back what its invoice was paid: the transfer is negative, and its paying line turns
/// to the other side.
TEST_F(PaymentTransfer, ACreditNotePaysAnotherInvoiceOfThePartner) {
    const DocumentNumber invoice = books.write("FV", {{"A1", 2, 100}});
    const DocumentNumber credit = books.credit(invoice);
    const DocumentNumber other = books.write("FV", {{"A2", 5, 100}});
    EditedDocument proposed = transfer(credit, other);
    EXPECT_EQ(proposed.header()[sypohb::devcastka], -242_d);
    EXPECT_EQ(proposed.header()[sypohb::devuhraz], 242_d);
    ASSERT_TRUE(save(proposed).saved());
    expectPostings(proposed.number(),
                   {"E Cr 311 -242.00 {" + credit.text() + "}", "E Cr 311 242.00 {" + other.text() + "}"});
    EXPECT_EQ(books.openRest(other), 363_d);
    EXPECT_EQ(books.openRest(credit), 0_d);
}

} // namespace
} // namespace tavelorn
