// The cash document as the cashier fills and edits it: a paid document chosen after the cashier typed, a
// stored document taken for editing, a stored settlement, and the reference box.

#include "cash_desk.h"
#include "documents/framework/document_windows.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

using CashDocument = CashDesk;

// What the cashier typed first stays: the partner BETA, the description and the 50.00 taken; only the paid
// document is added, and the 50.00 pay the invoice of 1,210.00 in part.
TEST_F(CashDocument, APaidDocumentChosenLeavesWhatTheCashierTyped) {
    books.addPartner("BETA");
    const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}});
    newDocument("Příjem peněz").type("prkod", "BETA").press("TAB");
    user.type("popis", "Hotovost za servis").type("devcastka", "50").press("TAB");
    user.click("sdokl").pick("modul", "FV").type("prkod", "");
    user.type("cislodokl", books.header(sale)[sypohb::cislodokl].toString(0)).click("Vyber");
    EXPECT_EQ(user.text("odoklad"), sale.text());
    EXPECT_EQ(user.text("prkod"), "BETA");
    EXPECT_EQ(user.text("popis"), "Hotovost za servis");
    EXPECT_EQ(user.text("devcastka"), "50,00");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(books.postings(lastDocument()),
              (QStringList{"A Dr 211 50.00", "Z Cr 311 50.00 {" + sale.text() + "}"}));
    EXPECT_EQ(books.openRest(sale), 1160_d);
}

// A desk in euros choosing an invoice in crowns has no rest to propose in either currency: the amount stays
// nought.
TEST_F(CashDocument, AEuroDeskChoosingAnInvoiceInCrownsProposesNothing) {
    books.changeUnit("PO", {{syjedn::mena, "EUR"}});
    books.addRate("EUR", Date(2026, 3, 2), 25);
    const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}});
    newDocument("Příjem peněz").click("sdokl").pick("modul", "FV");
    user.type("cislodokl", books.header(sale)[sypohb::cislodokl].toString(0)).click("Vyber");
    EXPECT_EQ(user.text("odoklad"), sale.text());
    EXPECT_EQ(user.text("prkod"), "ALFA");
    EXPECT_EQ(user.text("devcastka"), "0,00");
    user.closeWindow().sees("").click("OK").closeWindow();
}

// Taken for editing, an ordinary document's side may be changed without ZMENUCSTR, the paid document only
// typed under EDITODOKL, and never chosen again.
TEST_F(CashDocument, AStoredDocumentTakenForEditingOpensItsSideButNotItsChooser) {
    const DocumentNumber cash = books.pay(books.write("FV", {{"W", 1, 100}}), {.module = "PO"});
    firm.set("ZMENUCSTR", false, {"PO"});
    for (const bool retyped : {false, true}) {
        firm.set("EDITODOKL", retyped, {"PO"});
        user.start([cash] { openDocument(cash); }).click("Opravit");
        EXPECT_TRUE(user.isEnabled("ucstr"));
        EXPECT_FALSE(user.isVisible("sdokl"));
        EXPECT_TRUE(user.isVisible("Cisel"));
        EXPECT_EQ(user.isEnabled("odoklad") && !user.isReadOnly("odoklad"), retyped) << retyped;
        user.closeWindow();
        if (user.isAsked(""))
            user.click("OK");
    }
}

TEST_F(CashDocument, TheReferenceTakesTwentyCharacters) {
    firm.set("ZOBRDOKLNO", true, {"PO"});
    newDocument("Příjem peněz");
    expectBoxesTakeTheirWidths(user, {{"doklno", 20, QString(20, u'r')}});
    user.closeWindow().sees("").click("OK").closeWindow();
}

/// A desk in euros that took EUR 1,210.00 at 25 for an invoice and settled their rise to 25.5 the next day.
struct StoredSettlement : CashDesk {
    StoredSettlement() {
        books.changeUnit("PO", {{syjedn::mena, "EUR"}});
        books.addRate("EUR", Date(2026, 3, 2), 25);
        const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}}, {.currency = "EUR", .rate = 25});
        books.pay(sale, {.rate = 25, .module = "PO"});
        books.on(Date(2026, 3, 3)).addRate("EUR", Date(2026, 3, 3), 25.5_d);
        newDocument("Příjem peněz").check("penaliz").click("Uložit").sees("Doklad byl uložen").click("OK");
        settlement = lastDocument();
        user.closeWindow();
    }
    DocumentNumber settlement;
};

TEST_F(StoredSettlement, TakenForEditingItKeepsThePartnerAndTheAmountShut) {
    user.start([this] { openDocument(settlement); }).click("Opravit");
    for (const char* box :
         {"ucstr", "stredisko", "prno", "prkod", "nazev", "ulice", "mesto", "psc", "devcastka"})
        EXPECT_FALSE(user.isEnabled(box) && !user.isReadOnly(box)) << box;
    EXPECT_FALSE(user.isVisible("Cisel"));
    user.click("Uložit");
    if (user.isAsked("Doklad byl uložen"))
        user.click("OK");
    EXPECT_EQ(books.postings(settlement), (QStringList{"A Dr 211 605.00", "Z Cr 663 605.00"}))
        << "1 210.00 EUR at 25.5 against 30 250.00 Kč, with the settlement itself left out";
}

} // namespace
} // namespace tavelorn
