// The unit editor's rules at their edges: the last day of the firm's period and the day after it, a layout
// number of 0, the accounting set typed again as it was, and the partner unit asked for after the document
// unit.

#include "code_lists_test.h"
#include "codelists/units/unit_editor.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"

namespace tavelorn {
namespace {

struct UnitEditorRules : CodeListsTest {
    User& openList(const QString& module) {
        return user.choose("Správa", "Jednotky").type("modul", module).press("TAB");
    }
};

// The test firm's period is the year 2026: its last day is taken as the highest date, the next is refused
// and the box keeps the focus; a layout number 0 is no layout.
TEST_F(UnitEditorRules, TheHighestDateEndsWithThePeriodAndALayoutIsNotZero) {
    openList("FV").click("Nový").type("jednno", "05").type("nazev", "Zálohy");
    user.type("hdat", "1.1.2027").press("TAB").sees("období firmy").click("OK");
    EXPECT_EQ(user.focus(), "hdat");
    user.type("hdat", "31.12.2026").press("TAB");
    EXPECT_NE(user.focus(), "hdat");
    user.type("wdno", "0").click("Uložit").sees("řada oken").click("OK");
    EXPECT_FALSE(firm.database().open("SYJEDN00", "jednno").seek("FV", "05")) << "nothing is written";
    user.type("wdno", "1").click("Uložit");
    const Record added = firm.unit("FV", "05").row();
    EXPECT_EQ(added[syjedn::hdat], Date(2026, 12, 31));
    EXPECT_EQ(added[syjedn::wdno], 1);
}

// Leaving the accounting set with the value it had when the focus came empties nothing of what hangs on it.
TEST_F(UnitEditorRules, TheAccountingSetTypedAgainAsItWasKeepsItsDefaults) {
    const Record before = firm.unit("FV").row();
    ASSERT_EQ(before[syjedn::ucno], "01");
    ASSERT_FALSE(before[syjedn::ucetno].isEmpty());
    openList("FV").click("Opravit").page("Účetní nastavení").type("ucno", "01").press("TAB");
    EXPECT_EQ(user.text("ucetno"), before[syjedn::ucetno]);
    EXPECT_EQ(user.text("mena"), before[syjedn::mena]);
    user.click("Uložit");
    const Record after = firm.unit("FV").row();
    EXPECT_EQ(after[syjedn::ucetno], before[syjedn::ucetno]);
    EXPECT_EQ(after[syjedn::mena], before[syjedn::mena]);
    EXPECT_EQ(after[syjedn::platba], before[syjedn::platba]);
    EXPECT_EQ(after[syjedn::kodp], before[syjedn::kodp]);
}

// With the document unit given and the partner unit empty, the partner cannot be picked either, and the
// message now asks for the partner unit, not for the document unit.
TEST_F(UnitEditorRules, ThePartnerNeedsThePartnerUnitOnceTheDocumentUnitIsGiven) {
    openList("FV").click("Nový").type("dono", "01").press("TAB").type("prno", "").press("TAB");
    user.page("Informace o partnerovi").click("prkod");
    EXPECT_FALSE(user.isAsked("dokladové jednotky"));
    EXPECT_TRUE(user.isAsked("partner"));
    user.click("OK");
    EXPECT_NE(user.focus(), "prkod");
}

// The unit of the module window, as it stands: every page shows its fields and none can be changed, and
// there is no save.
TEST_F(UnitEditorRules, TheStateOfTheCurrentUnitIsOnlyShownOnEveryPage) {
    makeCurrent(firm.unit("FV"));
    user.start(STAVJEDN);
    const std::pair<const char*, QStringList> pages[] = {
        {"Základní nastavení", {"nazev", "wdno", "dono", "ddat", "hdat", "ident", "doktisk"}},
        {"Účetní nastavení", {"ucno", "ucetno", "mena", "povstre"}},
        {"Informace o partnerovi", {"prkod", "spllen"}},
        {"Bankovní informace", {"ksymbol", "banazev"}},
        {"Skladové informace", {"skno"}},
        {"Související informace", {"omodul", "bezdod"}},
    };
    for (const auto& [page, controls] : pages) {
        user.page(page);
        int shown = 0;
        for (const QString& control : controls) {
            if (user.isVisible(control)) {
                ++shown;
                EXPECT_TRUE(user.isReadOnly(control) || !user.isEnabled(control))
                    << page << " " << control.toStdString();
            }
        }
        EXPECT_GT(shown, 0) << page;
    }
    EXPECT_FALSE(user.isVisible("Uložit"));
}

} // namespace
} // namespace tavelorn
