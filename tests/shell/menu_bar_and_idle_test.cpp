#include "shell_test.h"

#include "handles/sypopu.h"

namespace tavelorn {
namespace {

using namespace testing;
using namespace std::chrono_literals;

/// The setting of the menu bar and the firm's idle minutes, set in the firm's data and seen by a user of the
/// whole program.
using MenuBarAndIdleMinutes = ShellTest;

TEST_F(MenuBarAndIdleMinutes, SysmenuNamesTheMenuBarOfTheUser) {
    addTillMenuBar();

    grant("_SPRAVCE", "SYSMENU", QString("POKLADNA"), {"SY"});
    shell.logIn();
    EXPECT_EQ(user.menu(), (QStringList{"Systém", "Prodej"})) << "not the bar of type MAIN";
}

TEST_F(MenuBarAndIdleMinutes, WithoutMinutesOnTheCommandLineTheFirmsOwnLogTheIdleUserOut) {
    openTable(symain::table).update({{symain::autokonec, 5}});
    shell.start({"1", "", "0"});
    shell.logIn();
    openWindow().waits(4min);
    EXPECT_TRUE(isLoggedIn());
    user.waits(1min);
    EXPECT_FALSE(isLoggedIn());
}

} // namespace
} // namespace tavelorn
