/*
 * Runs a second login as a process of its own beside the one in the test, and checks who keeps the
 * user's row, the locks and the session when they meet. The child first prints its session id and
 * then answers orders such as lock or edit, so waiting for its line also makes sure that it has
 * got that far.
 */
#include "shell_test.h"

#include "core/access/edit_lock.h"
#include "core/writes/write_context.h"
#include "handles/sypohb.h"
#include "platform/files/paths.h"
#include "support/child_process.h"

namespace tavelorn {
namespace {

using namespace testing;
using namespace std::chrono_literals;

TEST_F(TwoWorkstations, ASecondLoginOfAUserAsksBeforeItTakesOver) {
    ChildProcess first("other_workstation", {"_SPRAVCE"}, otherFolder());
    const QString firstId = first.readLine();

    // ENTER alone must not take over: the row keeps the first login's id. Only the click on OK in
    // the next attempt replaces it.
    shell.logIn().sees("přihlášen jinde").press("ENTER").sees("pracuje jinde").click("OK");
    EXPECT_EQ(rowOf()[sylusk::userident], firstId);

    shell.logIn().sees("přihlášen jinde").click("OK");
    // Waits for the first process to end, so that its logout is over before the row is checked.
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(rowOf()[sylusk::userident], session().gaktzamek);
    EXPECT_EQ(rowOf()[sylusk::status], "A"); // the logout of the first one has left the row alone
}

TEST_F(TwoWorkstations, ALoginThatWasTakenOverEndsWithoutQuestions) {
    openTable(symain::table).update({{symain::archivuj, "A"}});
    shell.logIn();
    const QString firstId = session().gaktzamek;
    openWindow();
    ChildProcess second("other_workstation", {"_SPRAVCE", "take-over"}, otherFolder());
    const QString secondId = second.readLine();

    user.waits(1s);
    EXPECT_THAT(user.notices(), Contains("Došlo k závažné chybě, program bude ukončen."));
    EXPECT_FALSE(shell.isRunning());
    EXPECT_FALSE(sessionLives(firstId));
    EXPECT_TRUE(sessionLives(secondId));
}

TEST_F(TwoWorkstations, AKilledLoginHoldsNeitherItsDocumentNorItsUser) {
    addUser("EVA");
    shell.logIn();
    const Unit invoices(session().firm(), "FV", "01");
    std::optional<Cursor> document = invoices.open(sypohb::table);
    document->insert({{sypohb::vystdat, session().gdatum}}, WriteContext(invoices));

    ChildProcess eva("other_workstation", {"EVA"}, otherFolder());
    const QString evaId = eva.readLine();
    ASSERT_EQ(eva.ask("lock"), "locked");
    user.start([&] { EXPECT_FALSE(ZamkniD(*document)); }).sees("upravuje uživatel EVA").click("OK");

    // A killed process runs no logout, so the lock must fall with the process itself. The same
    // document that was refused a moment ago can then be locked.
    eva.kill();
    user.start([&] { EXPECT_TRUE(ZamkniD(*document)); });
    EXPECT_EQ((*document)[sypohb::ajmeno], session().gaktzamek);
    document.reset();

    command("yksystem.adduser()");
    shell.logIn("eva");
    EXPECT_EQ(session().gaktjmeno, "EVA");
    EXPECT_EQ(rowOf("EVA")[sylusk::userident], session().gaktzamek);
    EXPECT_FALSE(sessionLives(evaId));
}

TEST_F(TwoWorkstations, ARowThatAnotherProcessEditsIsOnlyShownThereAndCannotBeDeleted) {
    addUser("EVA");
    ChildProcess eva("other_workstation", {"EVA"}, otherFolder());
    eva.readLine();
    ASSERT_EQ(eva.ask("edit"), "editing");

    shell.logIn().choose("Číselníky", "Skladové", "Skladové lokace");
    user.click("Opravit").sees("upravuje uživatel EVA").click("OK");
    EXPECT_TRUE(user.isReadOnly("loknazev"));
    EXPECT_FALSE(user.isVisible("Command2"));
    user.click("Zavřít").click("Smazat").sees("upravuje uživatel EVA").click("OK");
    EXPECT_THAT(user.column("polozky", "Lokace"), ElementsAre("01"));

    // Once the other process leaves the row, the same list opens it for editing, without a new
    // login.
    ASSERT_EQ(eva.ask("leave"), "left");
    user.click("Opravit");
    EXPECT_FALSE(user.isReadOnly("loknazev"));
}

} // namespace
} // namespace tavelorn
