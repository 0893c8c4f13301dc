// The component's code in the detail of a set decomposition, checked by the field hook that an installation
// binds to it.

#include "handles/skcisl.h"
#include "handles/skvkus.h"
#include "handles/syedit.h"
#include "platform/formula/registry.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct ComponentCodeHook : EditorsTest {
    ComponentCodeHook() : EditorsTest(registerStockCodeLists) {
        items.insert(
            {{skcisl::kod, "SADA"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}, {skcisl::rozklad, true}});
        items.insert(
            {{skcisl::kod, "DIL"}, {skcisl::popis, "Díl"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
        refusing = true;
        dialog.clear();
        // The installation binds its own check by naming it in the hook row of every module's decomposition
        // for the component's code. That row is installed already, so the function is named there: a second
        // row under the same key would never be met.
        registry().routine("KOMPKONTR", [](const QString& detail) {
            dialog = detail;
            return !refusing;
        });
        Cursor hooks = openTable(syedit::table, "kod");
        if (hooks.seek("XX", "VKUS", "KOMPKOD", "S"))
            hooks.update({{syedit::validfc, "KOMPKONTR"}, {syedit::validsoub, ""}});
        else
            hooks.insert({{syedit::modul, "XX"},
                          {syedit::soubor, "VKUS"},
                          {syedit::polozka, "KOMPKOD"},
                          {syedit::typ, "S"},
                          {syedit::validfc, "KOMPKONTR"}});
    }

    static inline bool refusing = true;
    static inline QString dialog;
    Cursor items = openTable(skcisl::table, "kod");
};

// The hook refuses: the focus stays in the code with what was typed. It lets the code go: the focus moves on,
// the hook was given the detail's name, and the component is stored with the set.
TEST_F(ComponentCodeHook, ARefusedCodeKeepsTheFocus) {
    user.choose("Číselníky", "Skladové", "Číselník zboží").pick("polozky", "SADA").click("Opravit");
    user.page("Rozklad").click("Nová pol.").type("kompkod", "dil").press("TAB");
    EXPECT_EQ(user.focus(), "kompkod");
    EXPECT_EQ(user.text("kompkod"), "DIL");
    EXPECT_FALSE(dialog.isEmpty()) << "the hook is given the detail";

    refusing = false;
    user.press("TAB");
    EXPECT_NE(user.focus(), "kompkod");
    user.type("mnoz", "2").click("Ulož");
    user.click("Uložit");
    Cursor components = openTable(skvkus::table);
    bool stored = false;
    for (const Record& row : components.all())
        stored |= row[skvkus::kod] == u"SADA" && row[skvkus::kompkod] == u"DIL";
    EXPECT_TRUE(stored);
}

} // namespace
} // namespace tavelorn
