// The two windows that lead to a module's units: a unit that another login deleted while the grid showed it,
// the insert button that follows the module's way of keeping units, and the delete button that neither has.

#include "code_lists_test.h"
#include "core/access/edit_lock.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "platform/forms/window.h"
#include "platform/formula/formula.h"

namespace tavelorn {
namespace {

struct UnitListsRows : CodeListsTest {
    static void addUnit(const QString& number, const QString& name) {
        openTable(syjedn::table)
            .insert({{syjedn::modul, "FV"}, {syjedn::jednno, number}, {syjedn::nazev, name}});
    }
    static Cursor unitRow(const QString& number) {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("FV", number);
        return units;
    }
    static void deleteElsewhere(const QString& number) {
        Cursor doomed = unitRow(number);
        ASSERT_FALSE(doomed.atEnd());
        GuardedTransaction transaction(doomed.database());
        MainDele(doomed);
        transaction.commit();
    }
};

// The grid still shows unit 02 when another login deletes it: its detail opens no editor, neither for it nor
// for unit 01, to which the grid may have moved, and unit 01 stays as it was and unlocked.
TEST_F(UnitListsRows, AUnitDeletedMeanwhileIsNotOpenedFromTheAdministrationWindow) {
    const Record first = unitRow("01").record();
    addUnit("02", "Faktury do zahraničí");
    user.choose("Správa", "Správa jednotek").pick("modul", "FV").pick("jednotky", "Faktury do zahraničí");
    deleteElsewhere("02");
    user.click("Detail");
    if (user.isAsked("odstranil"))
        user.click("OK");
    EXPECT_THAT(user.windows(), ElementsAre("Správa jednotek"));
    EXPECT_FALSE(Window::named("g_FV02"));
    EXPECT_FALSE(Window::named("g_FV01"));
    EXPECT_TRUE(unitRow("02").atEnd());
    EXPECT_EQ(unitRow("01").record(), first);
}

// The same in the units list: the edit of a deleted unit is refused with the list's message for a gone row.
TEST_F(UnitListsRows, AUnitDeletedMeanwhileIsNotOpenedFromTheList) {
    const Record first = unitRow("01").record();
    addUnit("03", "Faktury zálohové");
    user.choose("Správa", "Jednotky").type("modul", "FV").press("TAB").pick("polozky", "03");
    const QString title = user.title();
    deleteElsewhere("03");
    user.click("Opravit").sees("Není vybrán žádný záznam, nebo jej mezitím někdo odstranil.").click("OK");
    EXPECT_EQ(user.title(), title);
    EXPECT_TRUE(unitRow("03").atEnd());
    EXPECT_EQ(unitRow("01").record(), first);
}

// A unit that another login is editing opens only to be seen, with the holder told, and keeps its lock.
TEST_F(UnitListsRows, AUnitThatAnotherLoginEditsOpensOnlyToBeSeen) {
    const Lock otherLogin = holdSessionSign("JINY0001");
    unitRow("01").update({{syjedn::ajmeno, "JINY0001"}});
    user.choose("Správa", "Správa jednotek").pick("modul", "FV").pick("jednotky", "01").click("Detail");
    user.sees("Záznam právě upravuje").click("OK");
    EXPECT_TRUE(user.isReadOnly("nazev") || !user.isEnabled("nazev"));
    EXPECT_FALSE(user.isVisible("Uložit"));
    user.closeWindow();
    EXPECT_EQ(unitRow("01")[syjedn::ajmeno], "JINY0001");
}

// "Nová jednotka" again brings the open editor forward with what was typed; once it is closed, the next one
// starts afresh.
TEST_F(UnitListsRows, ANewUnitsEditorIsBroughtForwardUntilItIsClosed) {
    user.choose("Správa", "Správa jednotek").pick("modul", "FV").click("Nová jednotka").type("jednno", "07");
    user.switchTo("Správa jednotek").click("Nová jednotka");
    EXPECT_EQ(user.windows().size(), 2);
    EXPECT_EQ(user.text("jednno"), "07");
    user.click("Skončit");
    if (user.isAsked("nejsou uloženy"))
        user.click("OK");
    user.switchTo("Správa jednotek").click("Nová jednotka");
    EXPECT_EQ(user.text("jednno"), "");
}

// A filter given to the units list as it opens is dropped: the rows are always the units of the module
// chosen.
TEST_F(UnitListsRows, AFilterGivenAtOpeningHasNoEffect) {
    addUnit("02", "Faktury do zahraničí");
    user.start([] {
        runCommand(
            R"(GENCISLCLAS("syjedn", "SYJEDN", "Jednotky", "00", "jednno", "syjeed", "", "JEDNNO = '99'"))");
    });
    user.type("modul", "FV").press("TAB");
    EXPECT_THAT(user.column("polozky", "Jednotka"), ElementsAre("01", "02"));
}

// The units list never offers to delete a unit; it offers a new one only for a module whose units are not
// kept by the program itself ("U"), and again once another module is chosen.
TEST_F(UnitListsRows, TheInsertButtonFollowsTheModuleAndThereIsNoDelete) {
    Cursor cash = openTable(symods::table, "kod");
    ASSERT_TRUE(cash.seek("PO"));
    cash.update({{symods::jednupr, "U"}});
    user.choose("Správa", "Jednotky").type("modul", "FV").press("TAB");
    EXPECT_TRUE(user.isVisible("Nový"));
    EXPECT_FALSE(user.isVisible("Smazat"));
    user.type("modul", "PO").press("TAB");
    EXPECT_FALSE(user.isVisible("Nový"));
    EXPECT_FALSE(user.isVisible("Smazat"));
    user.type("modul", "FV").press("TAB");
    EXPECT_TRUE(user.isVisible("Nový"));
}

} // namespace
} // namespace tavelorn
