// The summary dialog of a report's result and the two windows of the report that it stands over.

#include "journal_entries.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "platform/forms/window.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct SummaryDialogOwner : testing::Test {
    SummaryDialogOwner() {
        shell.logIn();
        postByHand(Unit(session().firm(), "UD", "01"), Date(2026, 3, 2),
                   {{"221", true, 100}, {"311", false, 100}});
    }
    /// The journal's selection window and its result, with the summary dialog open over them.
    std::pair<std::shared_ptr<Window>, std::shared_ptr<Window>> openDialog() {
        user.choose("Účetnictví", "Sestavy", "Deník");
        const std::shared_ptr<Window> selection = Window::active();
        user.click("Zobrazit");
        const std::shared_ptr<Window> result = Window::active();
        user.click("Souhrn");
        EXPECT_EQ(user.title(), "Souhrnné zobrazení");
        return {selection, result == selection ? nullptr : result};
    }

    TestShell shell;
    User& user = shell.user;
};

// By hand: while the summary dialog is in front, the journal's selection window and its result are both
// disabled, and turning to the result brings the dialog forward instead. "Zavřít" hides the dialog and gives
// the result back: it is in front with its summary button and grid enabled (the selection window stays
// disabled behind the result, as it is whenever the result is active).
TEST_F(SummaryDialogOwner, IsAloneInUseWhileShownAndGivesTheResultBackWhenClosed) {
    const auto [selection, result] = openDialog();
    ASSERT_TRUE(selection && result);
    EXPECT_FALSE(selection->isEnabled());
    EXPECT_FALSE(result->isEnabled());
    user.switchTo("Nabídka modulů").switchTo("Deník účetních zápisů");
    EXPECT_EQ(user.title(), "Souhrnné zobrazení");
    user.click("Zavřít");
    ASSERT_EQ(Window::active(), result);
    EXPECT_TRUE(user.isEnabled("souhrn"));
    EXPECT_TRUE(user.isEnabled("zobraz"));
    EXPECT_FALSE(selection->isEnabled());
}

} // namespace
} // namespace tavelorn
