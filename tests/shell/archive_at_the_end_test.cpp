// The archiving question at the end of a run: asked for the firm just left when it asks to be archived, and
// the archive made when the user agrees.

#include "shell_test.h"

#include "maintenance/firms/new_firm.h"

namespace tavelorn {
namespace {

using ArchiveAtTheEnd = ShellTest;

// By hand: the firm just left asks to be archived; with no outside archiver set, agreeing opens the program's
// own archive window "Archivace dat" on the firm's folder DATA\\, and the program ends when it is closed.
TEST_F(ArchiveAtTheEnd, AgreeingOpensTheArchiveWindowBeforeTheEnd) {
    openTable(symain::table).update({{symain::archivuj, "A"}});
    shell.logIn();
    command("Konec").sees("archivovat").click("OK");
    ASSERT_EQ(user.title(), "Archivace dat") << user.notices().join(" | ").toStdString();
    EXPECT_EQ(user.text("zdroj"), "DATA\\");
    user.click("Zavřít"); // the window has no close box
    EXPECT_FALSE(shell.isRunning());
}

// The same through the window's own button, since it has no close box: the program still runs while the
// window is open, "Archivovat" puts the one archive of firm 1 into the chosen folder, and the program ends.
TEST_F(ArchiveAtTheEnd, TheArchiveOfTheEndIsMadeBeforeTheProgramEnds) {
    openTable(symain::table).update({{symain::archivuj, "A"}});
    makeFolder("ARCHIVY");
    shell.logIn();
    command("Konec").sees("archivovat").click("OK");
    ASSERT_EQ(user.title(), "Archivace dat");
    EXPECT_EQ(user.text("zdroj"), "DATA\\");
    EXPECT_TRUE(shell.isRunning());
    user.click("seldir").picksFile(shell.path() + "/ARCHIVY").click("Archivovat");
    EXPECT_FALSE(shell.isRunning());
    const QStringList made = listFiles("ARCHIVY");
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].startsWith("AR") && made[0].endsWith(".001")) << made[0].toStdString();
}

// By hand: another firm asks to be archived, but the one just left does not: nothing is asked.
TEST_F(ArchiveAtTheEnd, AnotherFirmsWishIsNotAsked) {
    const int other = createFirm({.name = "Jiná", .folder = "JINA", .firstDay = {2026, 1, 1}});
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(other));
    firms.update({{symain::archivuj, "A"}});
    shell.start({"1"});
    shell.logIn();
    ASSERT_EQ(session().gfino, 1);
    command("Konec");
    EXPECT_FALSE(user.isAsked("archivovat"));
    EXPECT_FALSE(shell.isRunning());
}

} // namespace
} // namespace tavelorn
