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

// Stepping through the worker's terms without changing them keeps them as stored, whatever they are; a new
// card left unsaved writes nothing; a card only to be seen has no save and asks nothing as it closes.
TEST_F(UnitCards, AWorkersTermsStayAsStoredUnlessTheyAreChanged) {
    useLayout(3);
    for (const auto& [price, type] : {std::pair{"3", "5"}, {"", ""}}) {
        ASSERT_TRUE(partners.seek("01", "JAN_NOVAK"));
        partners.update({{obprtn::odberatel, true},
                         {obprtn::okodp, "TUZ"},
                         {obprtn::oslevsk, 2},
                         {obprtn::ocena, QString(price)},
                         {obprtn::oslevtyp, QString(type)}});
        openList().pick("polozky", "JAN_NOVAK").click("Partner").page("Doplňkové informace");
        EXPECT_TRUE(user.isEnabled("oslevtyp"));
        EXPECT_FALSE(user.isEnabled("oslevproc")) << "kind 2 takes the discount type alone";
        user.tabTo("oslevtyp").press("TAB").click("Uložit");
        partners.refresh();
        EXPECT_EQ(partners[obprtn::oslevsk], 2) << price;
        EXPECT_EQ(partners[obprtn::ocena], price);
        EXPECT_EQ(partners[obprtn::oslevtyp], type);
        EXPECT_EQ(partners[obprtn::ajmeno], "");
        user.closeWindow();
    }

    openNew().click("Uložit").sees("Není vyplněn kód.").click("OK");
    user.type("kod", "nikdo").click("Skončit").sees("bez uložení").click("OK");
    EXPECT_FALSE(partners.seek("01", "NIKDO"));
    firm.set("EDIT", false, {"OB"});
    openList().pick("polozky", "JAN_NOVAK").click("Partner");
    EXPECT_FALSE(user.isVisible("uloz"));
    user.click("Zavřít");
    EXPECT_EQ(user.title(), "Obchodní partneři");
}

} // namespace
} // namespace tavelorn
