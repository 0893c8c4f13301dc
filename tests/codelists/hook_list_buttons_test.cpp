// The list of field hooks takes its insert and edit from hook rows of its own: without them the two buttons
// do nothing.

#include "code_lists_test.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/syedit.h"

namespace tavelorn {
namespace {

using HookListButtons = CodeListsTest;

TEST_F(HookListButtons, WithoutTheirHookRowsInsertAndEditDoNothing) {
    int removed = 0;
    for (const char* control : {"COMMAND2", "COMMAND3"}) {
        Cursor rows = openTable(syedit::table);
        while (rows.locate([&](const Record& row) {
            return row[syedit::modul] == u"SY" && row[syedit::soubor] == u"EDIT" &&
                   row[syedit::polozka].compare(control, Qt::CaseInsensitive) == 0;
        })) {
            GuardedTransaction transaction(rows.database());
            MainDele(rows);
            transaction.commit();
            ++removed;
        }
    }
    ASSERT_EQ(removed, 2) << "the installation binds both buttons";
    const int before = openTable(syedit::table).all().count();
    user.choose("Správa", "Definice", "Doplňkový datový slovník");
    const QStringList windows = user.windows();
    user.click("Vlož");
    EXPECT_EQ(user.windows(), windows);
    user.pickRow("grid1", 0).click("Edituj");
    EXPECT_EQ(user.windows(), windows);
    EXPECT_EQ(openTable(syedit::table).all().count(), before);
}

} // namespace
} // namespace tavelorn
