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
        postByHand(Unit(session().firm(), "UD", "01"), Date(2026, 3, 2), {{"221", true, 100}, {"311", false, 100}});
    }
    TestShell shell;
    User& user = shell.user;
};

// By hand: while the summary dialog is in front, the journal's selection window and its result are both
// disabled. When the user turns to another window, the result is enabled again but the selection window
// stays disabled; back in the dialog both are disabled once more, and closing it enables both.
TEST_F(SummaryDialogOwner, IsAloneInUseWhileItIsInFront) {
    user.choose("Účetnictví", "Sestavy", "Deník");
    const std::shared_ptr<Window> selection = Window::active();
    ASSERT_TRUE(selection);
    user.click("Zobrazit");
    const std::shared_ptr<Window> result = Window::active();
    ASSERT_TRUE(result && result != selection);
    user.click("Souhrn");
    ASSERT_EQ(user.title(), "Souhrnné zobrazení");
    EXPECT_FALSE(selection->isEnabled());
    EXPECT_FALSE(result->isEnabled());

    user.switchTo("Nabídka modulů");
    EXPECT_TRUE(result->isEnabled());
    EXPECT_FALSE(selection->isEnabled());

    user.switchTo("Souhrnné zobrazení");
    EXPECT_FALSE(selection->isEnabled());
    EXPECT_FALSE(result->isEnabled());
    user.click("Zavřít");
    EXPECT_NE(user.title(), "Souhrnné zobrazení");
    EXPECT_TRUE(selection->isEnabled());
    EXPECT_TRUE(result->isEnabled());
}

} // namespace
} // namespace tavelorn
