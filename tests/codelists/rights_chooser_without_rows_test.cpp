// The chooser of rights to add to a user, opened where no right is left to offer.

#include "users_test.h"

namespace tavelorn {
namespace {

using RightsChooserWithoutRows = UsersTest;

// Worked by hand: under the plain list, a module that defines no rights (ZZ) opens "Nový" on an empty table.
// Marking all and unmarking all find no row to mark, and the confirming "Přidej" finds no chosen row: the
// user keeps no right at all, and the chooser's rows stay empty.
TEST_F(RightsChooserWithoutRows, MarksNothingAndAddsNothing) {
    addUser("O'Neil");
    firm.set("OLDPRIS", true, {"SY", "LUSK"});
    edit("O'Neil").type("lmodul", "zz").click("Nastavit práva").click("Nový");
    ASSERT_TRUE(user.rows("grid1").empty());
    for (const char* button : {"vse", "nic"})
        if (user.isEnabled(button))
            user.click(button);
    EXPECT_TRUE(user.rows("grid1").empty());
    user.click("Přidej");
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_TRUE(rightsOf("O'Neil").isEmpty());
}

} // namespace
} // namespace tavelorn
