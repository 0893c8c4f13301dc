// The selection toolbar at the ends of its table: first and last on a table with no rows, and marking every
// row while the table stands past its last row.

#include "code_lists_test.h"
#include "codelists/definitions/list_toolbars.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

using SelectionToolbarEnds = CodeListsTest;

constexpr Field<QString> kod{"KOD"};
constexpr Field<bool> zmena{"ZMENA"};

Cursor scratch() {
    return makeScratchTable({FieldDefinition::parse("KOD", "C 1"), FieldDefinition::parse("ZMENA", "L")}, {});
}

TEST_F(SelectionToolbarEnds, FirstAndLastOnAnEmptyTableLeaveItAtItsEnd) {
    Cursor rows = scratch();
    const Alias shared{"vyber", rows};
    user.start([] {
        workAreas::select("vyber");
        Window::open<vybrtool>();
    });
    user.click("Command1");
    EXPECT_TRUE(rows.atEnd());
    user.click("Command2");
    EXPECT_TRUE(rows.atEnd());
}

// Standing past the last row, marking and unmarking every row leaves it there.
TEST_F(SelectionToolbarEnds, MarkingEveryRowFromPastTheLastLeavesItThere) {
    Cursor rows = scratch();
    for (const char* code : {"A", "B", "C"})
        rows.insert({{kod, code}});
    rows.goToEnd();
    const Alias shared{"vyber", rows};
    user.start([] {
        workAreas::select("vyber");
        Window::open<vybrtool>();
    });
    user.click("Command3");
    EXPECT_TRUE(rows.atEnd());
    int marked = 0;
    for (const Record& row : rows.openAgain().all())
        marked += row[zmena] ? 1 : 0;
    EXPECT_EQ(marked, 3);
    user.click("Command4");
    EXPECT_TRUE(rows.atEnd());
    marked = 0;
    for (const Record& row : rows.openAgain().all())
        marked += row[zmena] ? 1 : 0;
    EXPECT_EQ(marked, 0);
}

} // namespace
} // namespace tavelorn
