// The choice of the firm to archive, given up: the archiving goes no further.

#include "codelists/module.h"
#include "handles/symain.h"
#include "maintenance/module.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

class ArchiveFirmChoice : public testing::Test {
protected:
    ArchiveFirmChoice() {
        Clock::set(DateTime(Date(2024, 1, 31), 0));
        openTable(symain::table)
            .insert({{symain::fino, 7}, {symain::hlavfi, "Druhá s.r.o."}, {symain::pathf, "DRUHA\\"}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    ~ArchiveFirmChoice() override { Clock::set({}); }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerMaintenance}};
    User user;
};

// Skončit and Esc in the chooser give no firm, and then nothing is asked and no archiving window opens.
TEST_F(ArchiveFirmChoice, NoFirmChosenArchivesNothing) {
    for (const char* end : {"Skončit", "ESCAPE"}) {
        SCOPED_TRACE(end);
        user.choose("Správa", "Údržba", "Archivace dat…");
        ASSERT_EQ(user.title(), "Vyberte firmu");
        user.pick("seznam", "Druhá s.r.o.");
        if (QString(end) == "ESCAPE")
            user.press(end);
        else
            user.click(end);
        EXPECT_THAT(user.windows(), Not(Contains(QString("Vyberte firmu"))));
        EXPECT_THAT(user.windows(), Not(Contains(QString("Archivace dat"))));
        EXPECT_NE(user.focus(), "heslo") << "no confirmation of access is asked";
    }
}

} // namespace
} // namespace tavelorn
