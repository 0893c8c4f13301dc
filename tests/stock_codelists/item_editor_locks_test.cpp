// The stock item editor and the edit lock of its row: held while the item is edited and given back on
// closing, and an item that another login edits is only shown, its lock left to that login.

#include "core/access/edit_lock.h"
#include "handles/skcisl.h"
#include "handles/sylusk.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct ItemEditorLocks : EditorsTest {
    ItemEditorLocks() : EditorsTest(registerStockCodeLists) {
        items.insert(
            {{skcisl::kod, "A"}, {skcisl::popis, "Áčko"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
    }
    QString lockOfA() {
        Cursor row = openTable(skcisl::table, "kod");
        row.seek("A");
        return row[skcisl::ajmeno].trimmed();
    }
    Cursor items = openTable(skcisl::table, "kod");
};

TEST_F(ItemEditorLocks, TheEditedItemIsLockedUntilItsEditorCloses) {
    user.choose("Číselníky", "Skladové", "Číselník zboží").click("Opravit");
    EXPECT_NE(lockOfA(), "");
    user.click("Skončit");
    if (user.isAsked("bez uložení"))
        user.click("OK");
    EXPECT_EQ(lockOfA(), "");
}

// The other login's lock: the user is told who has the item, sees it read-only with no buttons on its lists,
// and its lock stays.
TEST_F(ItemEditorLocks, AnItemThatAnotherLoginEditsIsOnlyShown) {
    const Lock other = holdSessionSign("_JINY001");
    openTable(sylusk::table).insert({{sylusk::jmeno, "Novák"}, {sylusk::userident, "_JINY001"}});
    items.seek("A");
    items.update({{skcisl::ajmeno, "_JINY001"}});
    user.choose("Číselníky", "Skladové", "Číselník zboží")
        .click("Opravit")
        .sees("uživatel Novák")
        .click("OK");
    EXPECT_FALSE(user.isVisible("Uložit"));
    EXPECT_TRUE(user.isReadOnly("popis") || !user.isEnabled("popis"));
    user.page("Ceny");
    for (const char* button : {"Nová PC", "Upravit PC", "Zrušit PC"})
        EXPECT_FALSE(user.isVisible(button)) << button;
    user.closeWindow();
    EXPECT_EQ(lockOfA(), "_JINY001");
}

} // namespace
} // namespace tavelorn
