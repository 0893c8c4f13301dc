// A new user's way to the web shop's orders and registrations, and to the password of the shop's database.

#include "exchange/webshop/shop_database.h"
#include "platform/files/files.h"
#include "shell_test.h"
#include "support/sealed_secret.h"

namespace tavelorn {
namespace {

using namespace testing;
using WebShopMenu = ShellTest;

TEST_F(WebShopMenu, ANewUserReachesTheShopsOrdersAndRegistrations) {
    addUser("EVA");
    shell.logIn("eva");
    EXPECT_THAT(user.menu("Systém", "Přenosy dat", "Internetový obchod"),
                IsSupersetOf({"Objednávky z pošty", "Registrace z pošty", "Objednávky z databáze obchodu",
                              "Heslo k databázi obchodu…"}));
    user.choose("Systém", "Přenosy dat", "Internetový obchod", "Heslo k databázi obchodu…").type("tajne\n");
    expectGivesNothingAway(installationSetting("WEBDBHESLO"), "tajne");
}

// A tavelorn.ini edited by hand may hold the password's tags in another case and on lines of their own: the
// new password takes the place of the one that the shop's database is reached with.
TEST_F(WebShopMenu, ANewPasswordTakesEffectInAHandEditedSettingsFile) {
    writeText("tavelorn.ini", readText("tavelorn.ini") + "<webdbheslo>\r\nstare\r\n</WEBDBHESLO>\r\n");
    shell.logIn();
    user.choose("Systém", "Přenosy dat", "Internetový obchod", "Heslo k databázi obchodu…").type("nove\n");
    EXPECT_EQ(shopDatabase("").password, "nove");
    EXPECT_EQ(readText("tavelorn.ini").count("WEBDBHESLO>", Qt::CaseInsensitive), 2);
}

} // namespace
} // namespace tavelorn
