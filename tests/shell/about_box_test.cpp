/*
 * Opens the about box from the help menu without a login, checks the texts it shows, and closes it
 * once by Esc and once by its button.
 */
#include "shell_test.h"

#include <QDir>

namespace tavelorn {
namespace {

using AboutBox = ShellTest;

TEST_F(AboutBox, NamesTheProgramItsDistributorItsVersionAndItsFolder) {
    shell.start().press("ESC"); // no login: the about box is there all the same
    user.press("ESC");
    user.choose("Nápověda", "O aplikaci");
    EXPECT_EQ(user.title(), "Informace o aplikaci");
    user.sees("Tavelorn")
        .sees("Distribuce zajišťuje :")
        .sees("Verdasko s.r.o.")
        .sees("Kořenový adresář systému");
    EXPECT_TRUE(user.text("verze").startsWith("Verze : ")) << user.text("verze").toStdString();
    // The bare prefix would pass the check above, so a longer text proves that something follows
    // it.
    EXPECT_GT(user.text("verze").size(), QString("Verze : ").size());
    // Both paths are cleaned so that a trailing slash or doubled separator does not fail the
    // comparison.
    EXPECT_EQ(QDir::cleanPath(user.text("cesta")), QDir::cleanPath(shell.path()));
    user.press("ESC");
    EXPECT_NE(user.title(), "Informace o aplikaci");

    user.choose("Nápověda", "O aplikaci").click("Skončit");
    EXPECT_NE(user.title(), "Informace o aplikaci");
}

} // namespace
} // namespace tavelorn
