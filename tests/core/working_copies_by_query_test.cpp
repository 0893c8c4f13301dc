#include "core/core_test.h"

#include "handles/skjelo.h"
#include "platform/formula/formula.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

using WorkingCopiesByQuery = CoreTest;

// With the right SQLDOC a working copy is made by a query, and holds the same as one copied along the tag: of
// A1, A2, A3 (deleted) and B1 under a filter that hides A2, the key A gives A1 and A2, descending A2 first;
// the source's filter is back afterwards and it is still the selected table; a key that no row has gives an
// empty copy, and each copy carries the source's tags.
TEST_F(WorkingCopiesByQuery, HoldWhatACopyAlongTheTagHolds) {
    firm.set("SQLDOC", true, {"SY"});
    Cursor locations = openTable(skjelo::table, "lokace");
    for (const char* code : {"A1", "A2", "A3", "B1"})
        locations.insert({{skjelo::lokace, code}});
    ASSERT_TRUE(locations.seek("A3"));
    locations.remove();
    runCommand("OpenF('SKJELO01', .F.)");
    workAreas::get("skjelo").setFilter(Formula("lokace <> 'A2'"));

    runCommand("MkDoc('skjelo', 'xjelo', 'lokace', 'A', 'LOKACE', 'lokace', .T.)");
    runCommand("MkDoc('skjelo', 'xprazdna', 'lokace', '09', 'LOKACE', 'lokace')");
    EXPECT_EQ(evaluate("xjelo.lokace + '/' + STR(RECCOUNT('xjelo'), 1)"), "A2/2");
    runCommand("SELECT xjelo");
    runCommand("SKIP");
    EXPECT_EQ(evaluate("xjelo.lokace"), "A1");
    EXPECT_EQ(evaluate("FILTER('skjelo')"), "lokace <> 'A2'");
    runCommand("SELECT skjelo");
    runCommand("MkDoc('skjelo', 'xdalsi', 'lokace', 'B', 'LOKACE')");
    EXPECT_EQ(workAreas::selected(), "SKJELO");
    EXPECT_EQ(evaluate("RECCOUNT('xdalsi')"), 1);
    EXPECT_EQ(evaluate("RECCOUNT('xprazdna')"), 0);
    EXPECT_TRUE(workAreas::get("xprazdna").hasTag("lokace"));
    EXPECT_TRUE(workAreas::get("xjelo").hasTag("lokace"));
    EXPECT_NE(workAreas::get("xjelo").tableName(), workAreas::get("xprazdna").tableName());
    for (const char* alias : {"xjelo", "xprazdna", "xdalsi"})
        runCommand(QString("RmDoc('%1')").arg(alias));
    EXPECT_FALSE(workAreas::find("xjelo"));
}

} // namespace
} // namespace tavelorn
