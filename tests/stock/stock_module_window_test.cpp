// The stock module's own window: its buttons, and the stock-state window it opens once per stock unit.

#include "support/bookkeeper.h"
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
    const qsizetype before = user.windows().size();
    user.click("Stav zásob");
    const QString first = user.title();
    EXPECT_EQ(user.windows().size(), before + 1);
    toModule().click("Stav zásob");
    EXPECT_EQ(user.windows().size(), before + 1) << "the same window comes forward";
    EXPECT_EQ(user.title(), first);
}

} // namespace
} // namespace tavelorn
