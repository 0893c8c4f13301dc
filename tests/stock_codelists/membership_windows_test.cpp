// The windows that set a group's items and an item's groups: their filter boxes' widths in capitals, and
// the groups that hold the item listed first under BRUNAPRV.

#include "group_members.h"
#include "handles/skcisl.h"
#include "stock_codelists/module.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct MembershipWindowsBoxes : EditorsTest {
    MembershipWindowsBoxes() : EditorsTest(registerStockCodeLists) {
        openTable(skcisl::table)
            .insert({{skcisl::kod, "A"},
                     {skcisl::kodz, "ZBOZI"},
                     {skcisl::mjedn, "ks"},
                     {skcisl::rozklad, true}});
        firm.set("NASTROZKL", true, {"SK", "CISL"});
        firm.set("PRIRAZENI", true, {"SK", "CISL"});
    }
    /// Types one character over the width in small letters; it is cut off or refused as too long, and kept in
    /// capitals.
    void typeOverWidth(const QString& box, int width) {
        const QString typed = QString("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz").left(width + 1);
        const QString kept = typed.left(width).toUpper();
        user.type(box, typed).press("TAB");
        if (user.text(box) != kept) {
            EXPECT_TRUE(user.notices().join("\n").contains(QString("Nejvyšší počet znaků je %1").arg(width)))
                << box.toStdString() << ": " << user.text(box).toStdString();
            user.retype(box, typed.left(width)).press("TAB");
        }
        EXPECT_EQ(user.text(box), kept) << box.toStdString();
    }
};

// Commodity 10, code 15, flags 10 and the description 50; the groups' filter 10.
TEST_F(MembershipWindowsBoxes, EachFilterBoxTakesItsWidthInCapitals) {
    user.choose("Číselníky", "Skladové", "Číselník zboží").click("Opravit").page("Rozklad").click("Nastavit");
    for (const auto& [box, width] : {std::pair{"komodita", 10}, {"kod", 15}, {"priznaky", 10}, {"popis", 50}})
        typeOverWidth(box, width);
    user.click("Zavřít").click("Přiřadit");
    EXPECT_TRUE(user.title().contains("Nastavení skupin")) << user.title();
    EXPECT_THAT(allTexts(reachableWindows().first()), Contains("Zadejte filtr"));
    typeOverWidth("filtr", 10);
}

// Under BRUNAPRV the group that holds the item heads the list, before the tree in which it comes again.
TEST_F(MembershipWindowsBoxes, UnderBrunaprvTheItemsGroupsComeFirst) {
    Cursor goods = openTable(skcisl::table, "kod");
    for (const char* group : {"NARADI", "KLESTE"})
        goods.insert({{skcisl::kod, group}, {skcisl::rozklad, true}});
    Cursor members = openTable(skvkus::table, "kod");
    addMember(members, "", "NARADI");
    addMember(members, "NARADI", "KLESTE");
    addMember(members, "KLESTE", "A");
    const auto groups = [&] {
        user.choose("Číselníky", "Skladové", "Číselník zboží")
            .pick("polozky", "A")
            .click("Opravit")
            .click("Přiřadit");
        std::vector<QStringList> shown = user.rows("seznam");
        user.click("Zavřít").click("Skončit");
        if (user.isAsked("bez uložení"))
            user.click("OK");
        user.closeWindow();
        return shown;
    };
    EXPECT_EQ(groups(), (std::vector<QStringList>{{"NARADI"}, {".KLESTE"}}));
    firm.set("BRUNAPRV", true, {"SK", "CISL"});
    EXPECT_EQ(groups(), (std::vector<QStringList>{{"KLESTE"}, {"NARADI"}, {".KLESTE"}}));
}

} // namespace
} // namespace tavelorn
