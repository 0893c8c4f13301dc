// A code list of just under, at and just over fifty rows: every row is listed in key order, and what another
// login changes or deletes meanwhile is shown at the latest when the list is next activated.

#include "code_lists_test.h"

namespace tavelorn {
namespace {

struct SmallListResults : CodeListsTest, testing::WithParamInterface<int> {
    /// The firm's own 01 and the locations 02 onwards, so many rows in all.
    QStringList fillTo(int count) const {
        QStringList codes{"01"};
        for (int code = 2; code <= count; ++code)
            codes << QString("%1").arg(code, 2, 10, QChar('0'));
        addLocations(codes.mid(1));
        return codes;
    }
};

// Hand working for n rows: codes 01 … n in key order. Another login renames 05 "Dílna" and deletes 07 while
// the list is shown. Editing 05 opens it as "Dílna"; closing the editor activates the list again: 05 is shown
// as "Dílna" and 07 is gone, n − 1 rows.
TEST_P(SmallListResults, ShowAnotherLoginsChangeAtTheNextActivation) {
    const int count = GetParam();
    const QStringList codes = fillTo(count);
    int stored = 0;
    for (const Record& row : locations().all())
        stored += !row[skjelo::lokace].isEmpty();
    ASSERT_EQ(stored, count);
    openLocations();
    EXPECT_EQ(user.column("polozky", "Lokace"), codes);

    Cursor table = locations();
    ASSERT_TRUE(table.seek("05"));
    table.update({{skjelo::loknazev, "Dílna"}});
    ASSERT_TRUE(table.seek("07"));
    table.remove();

    user.pick("polozky", "05").click("Opravit");
    EXPECT_EQ(user.text("loknazev"), "Dílna");
    user.closeWindow();
    QStringList left = codes;
    left.removeAll("07");
    EXPECT_EQ(user.column("polozky", "Lokace"), left);
    EXPECT_TRUE(user.rows("polozky").at(4).contains("Dílna"));
}

INSTANTIATE_TEST_SUITE_P(Rows, SmallListResults, testing::Values(49, 50, 51));

} // namespace
} // namespace tavelorn
