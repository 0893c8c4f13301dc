#include "shell_test.h"

#include "handles/sypopu.h"
#include "handles/syprav.h"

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

// A right defined anew reaches the firm's list of rights when the administrator chooses the menu row: once
// for the bank module, once for each of its units, the accounts 01 and 02 of a new firm (the bank keeps no
// locations), and the template administrator gets its starting value; the definition is no longer marked
// changed.
TEST_F(MenuBarAndIdleMinutes, TheMenuRowSpreadsANewRightToTheUnits) {
    shell.logIn();
    openTable("DATA\\SYPRAV00")
        .insert({{syprav::modul, "BA"},
                 {syprav::pravo, "NOVEPRAVO"},
                 {syprav::typ, "L"},
                 {syprav::init, ".T."},
                 {syprav::zmena, true}});
    user.choose("Správa", "Údržba", "Aktualizace přístupových práv");
    QStringList places;
    for (Cursor rights = openTable("DATA\\SYPRFI00", "pravo"); const Record& row : rights.all())
        if (row[sypris::modul] == u"BA" && row[sypris::pravo].trimmed() == u"NOVEPRAVO")
            places << QString(row[sypris::jednno]).trimmed() + QString(row[sypris::level]).trimmed();
    EXPECT_EQ(places, (QStringList{"", "01", "02"})) << "the module and its two accounts";
    Cursor granted = openTable("DATA\\SYPRIS00", "pravo");
    ASSERT_TRUE(granted.locate([](const Record& row) {
        return row[sypris::jmeno].trimmed() == u"- Správce" && row[sypris::pravo].trimmed() == u"NOVEPRAVO";
    }));
    EXPECT_EQ(granted[sypris::val].trimmed(), ".T.");
    Cursor definitions = openTable("DATA\\SYPRAV00");
    ASSERT_TRUE(
        definitions.locate([](const Record& row) { return row[syprav::pravo].trimmed() == u"NOVEPRAVO"; }));
    EXPECT_FALSE(definitions[syprav::zmena]);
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
