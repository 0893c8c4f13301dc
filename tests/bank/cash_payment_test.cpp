/*
 * Pays an issued and a received invoice in the cash window, choosing each in the document picker,
 * and then compares the postings, the open rests and the desk's balance. Both payments stand in
 * one test because the closing figures are their sum: 1 210 taken in and 1 000 paid out leave 210.
 */
#include "bank/cash/cash_payment.h"
#include "cash_desk.h"
#include "documents/framework/document_windows.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

/// Invoices paid at the cash desk, each in the desk's window as a cashier does it.
using CashPayment = CashDesk;

TEST_F(CashPayment, AReceiptPaysAnIssuedInvoiceAndAnExpensePaysPartOfAReceivedOne) {
    const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}});     // 1 210.00 with VAT
    const DocumentNumber purchase = books.write("FP", {{"W", 2, 1000}}); // 2 420.00 with VAT
    // The picker is searched by the document's number alone, without its module and unit, so the
    // number is read from the stored header and written without decimals.
    const auto number = [&](const DocumentNumber& invoice) {
        return books.header(invoice)[sypohb::cislodokl].toString(0);
    };

    newDocument("Příjem peněz");
    EXPECT_EQ(user.title(), "Příjmový doklad : PO01");
    user.click("sdokl");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    user.pick("modul", "FV");
    EXPECT_EQ(user.column("cislodokl", "Částka"), QStringList{"1 210,00"}) << "an amount with its decimals";
    user.type("cislodokl", number(sale)).click("Vyber");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    EXPECT_EQ(user.text("odoklad"), sale.text());
    EXPECT_EQ(user.text("devcastka"), "1 210,00") << "the open rest of the invoice";
    EXPECT_EQ(user.text("popis"), QString("Úhrada dokladu ") + sale.text());
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber receipt = lastDocument();
    EXPECT_EQ(books.postings(receipt),
              (QStringList{"A Dr 211 1210.00", "Z Cr 311 1210.00 {" + sale.text() + "}"}));
    EXPECT_EQ(books.openRest(sale), 0_d);

    user.click("Výdej peněz");
    EXPECT_EQ(user.title(), "Výdejový doklad : PO01");
    user.click("sdokl").pick("modul", "FP").type("cislodokl", number(purchase)).click("Vyber");
    EXPECT_EQ(user.text("devcastka"), "2 420,00");
    // Overtyping the proposed 2 420 makes this a part payment: only 1 000 is posted against the
    // invoice, and 2 420 - 1 000 = 1 420 stays open.
    user.type("devcastka", "1000").click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber expense = lastDocument();
    EXPECT_EQ(books.postings(expense),
              (QStringList{"A Cr 211 1000.00", "Z Dr 321 1000.00 {" + purchase.text() + "}"}));
    EXPECT_EQ(books.openRest(purchase), 1420_d);
    EXPECT_EQ(books.header(purchase)[sypohb::devuhraz], 1000_d);
    EXPECT_EQ(books.balance("211"), 210_d);
    // The unit's record carries a balance of its own beside the ledger, so both are checked: a
    // save that posted to 211 but left the record alone would pass the line above and fail here.
    EXPECT_EQ(cashUnit()[syjedn::stav], 210_d);
    for (const DocumentNumber& cash : {receipt, expense})
        for (const Record& line : firm.unit("PO").open(uckohb::table, "doklad").startingWith(cash))
            EXPECT_EQ(line[uckohb::odkazd], Date(2026, 3, 2)) << "every line refers to the posting date";
}

} // namespace
} // namespace tavelorn
