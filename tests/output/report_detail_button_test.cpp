// The detail button of a report's result, as the report set's definition of the detail gives it.

#include "journal_entries.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/sysest.h"
#include "platform/forms/window.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct ReportDetailButton : testing::Test {
    ReportDetailButton() {
        shell.logIn();
        postByHand(Unit(session().firm(), "UD", "01"), Date(2026, 3, 2),
                   {{"221", true, 100}, {"311", false, 100}});
    }
    TestShell shell;
    User& user = shell.user;
};

// By hand: the button is there only when both the detail's view and its condition are filled; an empty
// condition beside a view hides it as an empty view does.
TEST_F(ReportDetailButton, NeedsTheConditionBesideTheView) {
    struct Case {
        const char* view;
        const char* condition;
        bool shown;
    };
    for (const Case& c : {Case{"UCKOHB10", "", false}, Case{"UCKOHB10", "'doklad = \"x\"'", true}}) {
        SCOPED_TRACE(c.condition);
        Cursor definitions = openTable(sysest::table, "sestkod");
        ASSERT_TRUE(definitions.seek("UCDENIK"));
        definitions.update({{sysest::detzobr, c.view}, {sysest::detwhere, c.condition}});
        user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
        // The data toolbar has a button of that name too.
        const auto result = Window::active();
        ASSERT_TRUE(result && result->find("detail"));
        EXPECT_EQ(result->control("detail").isVisible(), c.shown);
        user.click("Zavřít").click("Skončit");
    }
}

} // namespace
} // namespace tavelorn
