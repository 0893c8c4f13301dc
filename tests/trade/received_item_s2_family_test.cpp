// The S2 layout of an order's item and its S3 subclass: the price page holding the discount and the
// distribution boxes, and S3 keeping the quantity and unit out of the user's hands.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skdjed.h"
#include "handles/skkusy.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct OrderItemS2Family : testing::Test {
    OrderItemS2Family() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.addWork("MONT");
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    void newItem(const QString& module, const QString& layout) {
        firm.set("POLWDNO", layout, {.module = module});
        user.start([module] { openNewDocument(module, "01"); });
        user.page(module == "OV" ? "Dodavatel" : "Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož").type("kod", "A1").press("TAB");
    }

    /// Whether a caption is in view, whatever letter the window gives it.
    bool inView(const QString& wanted) {
        for (const auto& [letter, caption] : user.accessKeysInView())
            if (caption == wanted)
                return true;
        return false;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(OrderItemS2Family, TheReceivedS2KeepsTheDiscountAndBoxesOnThePricePage) {
    newItem("OP", "S2");
    ASSERT_EQ(user.title(), "Detail položky objednávky přijaté");
    user.page("Cena");
    EXPECT_TRUE(inView("Sleva"));
    EXPECT_TRUE(inView("Distrib. množství"));
    EXPECT_TRUE(user.isEnabled("distmnoz"));
    EXPECT_TRUE(user.isEnabled("neuctmn"));
    user.page("Ostatní");
    EXPECT_FALSE(inView("Sleva"));
    EXPECT_FALSE(inView("Distrib. množství"));
    EXPECT_FALSE(user.isVisible("skp"));
    EXPECT_FALSE(user.isVisible("zamek"));
    EXPECT_FALSE(user.isVisible("akod"));

    user.pick("typ", "Výkon").type("kod", "MONT").press("TAB").page("Cena");
    EXPECT_FALSE(user.isEnabled("distmnoz")) << "work has no distribution unit";
    EXPECT_FALSE(user.isEnabled("distjedn"));
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderItemS2Family, UnderS3TheQuantityAndUnitAreWorkedThroughTheDistributionUnit) {
    for (const char* module : {"OP", "OV"}) {
        SCOPED_TRACE(module);
        newItem(module, "S3");
        user.page("Cena");
        EXPECT_FALSE(user.isEnabled("neuctmn"));
        EXPECT_FALSE(user.isEnabled("mjedn"));
        EXPECT_TRUE(user.isEnabled("distmnoz"));
        EXPECT_TRUE(user.isEnabled("djcena"));
        user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

// Under S3 the price is one of a distribution unit: A1 comes in cartons of 10 (KRT); 2 cartons at 50 are a
// net line of 100 and 20 pieces ordered.
TEST_F(OrderItemS2Family, UnderS3TheLinePricesPerDistributionUnit) {
    Cursor units = books.unit("OP").open(skkusy::table, "mjedn");
    units.insert({{skkusy::mjedn, "KRT"}, {skkusy::popis, "karton"}, {skkusy::zbozi, true}});
    books.unit("OP")
        .open(skdjed::table)
        .insert({{skdjed::kod, "A1"}, {skdjed::mjedn, "KRT"}, {skdjed::dmnoz, 10_d}});
    newItem("OP", "S3");
    user.page("Cena").pick("distjedn", "KRT").press("TAB");
    user.type("distmnoz", "2").press("TAB").type("djcena", "50").press("TAB");
    EXPECT_EQ(user.text("neuctmn"), "20,000");
    EXPECT_EQ(user.text("neuctcena").remove(' ').remove(QChar(0xa0)), "100,00") << "2 × 50, not 20 × 50";
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
