// The stock module's own window: its buttons, and the stock-state window it opens once per stock unit.

#include "platform/tables/definitions.h"
#include "support/bookkeeper.h"
#include "support/source_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class StockModuleWindow : public testing::Test {
protected:
    StockModuleWindow() {
        shell.logIn();
        books.emplace(session().firm());
    }

    /// The module window, whose caption names the current unit.
    User& toModule() {
        for (const QString& title : user.windows())
            if (title.startsWith("SK - "))
                return user.switchTo(title);
        ADD_FAILURE() << "no module window";
        return user;
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand: "Stav zásob" clicked twice for the current unit 01 gives one window more than before, the
// second click bringing the same one forward.
TEST_F(StockModuleWindow, TheStockStateOfAUnitOpensOnce) {
    user.start([] { GENMODUL("SK"); });
    for (const QString button :
         {"Menu sestav", "Číselníky", "Periodické aktivity", "Změna aktuální jednotky", "Stav zásob"})
        EXPECT_TRUE(user.isEnabled(button)) << button.toStdString();
    EXPECT_THAT(user.titleBarButtons(), testing::ElementsAre("close")) << "neither maximised nor minimised";
    const qsizetype before = user.windows().size();
    user.click("Stav zásob");
    const QString first = user.title();
    EXPECT_EQ(user.windows().size(), before + 1);
    toModule().click("Stav zásob");
    EXPECT_EQ(user.windows().size(), before + 1) << "the same window comes forward";
    EXPECT_EQ(user.title(), first);
}

// Worked by hand: with a second stock unit 02, "Stav zásob" of unit 01, then of 02 once the current unit is
// changed, gives two windows; 01's again brings its own forward.
TEST_F(StockModuleWindow, EachStockUnitHasAStockStateWindowOfItsOwn) {
    // A second store of the firm: its unit 02 with sets 02 of its own, whose tables stand empty.
    books->addUnit("SK", "02", "Sklad Brno");
    Database& firm = session().firm();
    for (const TableTemplate& table : readTableTemplates(sourceFolder() + "/data/tables"))
        if (table.home != TableHome::None && firm.has(table.stem + "01") && !firm.has(table.stem + "02"))
            firm.create(firm.definition(table.stem + "01").named(table.stem + "02"));
    user.start([] { GENMODUL("SK"); });
    const qsizetype before = user.windows().size();
    user.click("Stav zásob");
    const QString first = user.title();
    toModule().click("Změna aktuální jednotky").choose("02 Sklad Brno");
    EXPECT_TRUE(user.title().startsWith("SK - ") && user.title().contains("02"))
        << user.title().toStdString();
    user.click("Stav zásob");
    const QString second = user.title();
    EXPECT_NE(second, first) << "the window of unit 02";
    EXPECT_EQ(user.windows().size(), before + 2);
    EXPECT_THAT(user.windows(), testing::Contains(first)) << "01's window stays";
    toModule().click("Změna aktuální jednotky").choose("01 Sklad a služby");
    user.click("Stav zásob");
    EXPECT_EQ(user.title(), first) << "01's own window comes forward";
    EXPECT_EQ(user.windows().size(), before + 2);
}

} // namespace
} // namespace tavelorn
