// A code list of more than a thousand rows, queried without a filter, shows the rows that are deleted no more
// than a smaller one does: a deleted row is gone, not marked.

#include "code_lists_test.h"
#include "codelists/lists/sycisl.h"
#include "core/open_tables.h"

namespace tavelorn {
namespace {

struct LargeListDeletedRows : CodeListsTest {
    /// Adds locations of two-character codes until the table holds `count` rows; the codes added, in order.
    QStringList fillTo(int count) const {
        const QString digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        QStringList added;
        Cursor table = locations();
        int rows = table.all().count();
        for (int i = 0; rows < count; ++i) {
            const QString code = QString(digits[i / 36]) + digits[i % 36];
            if (table.seek(code))
                continue;
            table.insert({{skjelo::lokace, code}, {skjelo::loknazev, "Sklad " + code}});
            added << code;
            ++rows;
        }
        return added;
    }
    void open() {
        user.start([] { GENCISLCLAS("sycisl", {.code = "SKJELO", .unit = "01", .tag = "lokace"}); });
    }
    QStringList listed() { return user.column("polozky", "Lokace"); }
    void removeMeanwhile(const QString& code) const {
        Cursor table = locations();
        ASSERT_TRUE(table.seek(code));
        table.remove();
    }
};

// At 1000 rows and at 1001 alike, a row that another user deletes is not listed, and one that the list
// deletes is not listed either; every live row is.
TEST_F(LargeListDeletedRows, NoDeletedRowIsListedAtAThousandRowsOrOneMore) {
    for (const int count : {1000, 1001}) {
        SCOPED_TRACE(count);
        const QStringList added = fillTo(count);
        ASSERT_GE(added.size(), 3);
        open();
        ASSERT_EQ(listed().size(), count);
        removeMeanwhile(added[0]);
        user.closeWindow();
        open();
        QStringList shown = listed();
        EXPECT_EQ(shown.size(), count - 1);
        EXPECT_FALSE(shown.contains(added[0]));
        user.pick("polozky", added[1]).click("Smazat").sees("Opravdu").click("OK");
        shown = listed();
        EXPECT_EQ(shown.size(), count - 2);
        EXPECT_FALSE(shown.contains(added[1]));
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
