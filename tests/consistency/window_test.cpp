/*
 * Drives the window of the consistency checks as a user would: it plants two wrong figures, runs
 * all checks without and then with repair, and reads the listed rows. The steps build on each
 * other, since the closing single check finds nothing only after the repair has run.
 */
#include "core/writes/write_context.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

TEST(ConsistencyWindow, ListsDifferencesAndRepairsThemWhenAsked) {
    TestShell shell;
    User& user = shell.logIn();
    user.start([] {
        Bookkeeper books(session().firm());
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
        WriteContext damage;
        damage.replica = true;
        // This one wrong figure accounts for both Rezervace rows; the header changed next gives
        // the Úhrady dokladů row.
        openTable(skstlo::table).update({{skstlo::rezvyd, 2}}, damage);
        openTable(sypohb::table).update({{sypohb::uhraz, 5}}, damage);
    });

    user.choose("Správa", "Kontroly dat", "Všechny kontroly");
    user.click("Spustit").sees("Nalezeno rozdílů: 3, z toho opraveno: 0.");
    EXPECT_THAT(user.column("rozdily", "Kontrola"), ElementsAre("Rezervace", "Rezervace", "Úhrady dokladů"));

    user.check("opravit").click("Spustit").sees("Chcete pokračovat?").click("OK");
    EXPECT_THAT(user.column("rozdily", "Výsledek"), ElementsAre("opraveno", "opraveno"));
    user.click("Protokol").sees("Protokol kontroly").press("ESC");
    user.click("Zavřít");

    user.choose("Správa", "Kontroly dat", "Úhrady dokladů");
    user.type("rozsah", "fp").click("Spustit").sees("Nebyl nalezen žádný rozdíl.");
}

} // namespace
} // namespace tavelorn
