#include "core/core_test.h"

#include "handles/skjelo.h"
#include "handles/tridy.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

using LookUpRoutines = CoreTest;

// A look-up opens its table apart and gives the caller back the work area it had selected, whether it finds
// anything or not; a key that runs past the end of the other one matches whole.
TEST_F(LookUpRoutines, LeaveTheCallersWorkAreaSelected) {
    openTable(tridy::table).insert({{tridy::trida, "okno01"}});
    openTable(skjelo::table).insert({{skjelo::lokace, "02"}});
    const Scope lent{{"list", ""}};
    runCommand("OpenF('SKJELO01', .F., 'lokace')");
    runCommand("SEEK '02'");

    EXPECT_EQ(evaluate("FINDCLASS(' OKNO01')"), true);
    EXPECT_EQ(workAreas::selected(), "SKJELO");
    EXPECT_EQ(evaluate("FINDCLASS('okno0')"), false) << "the whole name, not a leading part";
    EXPECT_EQ(workAreas::selected(), "SKJELO");
    runCommand("GENPOLE(gpathf + 'SKJELO01', 'lokace', 'lokace = \"02\"', 'lokace', @list)");
    EXPECT_EQ(evaluate("list[1]"), "02");
    EXPECT_EQ(workAreas::selected(), "SKJELO");
    EXPECT_EQ(evaluate("skjelo.lokace"), "02") << "the caller's table stands where it stood";
    runCommand("GENPOLE(gpathf + 'SKJELO01', 'lokace', 'lokace = \"77\"', '', @list)");
    EXPECT_EQ(workAreas::selected(), "SKJELO");

    EXPECT_EQ(evaluate("CompKey('AB', '')"), "AB");
    EXPECT_EQ(evaluate("CompKey('AB', 'XB')"), "");
}

} // namespace
} // namespace tavelorn
