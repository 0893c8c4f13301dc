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

// Minutes that are not a number count as none given, so the firm's 5 apply; with the firm's 0 too, nobody is
// logged out however long the user is away.
TEST_F(MenuBarAndIdleMinutes, MinutesThatAreNoNumberTakeTheFirmsAndTheFirmsNoneLogNobodyOut) {
    openTable(symain::table).update({{symain::autokonec, 5}});
    shell.start({"1", "", "pět"});
    shell.logIn();
    openWindow().waits(4min);
    EXPECT_TRUE(isLoggedIn());
    user.waits(1min);
    EXPECT_FALSE(isLoggedIn());
}

TEST_F(MenuBarAndIdleMinutes, WithoutMinutesAnywhereNobodyIsLoggedOut) {
    openTable(symain::table).update({{symain::autokonec, 0}});
    shell.start({"1"});
    shell.logIn();
    openWindow().waits(3h);
    EXPECT_TRUE(isLoggedIn());
}

} // namespace
} // namespace tavelorn
