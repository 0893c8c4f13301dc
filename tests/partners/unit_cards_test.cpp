// Partner units whose layout makes their rows asset groups or workers: the card of the unit's layout opens
// from the partner list, normalises a new code, refuses a used one, and keeps an existing row's code.

#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "partners/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

void registerUnitCards(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

struct UnitCards : EditorsTest {
    UnitCards() : EditorsTest(registerUnitCards) {
        partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "JAN_NOVAK"}, {obprtn::nazev, "Jan Novák"}});
    }
    void useLayout(int layout) {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("OB", "01");
        units.update({{syjedn::wdno, layout}});
    }
    User& openNew() { return openList().click("Nový partner"); }
    User& openList() { return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů"); }

    Cursor partners = openTable(obprtn::table, "partner");
};

TEST_F(UnitCards, AnAssetGroupIsSavedUnderItsNormalisedCode) {
    useLayout(2);
    openNew()
        .type("kod", "jan.novak")
        .type("nazev", "Stroje")
        .click("Uložit")
        .sees("v jednotce již je")
        .click("OK");
    user.type("kod", "stroje a/b").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "STROJE_A_B"));
    EXPECT_EQ(partners[obprtn::nazev], "Stroje");
    EXPECT_EQ(partners[obprtn::ajmeno], "");
}

TEST_F(UnitCards, AWorkersCodeIsCheckedAsItIsLeftAndKeptOnceStored) {
    useLayout(3);
    openNew().type("kod", "jan novak").press("TAB").sees("již existuje").click("OK");
    user.type("kod", "eva").type("nazev", "Eva Malá").type("dic", "8551011234");
    user.page("Doplňkové informace");
    EXPECT_FALSE(user.isEnabled("okodp")) << "without the customer's definition";
    user.check("odberatel").pick("okodp", "TUZ").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "EVA"));
    EXPECT_EQ(partners[obprtn::dic], "8551011234");
    EXPECT_EQ(partners[obprtn::okodp], "TUZ");

    user.pick("polozky", "EVA").click("Partner");
    EXPECT_FALSE(user.isEnabled("kod"));
    user.click("Skončit").sees("bez uložení").click("OK");
}

} // namespace
} // namespace tavelorn
