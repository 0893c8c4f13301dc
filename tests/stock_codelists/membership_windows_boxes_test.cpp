// The filter boxes of the windows that set a group's items and an item's groups: their widths, in capitals.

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

} // namespace
} // namespace tavelorn
