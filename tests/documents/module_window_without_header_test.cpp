// A module window of a module whose row names no header table: it works in its module and unit, opens no
// header table and runs no opening hook, but its closing hook runs.

#include "accounting/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Worked by hand: the accounting module UC names no header table. Its window, opened for unit 01 with both
// hooks set, makes UC 01 the current module and unit, calls no opening hook, and calls the closing hook once
// with its name when it closes.
TEST(ModuleWindowWithoutHeader, RunsOnlyItsClosingHook) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    QStringList calls;
    for (const QString name : {"zapisotev", "zapiszav"})
        registry().routine(name, [&calls, name](const QString& window) { calls << name + " " + window; });
    firm.set("INITMODUL", "zapisotev", {.module = "UC"});
    firm.set("DESTMODUL", "zapiszav", {.module = "UC"});
    User user;
    user.start([] { GENMODUL("UC"); });
    EXPECT_EQ(session().gmodul, "UC");
    EXPECT_EQ(session().currentUnit("UC"), "01");
    EXPECT_TRUE(calls.isEmpty());
    const QString name = session().gaktobj;
    user.closeWindow();
    EXPECT_THAT(calls, testing::ElementsAre("zapiszav " + name));
}

} // namespace
} // namespace tavelorn
