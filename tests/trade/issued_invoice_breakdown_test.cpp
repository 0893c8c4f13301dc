/*
 * Takes a user through the breakdown of an invoiced set into its components and carries their
 * total back into the invoice line. The line first gets a discount, so that the test can see the
 * transfer replace both price and discount.
 */
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

/// A user at a new issued invoice of unit FV01, selling the set A1 at 100 made of goods A2.
struct InvoiceBreakdown : testing::Test {
    InvoiceBreakdown() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.write("FP", {{"A1", 10, 50}, {"A2", 10, 20}});
        books.addSalePrice("A1", 100);
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(InvoiceBreakdown, TheSetsPriceIsCarriedIntoTheLine) {
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    // The discount of 10 must be typed before the breakdown opens; otherwise the zero expected at
    // the end would prove nothing.
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "1").type("sleva", "10").press("TAB");
    user.click("Rozklad");
    EXPECT_EQ(user.title(), "Rozklad - A1 : A1");
    user.click("Vložit").type("kod", "A2").type("mnoz", "2").type("djcena", "40").click("Uložit");
    EXPECT_EQ(user.text("celkcena"), "80,00");
    user.click("Přenos ceny");
    ASSERT_EQ(user.title(), "Detail položky faktury vydané");
    user.page("Cena");
    // Two pieces of A2 at 40 make 80, which replaces the set's sale price of 100. With 21 % VAT
    // that is 80 × 1,21 = 96,80.
    EXPECT_EQ(user.text("djcena"), "80,00");
    EXPECT_EQ(user.text("sleva"), "0,00") << "the set costs what its components do";
    EXPECT_EQ(user.text("dcena"), "96,80") << "with its VAT";
}

} // namespace
} // namespace tavelorn
