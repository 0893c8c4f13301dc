// Route look-ups as a report layout calls them by name: working days across a public holiday, and a machine
// that the register lacks.

#include "handles/skctab.h"
#include "platform/formula/formula.h"
#include "platform/tables/work_areas.h"
#include "route_month.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(RouteLookUpEdges, AsALayoutCallsThemTheyKeepItsTableAndKnowNoHolidays) {
    TestFirm firm{routeModules()};
    firm.unit("SK")
        .open(skctab::table)
        .insert({{skctab::ckat, "T5"}, {skctab::mnoz, 10}, {skctab::prircena, 90}});
    workAreas::add("zdroj", firm.unit("SK").open(skctab::table));
    workAreas::select("zdroj");
    struct Case {
        const char* formula;
        Decimal value;
    };
    const Case cases[]{
        // Friday 1 May (a public holiday, counted all the same), then 4 to 8 and Monday 11 May.
        {"VRATPRACDNY({30.4.2026}, {11.5.2026})", 7},
        {"VRATKAVAKOMOMN('NIKDE', 'KAVA')", 0},
        {"VRATKAVAKOMOCN('NIKDE', 'KAVA', {2.3.2026})", 0},
        {"VRATCKAT('T5', 10)", 90},
        {"VRATCKAT('T5', 3)", 90}, // below every tier: its largest
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Formula(each.formula).evaluate().as<Decimal>(), each.value) << each.formula;
        EXPECT_EQ(workAreas::selected(), "ZDROJ") << each.formula;
    }
    workAreas::closeAll();
}

} // namespace
} // namespace tavelorn
