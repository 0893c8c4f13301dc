#include "shell_test.h"

#include "core/messages.h"
#include "maintenance/firms/new_firm.h"

namespace tavelorn {
namespace {

using WorkingDateWindow = ShellTest;

// The firm "Loni" keeps the year 2025, so its period runs from 1.1.2025 to 31.12.2025; the login puts the
// working date on its last day.
TEST_F(WorkingDateWindow, TakesTheLastDayOfThePeriodAndAfterARefusedDayEscKeepsWhatWasThere) {
    createFirm({.name = "Loni", .folder = "LONI", .firstDay = {2025, 1, 1}});
    shell.start({"2"});
    shell.logIn().sees("Pracovní datum je proto 31.12.2025").click("OK");

    // One day after the end of the period: refused, the focus stays, and Esc leaves the date and the caption.
    user.choose("Systém", "Pracovní datum…");
    EXPECT_EQ(user.title(), "Změna data v aplikaci");
    EXPECT_EQ(user.text("datum"), "31.12.2025") << "the box starts with the working date";
    user.type("datum", "1.1.2026").press("ENTER").sees(messageText("SYSTEM", 7)).click("OK");
    EXPECT_EQ(user.focus(), "datum");
    user.press("ESC");
    EXPECT_NE(user.title(), "Změna data v aplikaci");
    EXPECT_EQ(session().gdatum, Date(2025, 12, 31));
    EXPECT_EQ(Desktop::title(), "Loni (_SPRAVCE, 31.12.2025) - Tavelorn");

    // A day within the period, then the last day itself: each is taken and shown in the caption.
    user.choose("Systém", "Pracovní datum…").type("datum", "30.6.2025").press("ENTER");
    EXPECT_EQ(session().gdatum, Date(2025, 6, 30));
    EXPECT_EQ(Desktop::title(), "Loni (_SPRAVCE, 30.06.2025) - Tavelorn");
    user.choose("Systém", "Pracovní datum…");
    EXPECT_EQ(user.text("datum"), "30.06.2025");
    user.type("datum", "31.12.2025").press("ENTER");
    EXPECT_EQ(session().gdatum, Date(2025, 12, 31));
    EXPECT_EQ(Desktop::title(), "Loni (_SPRAVCE, 31.12.2025) - Tavelorn");
}

} // namespace
} // namespace tavelorn
