/*
 * Works the hook list as a user does and checks the outcome in the hook table and in the answers
 * of `WObj` and `VObj`. The fixture's constructor opens the list, so every test starts at its
 * grid. What the forms save is looked up through a separate cursor, which has to be refreshed or
 * sought again to show a row as it is now stored.
 */
#include "code_lists_test.h"
#include "core/access/edit_lock.h"
#include "core/hooks.h"
#include "handles/syedit.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

struct HookRows : CodeListsTest {
    HookRows() { user.choose("Správa", "Definice", "Doplňkový datový slovník"); }

    // Leaves the form of a new button row open; what it saves is found under kind "T".
    User& newButtonRow() { return user.click("Vlož").press("ALT+T").click("Pokračovat"); }

    // Initialised before the constructor's body, so the cursor is open before the window is. With
    // `kod`, `seek` takes module, table, control and kind in that order.
    Cursor hooks = openTable(syedit::table, "kod");
};

TEST_F(HookRows, AButtonsNameAndNumberAreStoredAsOne) {
    // The refused save leaves the form open, so the typing below goes on in it.
    newButtonRow().click("Uložit").sees("Není vyplněn").click("OK");
    user.type("modul", "fv").type("soubor", "pohb").type("nazev", "save").type("por", "3").click("Uložit");
    // Name and number make one key in capitals, the number padded to two digits: "save" and 3 give
    // SAVE03.
    ASSERT_TRUE(hooks.seek("FV", "POHB", "SAVE03", "T"));
    EXPECT_EQ(hooks[syedit::zadaval], "_SPRAVCE");
    EXPECT_EQ(hooks[syedit::ajmeno], "");

    user.click("Edituj");
    EXPECT_EQ(user.text("nazev"), "SAVE");
    EXPECT_EQ(user.text("por"), "3");
    user.click("Skončit");

    newButtonRow().type("modul", "fv").type("soubor", "pohb").type("nazev", "save").type("por", "3");
    // Number 3 would repeat the key SAVE03; 4 makes it SAVE04, the second row.
    user.click("Uložit").sees("již existuje").click("OK").type("por", "4").click("Uložit");
    EXPECT_EQ(hooks.startingWith("FV", "POHB").count(), 2);
}

TEST_F(HookRows, AControlGetsAFunctionWrittenFromItsForm) {
    // ESC at the choice of kind leads to the form of a control. Module "XX" stands for every
    // module, so the row also answers for FV below.
    user.click("Vlož").press("ESC").type("modul", "xx").type("soubor", "pohb").type("polozka", "doklno");
    EXPECT_FALSE(user.isEnabled("whenfcedit"));
    user.type("whenfc", "nikdy").type("whensoub", "..\\haky").click("Uložit").sees("bez cesty").click("OK");
    user.type("whensoub", "haky").click("whenfcedit").press("CTRL+END").type("RETURN .F.").click("Uložit");
    user.sees("novou verzi").press("ESC").click("Uložit");

    EXPECT_FALSE(WObj({"FVPOHB", "doklno"}));
    // Only the `when` function was filled in; the empty `valid` one accepts.
    EXPECT_TRUE(VObj({"FVPOHB", "doklno"}));
}

TEST_F(HookRows, ARowThatAnotherLoginEditsIsOnlyShown) {
    const Lock other = holdSessionSign("_JINY001");
    hooks.seek("SK", "JELO");
    hooks.update({{syedit::ajmeno, "_JINY001"}});
    user.pick("grid1", "Savejelo").click("Edituj").sees("upravuje").click("OK");
    EXPECT_TRUE(user.isReadOnly("validfc"));
    EXPECT_FALSE(user.isEnabled("validfcedit") || user.isVisible("Command2"));
    user.click("Zavřít");
    hooks.refresh();
    // Closing a form that was only shown must not clear the other login's mark.
    EXPECT_EQ(hooks[syedit::ajmeno], "_JINY001");
}

TEST_F(HookRows, ADeletionGivenUpKeepsTheRowAndOneConfirmedRemovesThatRowAlone) {
    // The rows that name the function; every row for an empty name.
    const auto naming = [this](const QString& function) {
        int rows = 0;
        for (const Record& row : hooks.all())
            rows += upper(row[syedit::validfc] + row[syedit::whenfc]).contains(function);
        return rows;
    };
    ASSERT_EQ(naming("EDIPOL"), 1);
    const int before = naming("");
    user.pick("grid1", "EdiPol").click("Odstraň").sees("odstranit").click("Zrušit");
    EXPECT_EQ(naming(""), before);
    user.pick("grid1", "EdiPol").click("Odstraň").sees("odstranit").click("OK");
    EXPECT_EQ(naming(""), before - 1);
    EXPECT_EQ(naming("EDIPOL"), 0) << "the row chosen is the one gone";
}

TEST_F(HookRows, AButtonOfTheListDoesNothingWithoutItsHook) {
    // The list stays open after the deletion, so "Vlož" has to miss its hook without the window
    // being opened anew.
    user.pick("grid1", "InsPol").click("Odstraň").sees("odstranit").click("OK").click("Vlož");
    EXPECT_EQ(user.title(), "Doplňkový datový slovník");
}

} // namespace
} // namespace tavelorn
