#include "core/messages.h"
#include "handles/syjedn.h"
#include "platform/forms/menu.h"
#include "ui/launchers/launchers.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using UnitChoice = UiTest;

// The user stands on UC 02 in the choice of the accounting unit when another user deletes that unit. "Vyber"
// then makes neither the deleted unit nor UC 03, which now stands in its place, the accounting unit; the user
// is told that the unit is gone.
TEST_F(UnitChoice, OfAUnitDeletedMeanwhileChoosesNoOtherUnit) {
    Cursor units = openTable(syjedn::table);
    units.insert({{syjedn::modul, "UC"}, {syjedn::jednno, "02"}, {syjedn::nazev, "Pobočka"}});
    Cursor branch = units.openAgain();
    ASSERT_TRUE(branch.goTo(units.recordNumber()));
    units.insert({{syjedn::modul, "UC"}, {syjedn::jednno, "03"}, {syjedn::nazev, "Sklad"}});
    defineMenu("g_ucmain");
    const QString before = session().gucakt;
    user.start([] { SELJEDN("UC"); });
    ASSERT_THAT(user.column("grid1", "Jednotka"), ElementsAre("01", "02", "03"));
    user.pickRow("grid1", 1);
    branch.remove();

    user.click("Vyber").sees(messageText("SYMODS", 9)).click("OK");
    EXPECT_NE(session().gucakt, "03");
    EXPECT_NE(session().gucakt, "02");
    EXPECT_EQ(session().gucakt, before);
}

} // namespace
} // namespace tavelorn
