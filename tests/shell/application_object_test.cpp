// The application object as a run meets it: the context before anybody logs in, the loop's mode by the start
// firm, and the program-wide tables without which it does not start.

#include "shell_test.h"

#include "platform/formula/formula.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

using ApplicationObject = ShellTest;

QString evaluated(const QString& formula) {
    return Formula(formula).evaluate().toDisplay();
}

// By hand: nobody logged in, no firm, the layout variant 01, the run flag up and today's date.
TEST_F(ApplicationObject, StartsWithTheContextOfNobodyLoggedIn) {
    shell.start();
    for (const auto& [formula, value] : {std::pair{"'[' + ALLTRIM(gaktjmeno) + ']'", "[]"},
                                         {"gfino", "0"},
                                         {"gwdno", "01"},
                                         {"IIF(gbeh, 'ano', 'ne')", "ano"},
                                         {"IIF(gsydata, 'ano', 'ne')", "ne"},
                                         {"'[' + ALLTRIM(ggrid + gaktzamek + gpathf) + ']'", "[]"},
                                         {"_urovendetailu", "0"},
                                         {"DTOC(gdatum)", "16.03.2026"}})
        EXPECT_EQ(evaluated(formula), value) << formula;
    EXPECT_EQ(user.title(), "Přihlášení do systému");
    user.press("ESC").sees("Heslo").press("ESC");
    EXPECT_TRUE(shell.isRunning() && !isLoggedIn()) << "the loop runs without a session";
    EXPECT_THAT(user.menu(), testing::ElementsAre("Systém", "Nápověda"));
}

// By hand: a start firm that does not exist is cleared, and the run is one without a start firm: the login
// offers the firms and no idle logout is armed.
TEST_F(ApplicationObject, AStartFirmThatDoesNotExistIsForgotten) {
    shell.start({"99"});
    EXPECT_EQ(evaluated("'[' + ALLTRIM(InSpoustenaFirma) + ']'"), "[]");
    shell.logIn();
    EXPECT_TRUE(isLoggedIn());
    EXPECT_EQ(session().gfino, 1);
}

// By hand: after a second of the clock the main window's clock reads the day and the time, 16.03.2026
// 09:30:0x, with a four-digit year and a 24-hour clock.
TEST_F(ApplicationObject, TheClockShowsTheDateAndTheTime) {
    shell.logIn().waits(std::chrono::seconds(1));
    EXPECT_TRUE(QRegularExpression("^16\\.03\\.2026 09:30:0\\d$").match(user.text("hodiny")).hasMatch())
        << user.text("hodiny").toStdString();
}

struct WithoutATable : ShellTest, testing::WithParamInterface<const char*> {};

// By hand: each of the hooks, the firms, the users and the menu before login is required; without it the
// program says it is not installed right and does not run.
TEST_P(WithoutATable, TheProgramDoesNotStart) {
    Database::at("MAIN\\").drop(GetParam());
    shell.start();
    user.sees("systémové tabulky")
        .sees(QString("Tabulka MAIN\\%1 neexistuje").arg(GetParam()))
        .click("OK")
        .sees("není správně nainstalován")
        .click("OK");
    EXPECT_FALSE(shell.isRunning());
}

INSTANTIATE_TEST_SUITE_P(, WithoutATable, testing::Values("SYEDIT00", "SYMAIN00", "SYLUSK00", "SYMENU00"));

// By hand: without the caption overrides the program starts and logs in as usual.
TEST_F(ApplicationObject, StartsWithoutItsCaptionOverrides) {
    if (Database::at("MAIN\\").has("SYCAPT00"))
        Database::at("MAIN\\").drop("SYCAPT00");
    shell.logIn();
    EXPECT_TRUE(isLoggedIn());
}

} // namespace
} // namespace tavelorn
