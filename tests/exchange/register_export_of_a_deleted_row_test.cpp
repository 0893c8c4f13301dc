// The Export button of a register on a listed document that another user deleted meanwhile.

#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// Worked by hand: the order register lists one order, whose unit names an exchange routine; exported, the
// routine is called once and EXPORT 8 tells it. Another user then deletes the order; its export finds no
// document (SYMODS 7): the routine is not called again and no number of the firm's export sequence is drawn.
TEST(RegisterExportOfADeletedRow, SaysNoDocumentIsSelectedAndExportsNothing) {
    TestShell shell;
    User& user = shell.logIn();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    books.changeUnit("OP", {{syjedn::import, "TESTEXP"}});
    shell.set("DLEDATA", false, {.module = "OP"});
    int calls = 0;
    registry().routine("TESTEXP", [&](const QString&, std::optional<int>) {
        ++calls;
        return 0;
    });
    user.start([] { GENMODUL("OP"); });
    ASSERT_EQ(user.rows("doklady").size(), 1u);
    user.click("Export").sees(messageText("EXPORT", 8)).click("OK");
    ASSERT_EQ(calls, 1) << "exported while it is there";
    const int drawn = workAreas::get("main").record()[symain::lastexp];

    Cursor headers = openHeaders(books.unit("OP"));
    ASSERT_TRUE(headers.seek(order));
    WriteContext elsewhere;
    elsewhere.servisni_stav = elsewhere.replica = true;
    headers.remove(elsewhere);

    user.click("Export").sees(messageText("SYMODS", 7)).click("OK");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(workAreas::get("main").record()[symain::lastexp], drawn);
}

} // namespace
} // namespace tavelorn
