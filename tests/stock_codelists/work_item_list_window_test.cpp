// The item list window opened on the work items, as a document line of services opens it.

#include "handles/vkcisl.h"
#include "platform/formula/formula.h"
#include "stock_codelists/module.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct WorkItemListWindow : EditorsTest {
    WorkItemListWindow() : EditorsTest(registerStockCodeLists) {
        Cursor work = openTable(vkcisl::table);
        for (const auto& [kod, popis] :
             {std::pair{"PRACE1", "Montáž"}, std::pair{"PRACE2", "Doprava"}, std::pair{"SERVIS", "Servis"}})
            work.insert({{vkcisl::kod, kod},
                         {vkcisl::popis, popis},
                         {vkcisl::upopis, QString(popis).toUpper()},
                         {vkcisl::aktivni, true}});
    }
    /// As a services line opens it: the work items of the current stock unit, by code, with their editor,
    /// for prices at the working date.
    User& openWorkItems() {
        return user.start([] {
            Formula("GENCISLCLAS('SKCISL', 'VKCISL', 'Číselník výkonů', gskakt, 'KOD', 'VKCZED', '', '', '', "
                    "'KOD', '', '', '', gdatum, gsklokace)")
                .evaluate();
        });
    }
    QStringList texts() { return allTexts(reachableWindows().first()); }
    /// The codes of the rows listed, whichever column shows them.
    QStringList listed() {
        QStringList codes;
        for (const QStringList& row : user.rows("polozky"))
            for (const QString& cell : row)
                if (cell == u"PRACE1" || cell == u"PRACE2" || cell == u"SERVIS")
                    codes << cell;
        return codes;
    }
};

// By hand: the work-item list has the code, description, "Libovolná část" and "Pouze aktuální" conditions,
// but not the goods' stock-only switch, commodity search or stock overview; the goods' rights KVR and BRUNA
// add nothing here. Typing "pr" into the code box lists PRACE1 and PRACE2, not SERVIS.
TEST_F(WorkItemListWindow, HasNoneOfTheGoodsSearchesAndFindsByCode) {
    firm.set("KVR", true, {"SK", "CISL"});
    firm.set("BRUNA", true, {"SK", "CISL"});
    openWorkItems();
    EXPECT_EQ(user.title(), "Číselník výkonů");
    EXPECT_THAT(texts(), IsSupersetOf({"Vybrat dle", "kódu", "popisu", "Libovolná část", "Pouze aktuální"}));
    for (const char* goodsOnly :
         {"Pouze zásoby na skladě", "komodity", "Přehled", "dod.kodu", "JKPOV", "příznaky"})
        EXPECT_THAT(texts(), Not(Contains(goodsOnly))) << goodsOnly;
    EXPECT_TRUE(user.isChecked("bykodu"));
    EXPECT_THAT(listed(), ElementsAre("PRACE1", "PRACE2", "SERVIS"));
    user.type("kod", "pr").press("TAB");
    EXPECT_EQ(user.text("kod"), "PR");
    EXPECT_THAT(listed(), ElementsAre("PRACE1", "PRACE2"));
}

} // namespace
} // namespace tavelorn
