// The search panel of the goods and work item lists: its captions, the boxes that open with their switches,
// their widths and case, and the rows that the rights add. (The menu lists the work items in the plain code
// list, so the goods list is worked here.)

#include "stock_codelists/module.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct ItemListPanel : EditorsTest {
    ItemListPanel() : EditorsTest(registerStockCodeLists) {}
    User& openGoods() { return user.choose("Číselníky", "Skladové", "Číselník zboží"); }
    QStringList texts() { return allTexts(reachableWindows().first()); }
    /// Types one character over the width; it is cut off or refused as too long.
    void typeOverWidth(const QString& box, int width, bool upper) {
        const QString typed = QString("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz").left(width + 1);
        const QString kept = upper ? typed.left(width).toUpper() : typed.left(width);
        user.type(box, typed).press("TAB");
        if (user.text(box) != kept) {
            EXPECT_TRUE(user.notices().join("\n").contains(QString("Nejvyšší počet znaků je %1").arg(width)))
                << box.toStdString() << ": " << user.text(box).toStdString();
            user.retype(box, typed.left(width)).press("TAB");
        }
        EXPECT_EQ(user.text(box), kept) << box.toStdString();
    }
};

TEST_F(ItemListPanel, EachBoxOpensWithItsSwitchAndTakesItsWidthAndCase) {
    firm.set("FULLTEXT", false, {"SK", "CISL"});
    openGoods();
    EXPECT_THAT(texts(), IsSupersetOf({"Vybrat dle", "kódu", "popisu", "Libovolná část", "komodity",
                                       "Pouze aktuální", "Pouze zásoby na skladě", "Přehled"}));
    EXPECT_TRUE(user.isChecked("bykodu")) << "the list is ordered by the code";
    EXPECT_TRUE(user.isEnabled("kod"));
    for (const char* box : {"popis", "komodita"})
        EXPECT_FALSE(user.isEnabled(box)) << box;
    EXPECT_FALSE(user.isEnabled("libovolna"));
    user.check("bypopisu");
    EXPECT_TRUE(user.isEnabled("libovolna"));
    user.check("bykomodity");
    typeOverWidth("kod", 15, true);
    typeOverWidth("popis", 50, false);
    typeOverWidth("komodita", 10, true);
}

// BRUNA without KVR adds the flags, KVR the alternative code and the class in their place, TOTALSTAV the
// total stock.
TEST_F(ItemListPanel, TheRightsChooseTheFourthRow) {
    firm.set("BRUNA", true, {"SK", "CISL"});
    firm.set("TOTALSTAV", true, {"SK", "CISL"});
    openGoods();
    EXPECT_THAT(texts(), IsSupersetOf({"příznaky", "Celk.stavy"}));
    EXPECT_THAT(texts(), Not(Contains("JKPOV")));
    user.closeWindow();

    firm.set("KVR", true, {"SK", "CISL"});
    openGoods();
    EXPECT_THAT(texts(), Contains("JKPOV"));
    EXPECT_THAT(texts(), Not(Contains("příznaky")));
}

} // namespace
} // namespace tavelorn
