/*
 * Checks the cash document that is opened from a document to be paid: what it copies from the
 * source, what it must leave out and what it proposes as the amount. The fixture opens it as a
 * caller in the program would, with the source and its side, and can rewrite the source's header
 * first to set up a special case. The tests then save the proposal, mostly untouched, and read the
 * stored header, the postings and the open rest of the source.
 */
#include "cash_desk.h"
#include "documents/framework/document_windows.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

/// A cash document that another part of the program makes for a paid document, as a saved invoice whose
/// payment type names the cash desk does: the paid document is its source, and its side the flag.
struct CashTakeOver : CashDesk {
    User& payAtTheDesk(const DocumentNumber& paid) {
        // The side is read before the window starts and captured by value, together with the
        // document's number. It is true for an issued invoice, which gives a receipt, and false
        // for a received one, which gives an expense.
        const bool side = books.header(paid)[sypohb::ucstr];
        return user.start([paid, side] { openNewDocument("PO", "01", {.receipt = side, .source = paid}); });
    }
    // Writes straight into the stored header, past the windows and the posting, so the ledger
    // stays as it was. A failed ASSERT here leaves only this method; the calling test runs on with
    // the failure recorded.
    void change(const DocumentNumber& document, const Changes& fields) {
        Cursor headers = books.unitOf(document).open(sypohb::table, "doklad");
        ASSERT_TRUE(headers.seek(document));
        headers.update(fields);
    }
};

TEST_F(CashTakeOver, TheDeskPaysInTheDirectionOfThePaidDocument) {
    const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}});
    const DocumentNumber purchase = books.write("FP", {{"W", 1, 500}});
    for (const auto& [paid, title, line] :
         {std::tuple{sale, "Příjmový doklad : PO01", "Z Cr 311 1210.00 {" + sale.text() + "}"},
          {purchase, "Výdejový doklad : PO01", "Z Dr 321 605.00 {" + purchase.text() + "}"}}) {
        payAtTheDesk(paid);
        EXPECT_EQ(user.title(), title);
        EXPECT_EQ(user.text("odoklad"), paid.text());
        EXPECT_EQ(user.text("prkod"), "ALFA");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        EXPECT_THAT(books.postings(lastDocument()), testing::Contains(line));
        EXPECT_EQ(books.openRest(paid), 0_d);
    }
    // The sale brought in 1 210 and the purchase of 500, with VAT 605, took 605 out again, so 605
    // stays in the desk.
    EXPECT_EQ(cashUnit()[syjedn::stav], 605_d);
}

TEST_F(CashTakeOver, TheCopyIsNeitherTheExchangedDocumentNorASettlementNorAPurpose) {
    // An invoice that came through the exchange, bears a penalty and names a purpose, in a firm that posts
    // purposes of payments.
    firm.set("UCELUCET", true, {"PO"});
    const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}});
    // Three fields that a plain copy of the header would carry along. Each means something else on
    // a cash document, as penaliz does: there it marks an exchange settlement.
    change(
        sale,
        {{sypohb::exdoklad, DocumentNumber("FV0220260007")}, {sypohb::penaliz, true}, {sypohb::ucel, "518"}});
    payAtTheDesk(sale).click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber cash = lastDocument();
    const Record receipt = books.header(cash);
    EXPECT_TRUE(receipt[sypohb::exdoklad].isEmpty());
    EXPECT_FALSE(receipt[sypohb::penaliz]);
    // The amount shows that penaliz had no effect, and the postings below show the same for the
    // purpose: the credit goes to 311 and not to 518.
    EXPECT_EQ(receipt[sypohb::castka], 1210_d) << "not revalued as a settlement";
    EXPECT_EQ(books.postings(cash),
              (QStringList{"A Dr 211 1210.00", "Z Cr 311 1210.00 {" + sale.text() + "}"}));
    EXPECT_EQ(books.openRest(sale), 0_d);
}

TEST_F(CashTakeOver, APaidDocumentThatCannotBeFoundLeavesTheUnitsDefaults) {
    // The two numbers fail at different steps: the first names a unit of FV but no document in it,
    // the second a unit that is not there. Each has its own message, and in both cases the window
    // still opens, empty.
    for (const auto& [paid, message] : {std::pair{"FV0120269999", "Hledaný doklad nebo záznam neexistuje."},
                                        {"FV0920260001", "Tato jednotka modulu ve firmě není."}}) {
        user.start([paid] { openNewDocument("PO", "01", {.source = DocumentNumber(paid)}); });
        user.sees(message).click("OK");
        EXPECT_EQ(user.title(), "Příjmový doklad : PO01");
        EXPECT_EQ(user.text("odoklad"), "");
        EXPECT_EQ(user.text("devcastka"), "0,00");
        user.closeWindow().sees("").click("OK");
    }
}

TEST_F(CashTakeOver, AnOrderProposesWhatWasAskedForAndNotYetPaid) {
    const DocumentNumber order = books.write("OP", {{"W", 1, 2000}});
    change(order, {{sypohb::fdevcastka, 1000_d}}); // the advance asked for
    books.pay(order, {.amount = 400});
    payAtTheDesk(order);
    // The proposal is the advance less what was paid, 1 000 - 400 = 600. The order's own total, 2
    // 420 with VAT, plays no part in it.
    EXPECT_EQ(user.text("devcastka"), "600,00");
    user.closeWindow().sees("").click("OK");
}

TEST_F(CashTakeOver, AForeignInvoiceKeepsItsCurrencyAndRate) {
    books.addRate("EUR", Date(2026, 3, 2), 25);
    // The invoice's rate differs from the day's 25 so that the two can be told apart in the
    // results.
    const DocumentNumber sale = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 24.5_d});
    payAtTheDesk(sale);
    EXPECT_EQ(user.text("mena"), "EUR");
    EXPECT_EQ(user.text("kurzmn"), "24,500");
    EXPECT_EQ(user.text("devcastka"), "121,00");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    // 121 × 24.5 = 2 964.50; at the day's rate it would have been 3 025.
    EXPECT_EQ(books.header(lastDocument())[sypohb::castka], 2964.50_d);
    EXPECT_EQ(books.openRest(sale), 0_d);
}

TEST_F(CashTakeOver, ChosenInAnotherCurrencyTheHomeRestIsProposedAndNothingIsPaid) {
    books.addRate("EUR", Date(2026, 3, 2), 25);
    const DocumentNumber sale = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
    // Here the cashier opens the document first and then picks the invoice, so the document keeps
    // the desk's crowns, unlike the one opened from its source above. The rest is converted: 121 ×
    // 25 = 3 025.
    newDocument("Příjem peněz").click("sdokl");
    user.pick("modul", "FV")
        .type("cislodokl", books.header(sale)[sypohb::cislodokl].toString(0))
        .click("Vyber");
    EXPECT_EQ(user.text("devcastka"), "3 025,00") << "the rest in crowns";
    user.click("Uložit").sees("není vyrovnané").click("Zrušit").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(books.postings(lastDocument()), QStringList{"A Dr 211 3025.00"}) << "the currencies differ";
    EXPECT_EQ(books.openRest(sale), 121_d);
    // Without a line against the invoice the receipt has only its debit of 211, so the credit is
    // posted by hand.
    postByHand(lastDocument(), "395", false, 3025);
}

} // namespace
} // namespace tavelorn
