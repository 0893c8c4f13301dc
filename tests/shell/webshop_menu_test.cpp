// A new user's way to the web shop's orders and registrations, and to the password of the shop's database.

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

} // namespace
} // namespace tavelorn
