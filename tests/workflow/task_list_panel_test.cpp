// The task list's panel as it opens: the captions of its boxes, which boxes stand ready, and the case of what
// is typed into them.

#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct TaskListPanel : testing::Test {
    TestShell shell;
    User& user = shell.user;
};

TEST_F(TaskListPanel, OpensWithItsCaptionsAndOnlyItsSwitchesReady) {
    shell.logIn().choose("Systém", "Úkoly");
    EXPECT_EQ(user.title(), "Úkoly");
    for (const char* caption :
         {"Zobrazit dle:", "Zodpovídá", "Termín od", "do", "Nevyřízené", "Partnera", "Vyhledat"})
        user.sees(caption);
    EXPECT_FALSE(user.isChecked("izodp"));
    EXPECT_FALSE(user.isChecked("iterm"));
    EXPECT_FALSE(user.isChecked("idokl"));
    EXPECT_FALSE(user.isChecked("iprkod"));
    for (const char* box : {"zodpoved", "oddata", "dodata", "dokl", "prkod"})
        EXPECT_FALSE(user.isEnabled(box)) << box;
    EXPECT_EQ(user.text("oddata"), "");
    EXPECT_EQ(user.text("dodata"), "");

    user.check("idokl").type("dokl", "fv01").press("TAB");
    EXPECT_EQ(user.text("dokl"), "FV01");
    user.check("iprkod").type("prkod", "alfa").press("TAB");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    user.check("iterm");
    EXPECT_TRUE(user.isEnabled("oddata"));
    EXPECT_TRUE(user.isEnabled("dodata"));
}

} // namespace
} // namespace tavelorn
