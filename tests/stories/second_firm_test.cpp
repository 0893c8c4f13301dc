/*
 * Walks the windows from founding a firm to the work of a user with limited rights in it. Rights
 * come down in two steps: the template is made from the administrator's and loses the
 * administration menu, then the storekeeper is made from the template and loses one right more.
 * Her login at the end shows both refusals and that adding and editing still work.
 */
#include "handles/skjelo.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;

/// An administrator founds a second firm and gives it a storekeeper, who may do all that the template of
/// storekeepers may, except delete locations.
TEST(Administration, AStorekeeperOfASecondFirmIsRefusedExactlyOneThing) {
    TestShell shell;
    User& user = shell.user;
    // The menu entry must come first, as it ends the current login and brings up the window that
    // logIn fills.
    const auto logInAgain = [&](const QString& name, const QString& password) -> User& {
        user.choose("Systém", "Nové přihlášení…");
        return shell.logIn(name, password);
    };
    const auto set = [&](const QString& right, const QString& value) {
        user.pick("seznam", right).type("hodnota", value);
    };

    shell.logIn().choose("Správa", "Firmy").click("Nový").type("nazev", "Pobočka Brno");
    user.page("Systémové informace")
        .type("pathf", "brno")
        .click("Uložit")
        .click("Zavřít")
        .sees("Firma je založena")
        .click("OK");
    user.click("Zavřít");
    // The administrator now has two firms to choose from, and all that follows must happen in the
    // new one, hence the assertion on its folder.
    logInAgain("spravce", "trimola").pick("firmy", "Pobočka Brno").press("ENTER");
    ASSERT_EQ(session().gpathf, "BRNO\\");

    user.choose("Správa", "Uživatelé").click("Nový").type("jmeno", "Skladníci").pick("vzorpris", "- Správce");
    // The record is saved before it is opened again for its status and rights.
    user.click("Uložit").click("Opravit").pick("status", "Jen přístupový vzor");
    user.type("lmodul", "SY").click("Nastavit práva");
    set("SPRAVA - Smí používat nabídku Správa", "F");
    user.click("Ulož").click("Uložit");

    user.click("Nový").type("jmeno", "Jana").type("uzjmeno", "jana").type("lheslo", "regál");
    user.pick("vzorpris", "Skladníci")
        .click("Uložit")
        .click("Opravit")
        .type("lmodul", "SK")
        .click("Nastavit práva");
    set("DEL - Mazat skladové lokace", "F");
    user.click("Ulož").click("Uložit").click("Zavřít");

    logInAgain("jana", "regál");
    ASSERT_EQ(session().gaktjmeno, "Jana");
    // An entry in brackets is shown but cannot be chosen. Jana's own rights were changed only for
    // locations, so this refusal comes from her template.
    EXPECT_THAT(user.menu(), Contains("(Správa)"));
    user.choose("Číselníky", "Skladové", "Skladové lokace");
    EXPECT_FALSE(user.isVisible("Smazat"));
    user.click("Nový").type("lokace", "02").type("loknazev", "Regál").click("Uložit");
    user.click("Opravit").type("loknazev", "Regál u vrat").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Název"), ElementsAre("Hlavní sklad", "Regál u vrat"));
    // Location 02 was made in BRNO, so the firm in DATA must not have it.
    EXPECT_FALSE(Database::at("DATA\\").open(skjelo::table.inSet("01"), "lokace").seek("02"));
}

} // namespace
} // namespace tavelorn
