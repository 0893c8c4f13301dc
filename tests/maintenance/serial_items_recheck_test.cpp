// The re-check of the items that keep serial numbers, started from its menu row by name: a list without such
// items is left untouched and the end is still told; the index rebuild refuses a user who may not hold the
// firm alone before asking for a folder.

#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/sylusk.h"
#include "maintenance/maintenance_test.h"
#include "maintenance/utilities.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

struct SerialItemsRecheck : testing::Test {
    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
};

TEST_F(SerialItemsRecheck, AListWithoutSerialItemsIsLeftAsItWas) {
    Cursor items = firm.unit("SK").open(skcisl::table);
    items.insert({{skcisl::kod, "A"}});
    items.insert({{skcisl::kod, "B"}});
    int writes = 0;
    rules::bind(skcisl::table, {.after = [&](const RowWrite&) { ++writes; }});
    makeCurrent(firm.unit("SK"));
    script.expect(messageText("SYSTEM", 106));
    registry().call("TESTSKZBSC", {});
    EXPECT_EQ(writes, 0);
}

TEST_F(SerialItemsRecheck, TheIndexRebuildRefusesAUserWithoutTheFirmToHimself) {
    Cursor user = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(user.seek("_SPRAVCE", 1));
    user.update({{sylusk::status, "A"}});
    script.expect(messageText("SYSTEM", 105)); // and no folder is asked for
    registry().call("OBNOVCDX", {});
}

} // namespace
} // namespace tavelorn
