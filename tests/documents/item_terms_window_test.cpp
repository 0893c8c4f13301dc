#include "codelists/module.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "documents/fields/edited_item.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/card_fields.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

const QString itemWindow = "FV0100000000.polobj";

/// Goods B9, whose card says that its prices include VAT, in stock; a user at the desk.
struct TermsDesk : testing::Test {
    TermsDesk() {
        books.on(Date(2026, 3, 2));
        books.addItem("B9", {{card_fields::sdph, true}});
        books.write("FP", {{"B9", 10, 100}});
    }

    /// The item window of a new invoice of ALFA, issued or received, at goods B9.
    User& newItem(const QString& module = "FV", const QString& goods = "B9") {
        user.start([module] { openNewDocument(module, "01"); });
        user.page(module == u"FP" ? "Dodavatel" : "Plátce").type("prkod", "ALFA").press("ENTER");
        return user.click("Vlož").type("kod", goods).press("TAB").page("Cena");
    }

    const Record& line() { return editedItemOf(itemWindow)->item; }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: B9's card prices with VAT, so 1 × 100 is 100.00 in all; the user unticks "vč.DPH" and the
// line is 100 + 21 % = 121.00. A discount of 10 typed in the window prices the net 90 as the window says:
// 90 + 18.90 = 108.90. The installed hook row of the discount binds V_SLEVA, which goes by the card whatever
// the window says: had the field called it, the line would be 90.00 and the field, seeing the discount it
// remembered, would have left it so. Called through that row as a field of the common contract calls it, on
// the discount of 10 that the field remembered (the hook asks no such question), it makes the line 90.00
// with VAT 90 × 21 / 121 = 15.62, shown at once in the window.
TEST_F(TermsDesk, TheTypedDiscountGoesByTheWindowAndItsHookByTheCard) {
    newItem().type("mnoz", "1").press("TAB").type("djcena", "100").press("TAB");
    ASSERT_TRUE(user.isChecked("sdph"));
    EXPECT_EQ(user.text("dcena"), "100,00");
    user.check("sdph", false);
    EXPECT_EQ(user.text("dcena"), "121,00");

    user.type("sleva", "10").press("TAB");
    EXPECT_EQ(user.text("dcena"), "108,90");
    EXPECT_EQ(line()[skuchb::dcenadph], 18.9_d);

    std::vector<Value> path{Value(itemWindow)};
    EXPECT_TRUE(VObj({"XXPZHB", "sleva", "S"}, path));
    EXPECT_EQ(line()[skuchb::dcena], 90_d);
    EXPECT_EQ(line()[skuchb::dcenadph], 15.62_d);
    EXPECT_EQ(user.text("dcena"), "90,00");
    EXPECT_EQ(editedItemOf(itemWindow)->puvodni, Value(10_d));
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Worked by hand: ZNA may stand only on the debit side (`md`), ZPR only on the credit side (`dal`). A sale
// line of an issued invoice stands on the credit side: its VAT codes are those with `dal`, ZPR and the EU
// sales SE0, not ZNA nor the purchase codes R21; a line of a received invoice the reverse. On the sale line
// of 1 × 100 + 21 % = 121.00, priced without VAT, the code cleared by its key leaves the base: 100.00 with no
// VAT.
TEST_F(TermsDesk, TheVatCodesOfferedAreThoseOfTheItemsSideAndAClearedOneLeavesNoVat) {
    Cursor codes = books.unit("FV").open(ucdphk::table);
    codes.insert({{ucdphk::dphkod, "ZNA"}, {ucdphk::popis, "Jen nákup"}, {ucdphk::md, true}});
    codes.insert({{ucdphk::dphkod, "ZPR"}, {ucdphk::popis, "Jen prodej"}, {ucdphk::dal, true}});
    const struct {
        QString module;
        QStringList offered, left;
    } cases[] = {{"FV", {"ZPR", "SE0", "T21"}, {"ZNA", "R21"}},
                 {"FP", {"ZNA", "R21", "T21"}, {"ZPR", "SE0"}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.module.toStdString());
        newItem(each.module);
        QStringList offered;
        for (const QStringList& row : user.rows("dphkod"))
            offered << row.at(0);
        for (const QString& code : each.offered)
            EXPECT_TRUE(offered.contains(code)) << code.toStdString();
        for (const QString& code : each.left)
            EXPECT_FALSE(offered.contains(code)) << code.toStdString();
        if (each.module == u"FV") {
            user.type("mnoz", "1").press("TAB").type("djcena", "100").press("TAB").check("sdph", false);
            ASSERT_EQ(user.text("dcena"), "121,00");
            user.click("dphkod").press("DEL").press("TAB");
            EXPECT_EQ(line()[skuchb::dphkod], "");
            EXPECT_EQ(user.text("dcena"), "100,00");
            EXPECT_EQ(line()[skuchb::dcenadph], 0_d);
        }
        user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

// Worked by hand: A1 is listed at 200 on every level; a line of 1 × A1 typed at 250 with a discount of 10 is
// 225 + 21 % = 272.25. A document discount of 0 asks whether to price the items again: Cancel keeps the zero
// and the line as it is; OK prices them from the price list afresh, the discount with them: 200 + 21 % =
// 242.00, no discount.
TEST_F(TermsDesk, AZeroDocumentDiscountPricesTheItemsAgainOnlyWhenTheUserAgrees) {
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 100}});
    Changes levels{{price_list_fields::kod, "A1"}, {price_list_fields::platiod, Date(2026, 1, 1)}};
    for (const Field<Decimal>& level :
         {price_list_fields::cena1, price_list_fields::cena2, price_list_fields::cena3,
          price_list_fields::cena4, price_list_fields::cena5, price_list_fields::cena6,
          price_list_fields::cena7, price_list_fields::cena8})
        levels.push_back({level, 200});
    books.unit("FV").open(skcsci::table).insert(levels);
    user.start([] { openNewDocument("FV", "01"); });
    user.page("Plátce").type("prkod", "ALFA").press("ENTER");
    user.click("Vlož").type("kod", "A1").press("TAB").page("Cena").type("mnoz", "1").press("TAB");
    user.retype("djcena", "250").press("TAB").type("sleva", "10").press("TAB");
    ASSERT_EQ(user.text("dcena"), "272,25");
    user.click("Ulož").click("Skončit");
    const auto goods = [] {
        for (const Record& item : Window::named<basedoklad>("FV0100000000")->document().items().clone().all())
            if (item[skuchb::kod].trimmed() == u"A1")
                return item;
        return Record();
    };

    user.page("Ostatní").type("slevproc", "0").press("ENTER").sees("Chcete přepočítat položkové ceny");
    user.click("Zrušit");
    EXPECT_EQ(goods()[skuchb::dcena], 272.25_d);
    EXPECT_EQ(goods()[skuchb::sleva], 10_d);

    user.type("slevproc", "0").press("ENTER").sees("Chcete přepočítat položkové ceny").click("OK");
    EXPECT_EQ(goods()[skuchb::djcena], 200_d);
    EXPECT_EQ(goods()[skuchb::sleva], 0_d);
    EXPECT_EQ(goods()[skuchb::dcena], 242_d);
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Worked by hand: ZX is a VAT code of 21 % whose one row claims a share of 120 % of the amount. On a line of
// 1 × 100 + 21 % = 121.00 the code ZX keeps the base of 100, but its share of 120 is more than the 100 there
// is: the VAT routine says so (XXMAIN 2) with a VAT of 0, the field refuses with POLOZKY 17 and keeps the
// focus, and the line keeps what was worked out: 100.00 with no VAT.
TEST_F(TermsDesk, AVatCodeWhoseShareExceedsTheAmountIsRefused) {
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 100}});
    books.unit("FV")
        .open(ucdphk::table)
        .insert({{ucdphk::dphkod, "ZX"},
                 {ucdphk::popis, "Chybný podíl"},
                 {ucdphk::proc, 21},
                 {ucdphk::cproc, 120},
                 {ucdphk::plm, 2},
                 {ucdphk::md, true},
                 {ucdphk::dal, true}});
    newItem("FV", "A1").type("mnoz", "1").press("TAB").retype("djcena", "100").press("TAB");
    ASSERT_EQ(user.text("dcena"), "121,00");
    user.type("dphkod", "ZX").press("TAB").sees("dávají dohromady více než 100 %").click("OK");
    user.sees(messageText("POLOZKY", 17)).click("OK");
    EXPECT_EQ(user.focus(), "dphkod");
    EXPECT_EQ(line()[skuchb::dcena], 100_d);
    EXPECT_EQ(line()[skuchb::dcenadph], 0_d);
    user.press("ESC");
}

} // namespace
} // namespace tavelorn
