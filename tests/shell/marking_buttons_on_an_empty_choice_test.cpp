// The data toolbar's marking buttons over the chooser of rights, with rows to mark and with none.

#include "platform/tables/work_areas.h"
#include "shell_test.h"

namespace tavelorn {
namespace {

using MarkingButtonsOnAnEmptyChoice = ShellTest;

// By hand: the chooser of a module with rights to offer (SK) has a current row, so the three marking buttons
// are enabled while it is in front; that of a module that defines none (ZZ) has no current row, so they stay
// disabled. When the chooser is left with "Skonči" they are disabled again, and the work area that the caller
// had selected is selected again, though the user moved through the chooser's rows.
TEST_F(MarkingButtonsOnAnEmptyChoice, StayDisabledWithoutACurrentRow) {
    addUser("EVA");
    grant("_SPRAVCE", "OLDPRIS", true, {"SY", "LUSK"});
    shell.logIn();
    for (const auto& [module, offered] : {std::pair{"sk", true}, std::pair{"zz", false}}) {
        SCOPED_TRACE(module);
        user.choose("Správa", "Uživatelé");
        const int row = user.column("polozky", "Jméno uživatele").indexOf("EVA");
        ASSERT_GE(row, 0);
        user.pickRow("polozky", row).click("Opravit");
        user.type("lmodul", module).click("Nastavit práva");
        const QString caller = workAreas::selected();
        ASSERT_FALSE(caller.isEmpty());
        user.click("Nový");
        ASSERT_EQ(user.title(), "Výběr položek");
        ASSERT_EQ(user.rows("grid1").empty(), !offered);
        for (const char* button : {"b_sel", "b_selall", "b_selno"})
            EXPECT_EQ(user.isEnabled(button), offered) << button;
        if (offered)
            user.pickRow("grid1", 0).press("DOWN", "DOWN");
        user.click("Skonči");
        EXPECT_NE(user.title(), "Výběr položek");
        EXPECT_EQ(workAreas::selected(), caller) << "the caller's work area, after moving through the grid";
        for (const char* button : {"b_sel", "b_selall", "b_selno"})
            EXPECT_FALSE(user.isEnabled(button)) << button << " after the chooser is gone";
        while (user.title() != "Nabídka modulů" && !user.title().isEmpty())
            user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
