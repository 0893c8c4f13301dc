#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "maintenance/installation/install.h"
#include "platform/files/files.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/source_folder.h"
#include "support/test_shell.h"

namespace tavelorn {
namespace {

using namespace testing;

class FirstStart : public Test {
protected:
    FirstStart() { install(sourceFolder() + "/data", registry().classNames()); }

    TestShell shell;
    TemporaryFolder fresh;
    User& user = shell.user;
};

TEST_F(FirstStart, LeadsThroughTheNewFirmAndTheLoginToTheMainWindow) {
    shell.start().sees("Název firmy").type("Žlutý kůň s.r.o.").click("Vytvořit").click("Zavřít");
    user.sees("Firma je založena").click("OK");
    shell.logIn();

    EXPECT_EQ(Desktop::title(), "Žlutý kůň s.r.o. (_SPRAVCE, 16.03.2026) - Tavelorn");
    EXPECT_EQ(userRow()[sylusk::status], "A");
    EXPECT_THAT(listFiles("MAIN", "*.UID"), ElementsAre(session().gaktzamek + ".UID"));
    EXPECT_EQ(Formula("gfvakt + gskakt + gskciakt + gsklokace + gsyakt").evaluate(), "0101010100");

    user.start([] { runCommand("Konec"); });
    EXPECT_FALSE(shell.isRunning());
    EXPECT_THAT(listFiles("MAIN", "*.UID"), IsEmpty());
    EXPECT_FALSE(fileExists("Chyby.txt"));
}

TEST_F(FirstStart, AFirmMadeOnTheYearsLastDaysTakesDocumentsFromItsFirstDay) {
    Clock::set(DateTime{Date{2026, 12, 30}, 10, 0, 0});
    shell.start().sees("Název firmy").type("Žlutý kůň s.r.o.").click("Čtvrtletní").click("Vytvořit");
    user.click("Zavřít").sees("Firma je založena").click("OK");
    shell.logIn().choose("Prodej", "Faktury vydané").click("Nový doklad").type("vystdat", "1.1.2026");
    user.press("TAB");
    EXPECT_EQ(user.text("vystdat"), "01.01.2026");
    EXPECT_NE(user.focus(), "vystdat");
}

TEST_F(FirstStart, EndsWhenNoFirmIsCreated) {
    shell.start().sees("Název firmy").press("ESC").sees("Program není správně nainstalován.").click("OK");
    EXPECT_FALSE(shell.isRunning());
}

} // namespace
} // namespace tavelorn
