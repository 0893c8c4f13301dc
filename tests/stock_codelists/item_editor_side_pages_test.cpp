// The purchase, serial number and decomposition pages of the stock item editor: their captions, the switches
// that enable their boxes and buttons, the rights that show their buttons, and the captions of their details.

#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "stock_codelists/module.h"
#include "support/box_widths.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct ItemEditorSidePages : EditorsTest {
    ItemEditorSidePages() : EditorsTest(registerStockCodeLists) {
        items.insert({{skcisl::kod, "A"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
    }
    User& openItem() { return user.choose("Číselníky", "Skladové", "Číselník zboží").click("Opravit"); }
    QStringList texts() { return allTexts(reachableWindows().first()); }

    Cursor items = openTable(skcisl::table, "kod");
};

TEST_F(ItemEditorSidePages, ThePurchasePageShowsItsCaptionsAndTheSupplierNeedsItsUnit) {
    openItem().page("Nákup");
    EXPECT_THAT(texts(),
                IsSupersetOf({"Středisko", "Nákupčí", "Země původu", "Celní klasifikace", "Kód zásoby", "SKP",
                              "Třída", "Implicitní dodavatel", "Jednotka", "Kód", "Nákupní lokace",
                              "Prodejní lokace", "Distribuovaná množství", "Zařazení"}));
    for (const char* button : {"Nové mn.", "Upravit mn.", "Zrušit mn."})
        EXPECT_TRUE(user.isVisible(button)) << button;
    EXPECT_FALSE(user.isEnabled("prkod")) << "no supplier unit yet";
    // The stock code takes 15 characters: one more is refused as too long.
    expectBoxesTakeTheirWidths(user, {{"akod", 15, "123456789012345"}});
    user.click("Nové mn.");
    EXPECT_TRUE(user.title().contains("Detail distribučních množství")) << user.title();
}

// A new unit needs its unit and quantity; the quantity takes 99999,999999 whole.
TEST_F(ItemEditorSidePages, AUnitNeedsItsQuantityAndTakesTheLargest) {
    openItem().page("Nákup").click("Nové mn.");
    EXPECT_THAT(texts(), IsSupersetOf({"Měrná jednotka", "Množství", "Rozměr X", "Rozměr Y", "Rozměr Z",
                                       "Rozměr P", "Hmotnost"}));
    user.click("Ulož").sees("Není vyplněn").click("OK");
    user.pick("mjedn", "kg").type("dmnoz", "99999,999999").click("Ulož").click("Uložit");
    Cursor units = openTable(skdjed::table, "kod");
    ASSERT_TRUE(units.seek("A", "kg"));
    EXPECT_EQ(units[skdjed::dmnoz], *Decimal::parse(std::string_view("99999.999999")));
}

// Tracked always, the serial numbers may be required when delivery is permitted, and the receipt and issue
// switches close; untracked, the reverse. Switching leaves each value as it was.
TEST_F(ItemEditorSidePages, TheSerialNumberSwitchesOpenEachOther) {
    items.update({{skcisl::scprij, true}, {skcisl::vyrno, false}});
    openItem().page("S/N");
    EXPECT_THAT(texts(), IsSupersetOf({"Sériová čísla se sledují vždy ( při každém pohybu )",
                                       "Sériová čísla vyžadovat při povolení",
                                       "Sériová čísla se sledují při příjmu do skladové jednotky",
                                       "Sériová čísla se sledují při výdeji ze skladové jednotky",
                                       "Nejednoznačný typ sériového čísla ( sleduje se množství S/N )",
                                       "Přehled zákaznických kódů (ZK)"}));
    EXPECT_FALSE(user.isEnabled("vyrno"));
    EXPECT_TRUE(user.isEnabled("scprij"));
    EXPECT_TRUE(user.isEnabled("scvyd"));
    user.check("serno");
    EXPECT_TRUE(user.isEnabled("vyrno"));
    EXPECT_FALSE(user.isEnabled("scprij"));
    EXPECT_FALSE(user.isEnabled("scvyd"));
    EXPECT_TRUE(user.isChecked("scprij"));
    user.check("serno", false);
    EXPECT_FALSE(user.isEnabled("vyrno"));
    EXPECT_TRUE(user.isEnabled("scprij"));
    for (const char* button : {"Nový ZK", "Upravit ZK", "Zrušit ZK"})
        EXPECT_TRUE(user.isVisible(button)) << button;
    user.click("Nový ZK");
    EXPECT_TRUE(user.title().contains("Zákaznický kód")) << user.title();
}

// The component buttons and the production switch follow "Povolen rozklad položky"; the packaging buttons do
// not. "Nastavit" needs NASTROZKL and "Přiřadit" PRIRAZENI.
TEST_F(ItemEditorSidePages, TheDecompositionSwitchOpensTheComponentsAndTheRightsShowTheTreeButtons) {
    openItem().page("Rozklad");
    EXPECT_THAT(texts(), IsSupersetOf({"Povolen rozklad položky", "Výrobní rozklad použít pro celé množství",
                                       "Obaly"}));
    for (const char* button : {"Nová pol.", "Upravit pol.", "Zrušit pol."})
        EXPECT_FALSE(user.isEnabled(button)) << button;
    EXPECT_FALSE(user.isEnabled("rozklvyr"));
    for (const char* button : {"Nový obal", "Upravit ob.", "Zrušit obal"})
        EXPECT_TRUE(user.isEnabled(button)) << button;
    EXPECT_FALSE(user.isVisible("Nastavit"));
    EXPECT_FALSE(user.isVisible("Přiřadit"));
    user.check("rozklad");
    for (const char* button : {"Nová pol.", "Upravit pol.", "Zrušit pol."})
        EXPECT_TRUE(user.isEnabled(button)) << button;
    EXPECT_TRUE(user.isEnabled("rozklvyr"));
    user.click("Nová pol.");
    EXPECT_TRUE(user.title().contains("Detail komponenty rozkladu")) << user.title();
    user.press("ESC").click("Nový obal");
    EXPECT_TRUE(user.title().contains("Detail obalu")) << user.title();
    user.press("ESC").click("Skončit");
    if (user.isAsked("bez uložení"))
        user.click("OK");

    firm.set("NASTROZKL", true, {"SK", "CISL"});
    firm.set("PRIRAZENI", true, {"SK", "CISL"});
    user.click("Opravit").page("Rozklad");
    EXPECT_TRUE(user.isVisible("Nastavit"));
    EXPECT_TRUE(user.isVisible("Přiřadit"));
}

} // namespace
} // namespace tavelorn
