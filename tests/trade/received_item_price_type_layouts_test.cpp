// The T1 and T2 layouts of a received order's item: where each puts its distribution boxes and its
// discount, what it leaves out, and the unit of measure kept to free items whatever the right.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct ReceivedItemPriceTypeLayouts : testing::Test {
    ReceivedItemPriceTypeLayouts() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
        // The right to change the unit is granted so that the locked unit box in the test proves
        // something: it is locked because the item is goods.
        firm.set("EDITMJEDN", true, {.module = "OP"});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ReceivedItemPriceTypeLayouts, EachPutsItsBoxesOnItsOwnPageAndTheDiscountBesideTheOthers) {
    for (const bool t1 : {true, false}) {
        SCOPED_TRACE(t1 ? "T1" : "T2");
        firm.set("POLWDNO", t1 ? "T1" : "T2", {.module = "OP"});
        // KRIZAK is switched together with the layout, on for T1 and off for T2, so t1 can also
        // serve as the expected visibility of the cross reference.
        firm.set("KRIZAK", t1, {.module = "OP"});
        // The document is opened anew after the settings change, so that its item window is built
        // with the layout of this round.
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož").type("kod", "A1").press("TAB");
        ASSERT_EQ(user.title(), "Detail položky objednávky přijaté");

        user.page("Cena");
        // Captions in view, whatever letter the window gives them.
        const auto inView = [this](const QString& wanted) {
            for (const auto& [letter, caption] : user.accessKeysInView())
                if (caption == wanted)
                    return true;
            return false;
        };
        // The lambda looks at the page in front at the time of the call. The same question
        // therefore expects opposite answers on "Cena" and on "Ostatní": yes then no for T1, no
        // then yes for T2.
        const auto boxesInView = [&] { return inView("Distrib. množství"); };
        EXPECT_EQ(boxesInView(), t1);
        if (t1) {
            EXPECT_TRUE(user.isEnabled("distmnoz")) << "goods in an editable window";
        }
        EXPECT_TRUE(inView("Typ ceny"));
        EXPECT_FALSE(inView("Sleva")) << "the discount stands on page Ostatní";
        EXPECT_FALSE(user.isEnabled("mjedn")) << "goods keep their unit whatever EDITMJEDN says";

        user.page("Ostatní");
        EXPECT_EQ(boxesInView(), !t1);
        if (!t1) {
            EXPECT_TRUE(user.isEnabled("distmnoz")) << "goods in an editable window";
        }
        EXPECT_TRUE(inView("Sleva"));
        EXPECT_EQ(user.isVisible("krodkaz"), t1) << "the cross reference only under KRIZAK";
        EXPECT_FALSE(user.isVisible("skp"));
        EXPECT_FALSE(user.isVisible("zamek"));
        EXPECT_FALSE(user.isVisible("akod"));
        // Closes the item window, then the order without saving, so the next round starts with no
        // window left over.
        user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

} // namespace
} // namespace tavelorn
