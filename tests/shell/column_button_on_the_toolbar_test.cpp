// The data toolbar's column button: enabled only while a data list is active, and opening the chooser of that
// list.

#include "shell_test.h"

namespace tavelorn {
namespace {

using ColumnButtonOnTheToolbar = ShellTest;

// By hand: with no list open the button is disabled; over the list of locations it opens the chooser of that
// list's columns; with the list closed it is disabled again.
TEST_F(ColumnButtonOnTheToolbar, IsEnabledOnlyWhileAListIsActive) {
    shell.logIn();
    EXPECT_FALSE(user.isEnabled("filtr"));
    user.choose("Číselníky", "Skladové", "Skladové lokace");
    const QString list = user.title();
    EXPECT_TRUE(user.isEnabled("filtr"));
    user.click("filtr");
    EXPECT_EQ(user.title(), "Výběr zobrazených sloupců");
    EXPECT_FALSE(user.rows("seznam").empty());
    user.click("Zavřít");
    EXPECT_EQ(user.title(), list);
    user.closeWindow();
    EXPECT_FALSE(user.isEnabled("filtr"));
}

} // namespace
} // namespace tavelorn
