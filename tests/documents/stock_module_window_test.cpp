// The window of a module without a register of documents: its three menus, built anew at every click, and
// the change of its unit.

#include "codelists/module.h"
#include "documents/module.h"
#include "documents/stock/module_windows.h"
#include "handles/syjedn.h"
#include "handles/sypopu.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Drives the window of module SK through its buttons and compares the menus, titles and open
// windows that result. The tests change the menu and unit tables directly, then look at what the
// window makes of the rows. The user's desk is shared by the helper and the tests, so a menu left
// open must be dismissed with ESCAPE before the next click.
struct StockModuleWindow : testing::Test {
    // Starts the module, then takes the first open window that is a ucmodul. It returns null when
    // there is none, so a caller must assert the result before using it.
    std::shared_ptr<ucmodul> open(const QString& module) {
        user.start([module] { GENMODUL(module); });
        for (const auto& window : Window::all())
            if (const auto found = std::dynamic_pointer_cast<ucmodul>(window))
                return found;
        return nullptr;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    User user;
};

TEST_F(StockModuleWindow, ItsMenusFollowTheirRowsAndItsUnitMayChange) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("SK", "01"));
    // The second unit is a copy of the row of unit 01 with another number and name, so its other
    // fields are those of a working unit.
    units.insert(Record(units.record()).set(syjedn::jednno, "02").set(syjedn::nazev, "Sklad Brno"));

    const auto window = open("SK");
    ASSERT_TRUE(window);
    EXPECT_EQ(user.title(), "SK - Sklad a služby : 01 Sklad a služby");
    EXPECT_EQ(window->helpTopic(), 110100) << "help number 11, then the code of a module window";
    EXPECT_EQ(window->cislpop, "SKCISL");

    user.click("cisel");
    EXPECT_THAT(user.menu(), ElementsAre("Skladové číselníky", "Obchodní číselníky"));
    user.press("ESCAPE");
    openTable(sypopu::table)
        .insert({{sypopu::typ, "SKCISL"},
                 {sypopu::poradi, 90},
                 {sypopu::prtext, "Lokace"},
                 {sypopu::vykonej, "STAVZB"}});
    // The window has stayed open since before the insert, so the new entry can only show if this
    // click reads the rows again.
    user.click("cisel");
    EXPECT_THAT(user.menu(), ElementsAre("Skladové číselníky", "Obchodní číselníky", "Lokace"))
        << "a row added meanwhile";
    user.press("ESCAPE");

    user.click("zmena");
    EXPECT_THAT(user.menu(), ElementsAre("01 Sklad a služby", "02 Sklad Brno"));
    user.press("ESCAPE");
    EXPECT_EQ(user.title(), "SK - Sklad a služby : 01 Sklad a služby") << "nothing chosen, nothing changed";
    user.click("zmena").choose("02 Sklad Brno");
    EXPECT_EQ(user.title(), "SK - Sklad a služby : 02 Sklad Brno");
    EXPECT_EQ(session().currentUnit("SK"), "02");
    EXPECT_EQ(window->cislpop, "SKCISL");
}

/// A module window that brings a report menu of its own.
struct StockModuleWithItsOwnReports : ucmodul {
    // The preset is made in the constructor's body, after the base class is built and before the
    // window is used.
    StockModuleWithItsOwnReports() : ucmodul("pskvlastni", "SK", "01") { menupop = "SKVLASTNI"; }
};

TEST_F(StockModuleWindow, AMenuTypeThatASubclassPresetsStays) {
    openTable(sypopu::table)
        .insert({{sypopu::typ, "SKVLASTNI"},
                 {sypopu::poradi, 5},
                 {sypopu::prtext, "Obrat"},
                 {sypopu::vykonej, "STAVZB"}});
    user.start([] { Window::open<StockModuleWithItsOwnReports>(); });
    user.click("menu");
    EXPECT_THAT(user.menu(), ElementsAre("Obrat"));
    user.press("ESCAPE");
    const auto window = Window::named<StockModuleWithItsOwnReports>("pskvlastni");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->menupop, "SKVLASTNI");
    EXPECT_EQ(window->aktipop, "SKPERI") << "the others take their defaults";
}

TEST_F(StockModuleWindow, TheStockStateOfAUnitIsOpenedOnce) {
    open("SK");
    // The title is kept because the stock state comes in front, and the second click must be made
    // in the module window. A second stock state would make three windows.
    const QString moduleTitle = user.title();
    user.click("Stav zásob");
    EXPECT_TRUE(Window::named("STAVZB01"));
    user.switchTo(moduleTitle).click("Stav zásob");
    EXPECT_EQ(Window::all().size(), 2u) << "the module window and one stock state";
}

} // namespace
} // namespace tavelorn
