#include "code_lists_test.h"
#include "core/hooks.h"
#include "handles/syedit.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

/// The hook list as the administrator works it while another login writes the same program-wide table.
struct HookRowsMeanwhile : CodeListsTest {
    User& openHooks() { return user.choose("Správa", "Definice", "Doplňkový datový slovník"); }
    static void addRow(const QString& module, const QString& control, const QString& function) {
        openTable(syedit::table)
            .insert({{syedit::modul, module},
                     {syedit::soubor, "POHB"},
                     {syedit::polozka, control},
                     {syedit::typ, "S"},
                     {syedit::validfc, function}});
    }
    Cursor hooks = openTable(syedit::table, "kod");
};

// A stored row is given a control name that another login has meanwhile given to a row of the same table and
// kind: the key is another row's, so the save is refused, and both rows keep what they had.
TEST_F(HookRowsMeanwhile, AKeyThatAnotherUserTookMeanwhileIsRefusedOnAStoredRow) {
    addRow("FV", "PRVNI", "Prvni");
    openHooks().pick("grid1", "PRVNI").click("Edituj").type("polozka", "druhy");
    addRow("FV", "DRUHY", "Cizi");
    user.click("Uložit").sees("již existuje").click("OK");
    ASSERT_TRUE(hooks.seek("FV", "POHB", "DRUHY", "S"));
    EXPECT_EQ(hooks[syedit::validfc], "Cizi");
    user.closeWindow().sees("nejsou uloženy").click("OK");
    ASSERT_TRUE(hooks.seek("FV", "POHB", "PRVNI", "S")) << "the edited row keeps its name";
    EXPECT_EQ(hooks[syedit::ajmeno], "") << "its lock goes with its form";
}

// A row that another login deletes while its form stands open: the save must not pass for done. The user is
// told, or the row is there again with what was typed.
TEST_F(HookRowsMeanwhile, ASaveOverARowThatAnotherUserDeletedIsNotLostUntold) {
    addRow("FV", "PRVNI", "Prvni");
    openHooks().pick("grid1", "PRVNI").click("Edituj").type("validfc", "Jina");
    ASSERT_TRUE(hooks.seek("FV", "POHB", "PRVNI", "S"));
    hooks.remove();
    user.click("Uložit");
    const bool told = user.isAsked("odstranil");
    if (told)
        user.click("OK");
    const bool kept = hooks.seek("FV", "POHB", "PRVNI", "S") && hooks[syedit::validfc] == u"Jina";
    EXPECT_TRUE(told || kept);
}

// The module's own row decides, even with an empty function, which accepts; only where the module has no row
// does the row of every module ("XX") decide.
TEST_F(HookRowsMeanwhile, AModulesOwnRowStandsBeforeTheRowOfEveryModule) {
    registry().routine("Nepustit", [] { return false; });
    registry().routine("Pustit", [] { return true; });
    addRow("XX", "CENA", "Nepustit");
    EXPECT_FALSE(VObj({"FVPOHB", "cena"}));
    EXPECT_FALSE(VObj({"SKPOHB", "cena"}));
    addRow("FV", "CENA", "Pustit");
    addRow("SK", "CENA", "");
    EXPECT_TRUE(VObj({"FVPOHB", "cena"}));
    EXPECT_TRUE(VObj({"SKPOHB", "cena"})) << "an empty function of the module's row accepts";
    EXPECT_FALSE(VObj({"UCPOHB", "cena"}));
}

// The plain browser shows the table itself, so a row that another login adds is there as soon as the grid is
// drawn again, here as the user scrolls through it.
TEST_F(HookRowsMeanwhile, ARowThatAnotherUserAddedIsShownByThePlainBrowser) {
    openHooks();
    addRow("FV", "PRVNI", "Prvni");
    EXPECT_THAT(user.column("grid1", "Prvek"), testing::Contains("PRVNI"));
}

} // namespace
} // namespace tavelorn
