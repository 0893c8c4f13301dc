// The further layouts of the order item window that POLWDNO names: the controls each of them has and lacks,
// and the widths and case of their boxes.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct OrderItemLayoutControls : testing::Test {
    OrderItemLayoutControls() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    /// A new item of goods A1 in the window of the layout, on a new order of the module.
    void newItem(const QString& module, const QString& layout) {
        firm.set("POLWDNO", layout, {.module = module});
        user.start([module] { openNewDocument(module, "01"); });
        user.page(module == "OV" ? "Dodavatel" : "Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož").type("kod", "A1").press("TAB");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(OrderItemLayoutControls, EachLayoutHasItsOwnControls) {
    struct Case {
        const char* module;
        const char* layout;
        const char* title;
        bool prices;
    };
    for (const Case& c : {Case{"OP", "S1", "Detail položky objednávky přijaté", false},
                          Case{"OV", "S1", "Detail položky objednávky vydané", false},
                          Case{"OV", "S2", "Detail položky objednávky vydané", true}}) {
        SCOPED_TRACE(QString("%1 %2").arg(c.module, c.layout).toStdString());
        for (const char* right : {"KRIZAK", "EDITAKOD", "POVOLPOUPR", "ZPRCENU"})
            firm.set(right, true, {.module = c.module});
        newItem(c.module, c.layout);
        ASSERT_EQ(user.title(), c.title);
        EXPECT_EQ(user.isVisible("rozkad"), c.prices) << "a breakdown only beside the prices";
        EXPECT_FALSE(user.isVisible("povolit")) << "no layout of these permits delivery on save";
        EXPECT_FALSE(user.isVisible("povomn"));
        user.page("Cena");
        EXPECT_EQ(user.isVisible("djcena"), c.prices);
        EXPECT_EQ(user.isVisible("sleva"), c.prices);
        EXPECT_EQ(user.isVisible("dphkod"), c.prices);
        EXPECT_FALSE(user.isVisible("prcena")) << "no reference price";
        EXPECT_TRUE(user.isEnabled("distmnoz")) << "the boxes of goods stand beside the quantity";
        user.page("Plnění");
        EXPECT_EQ(user.isVisible("sklcena"), c.prices);
        EXPECT_FALSE(user.isVisible("marze"));
        EXPECT_EQ(user.isVisible("akod"), c.prices);
        user.page("Ostatní");
        EXPECT_FALSE(user.isVisible("skp"));
        EXPECT_FALSE(user.isVisible("zamek"));
        EXPECT_EQ(user.isVisible("pocopra"), c.prices);
        expectBoxesTakeTheirWidths(user, {{"krodkaz", 20, QString(20, 'K'), {}, "Ostatní"}});
        user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

TEST_F(OrderItemLayoutControls, TheIssuedS2CustomerMaterialCodeIsUpperCaseOfFifteen) {
    firm.set("EDITAKOD", true, {.module = "OV"});
    newItem("OV", "S2");
    expectBoxesTakeTheirWidths(user, {{"akod", 15, "mat-0042-abcdef", "MAT-0042-ABCDEF", "Plnění"}});
}

TEST_F(OrderItemLayoutControls, UnderS1AChangeOfTypeStartsTheItemAgainAtOnePieceForOne) {
    // Goods A1 at 100 are set aside for a free item: the item starts again without code, one piece, and
    // since a quantity window offers no price, at a unit price of 1.
    newItem("OP", "S1");
    user.page("Cena").type("neuctmn", "4").press("TAB");
    user.pick("typ", "Volná položka").page("Cena");
    EXPECT_EQ(user.text("kod"), "");
    EXPECT_EQ(user.text("neuctmn"), "1,000");
    user.type("kod", "BALNE").type("popis", "Balné").page("Cena").press("TAB").click("Ulož").click("Skončit");
    EXPECT_EQ(user.column("polozky", "Jedn. cena"), QStringList{"1,00"});
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
