// The save of a document whose tax-point date is empty: kept empty or refused, by the rights of the module
// and the sign of the document's total.

#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct Desk {
    explicit Desk(const char* right) {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
        giveTheFirmItsParticulars();
        firm.set(right, true, {.module = "FV"});
    }
    /// A new invoice to ALFA with one item of the quantity.
    User& openWithItem(const QString& quantity) {
        user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
        user.click("vloz").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", quantity);
        return user.type("djcena", "200").click("Ulož").click("Skončit");
    }
    bool saved() { return openHeaders(books.unit("FV")).seek(Prefix{"FV01"}); }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: under NEUCTDOBR an invoice that takes back one piece (its total below zero) keeps the
// emptied tax date, which the header check then refuses (UCKONT 39): nothing is saved.
TEST(EmptyTaxDate, OfANegativeTotalUnderNeuctdobrIsKeptAndSoRefused) {
    Desk desk("NEUCTDOBR");
    desk.openWithItem("-1").type("phdat", "").click("Uložit").sees(messageText("UCKONT", 39)).click("OK");
    EXPECT_FALSE(desk.saved());
    EXPECT_EQ(desk.user.windows().size(), 1) << "the document stays open";
}

// Worked by hand: under NEPLNPHDAT a new invoice starts without a tax date; saved so, it is stored without
// one and no UCKONT 39 is shown. No check may hold the empty date for a date long before the issue.
TEST(EmptyTaxDate, UnderNeplnphdatIsNeitherFilledNorRefused) {
    Desk desk("NEPLNPHDAT");
    desk.openWithItem("1");
    ASSERT_EQ(desk.user.text("phdat"), "");
    desk.user.click("Uložit");
    EXPECT_FALSE(desk.user.isAsked(messageText("UCKONT", 39)));
    while (desk.user.isAsked(""))
        desk.user.click("OK");
    Cursor headers = openHeaders(desk.books.unit("FV"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    EXPECT_TRUE(headers[sypohb::phdat].isEmpty());
}

} // namespace
} // namespace tavelorn
