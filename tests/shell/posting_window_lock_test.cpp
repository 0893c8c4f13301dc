// The posting window of a document that another login is editing: the user is told who holds it, the
// window opens all the same, and it leaves the other login's lock alone when it closes.

#include "shell_test.h"

#include "core/access/edit_lock.h"
#include "core/writes/write_context.h"
#include "documents/posting/posting_window.h"
#include "handles/sypohb.h"
#include "support/child_process.h"

namespace tavelorn {
namespace {

TEST_F(TwoWorkstations, ThePostingWindowOfADocumentHeldElsewhereLeavesTheLockToItsHolder) {
    addUser("EVA");
    shell.logIn();
    const Unit invoices(session().firm(), "FV", "01");
    std::optional<Cursor> document = invoices.open(sypohb::table);
    document->insert({{sypohb::vystdat, session().gdatum}}, WriteContext(invoices));
    const DocumentNumber number = (*document)[sypohb::doklad];

    ChildProcess eva("other_workstation", {"EVA"}, otherFolder());
    eva.readLine();
    ASSERT_EQ(eva.ask("lock"), "locked");
    user.start([number] { KontDokl(number, ""); }).sees("upravuje uživatel EVA").click("OK");
    EXPECT_EQ(user.title(), "Účtování dokladu : " + number.text()) << "it opens all the same";
    user.press("ESC");
    EXPECT_FALSE(user.windows().contains("Účtování dokladu : " + number.text()));

    // EVA still holds the document.
    user.start([&] { EXPECT_FALSE(ZamkniD(*document)); }).sees("upravuje uživatel EVA").click("OK");
    document.reset();
}

} // namespace
} // namespace tavelorn
