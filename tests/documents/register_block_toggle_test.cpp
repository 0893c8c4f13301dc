// The block of a document toggled from the toolbar's mark button while the register's lock is on, also on a
// row whose document another user deleted meanwhile.

#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// Worked by hand: two invoices, edited 0 times each. The second is blocked from the toolbar (0 becomes -1).
// The first is then deleted by another user while it is selected; its toggle finds no document (SYMODS 7)
// and changes no other invoice: the second stays at -1.
TEST(RegisterBlockToggle, BlocksTheSelectedDocumentAndNoOtherWhenItIsGone) {
    TestShell shell;
    writeText(shell.path() + "/tavelorn.ini",
              "<ZAMEKHESLO>" + registerLockSetting("zamknout") + "</ZAMEKHESLO>");
    User& user = shell.logIn();
    shell.set("LOCKDOKL", true, {.module = "SY"});
    shell.set("DLEDATA", false, {.module = "FV"});
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber first = books.write("FV", {{"A1", 1, 200}});
    const DocumentNumber second = books.write("FV", {{"A1", 1, 200}});
    const auto listed = [&](const DocumentNumber& number) {
        return books.header(number)[sypohb::cislodokl].toString(0);
    };
    user.start([] { GENMODUL("FV"); });
    user.click("zamek").sees("Zadejte heslo").type("zamknout").press("ENTER");

    user.pick("doklady", listed(second)).click("b_sel");
    ASSERT_EQ(books.header(second)[sypohb::pocopra], -1);

    user.pick("doklady", listed(first));
    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seek(first));
    WriteContext elsewhere;
    elsewhere.servisni_stav = elsewhere.replica = true;
    headers.remove(elsewhere);
    user.click("b_sel").sees(messageText("SYMODS", 7)).click("OK");
    EXPECT_EQ(books.header(second)[sypohb::pocopra], -1);
}

} // namespace
} // namespace tavelorn
