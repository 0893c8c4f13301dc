// The lists of quantity price tiers and of promotional prices: their editors as the user meets them, and the
// lists refusing to act on a row that another login deleted.

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/skacen.h"
#include "handles/skcisl.h"
#include "handles/skckat.h"
#include "handles/skctab.h"
#include "stock_codelists/module.h"
#include "support/box_widths.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

const QString goneRow = "Není vybrán žádný záznam, nebo jej mezitím někdo odstranil.";

struct PriceTermsLists : EditorsTest {
    PriceTermsLists() : EditorsTest(registerStockCodeLists) {
        openTable(skckat::table).insert({{skckat::ckat, "VELKO"}});
        openTable(skcisl::table)
            .insert({{skcisl::kod, "MLEKO"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
        openTable(skcisl::table)
            .insert({{skcisl::kod, "SYR"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
    }
    User& open(const char* menu) { return user.choose("Číselníky", "Obchodní", menu); }
    QStringList texts() { return allTexts(reachableWindows().first()); }
    static void deleteElsewhere(Cursor& row) {
        GuardedTransaction transaction(row.database());
        MainDele(row);
        transaction.commit();
    }
};

// A new tier starts on the price level 1, no discount kind and whole units: the level box of the discount is
// open and the percentage closed until the kind "procenta" is chosen.
TEST_F(PriceTermsLists, ATierShowsItsCaptionsAndOpensOneDiscountBoxAtATime) {
    open("Množstevní ceny").click("Nový");
    EXPECT_TRUE(user.title().contains("Definice ceny")) << user.title();
    EXPECT_THAT(texts(), IsSupersetOf({"Typ množ. ceny", "Množství", "Cenová skupina", "Sleva", "procenta",
                                       "skupina slevy", "Přírůstek ceny", "Množstevní skok", "Cenový skok",
                                       "Zaokrouhlování"}));
    EXPECT_EQ(user.text("cenan"), "1");
    EXPECT_EQ(user.text("zaokr1"), "1");
    EXPECT_FALSE(user.isEnabled("slevproc"));
    EXPECT_TRUE(user.isEnabled("slevtypn"));
    user.click("procenta");
    EXPECT_TRUE(user.isEnabled("slevproc"));
    EXPECT_FALSE(user.isEnabled("slevtypn"));
    user.click("skupina slevy");
    EXPECT_FALSE(user.isEnabled("slevproc"));
    EXPECT_TRUE(user.isEnabled("slevtypn"));
}

// The percentage goes down to -999, a surcharge, and is stored so, with the kind 1 and three decimals of the
// quantity: 12,5 stays 12.5.
TEST_F(PriceTermsLists, ATierTakesASurchargeDownToItsBound) {
    open("Množstevní ceny").click("Nový").pick("ckat", "VELKO").type("mnoz", "12,5");
    user.click("procenta").type("slevproc", "-999").click("Uložit");
    Cursor tiers = openTable(skctab::table, "kategorie");
    ASSERT_TRUE(tiers.seek("VELKO"));
    EXPECT_EQ(tiers[skctab::mnoz], 12.5_d);
    EXPECT_EQ(tiers[skctab::slevsk], 1);
    EXPECT_EQ(tiers[skctab::slevproc], -999_d);
}

// The partner's code takes ten characters in capitals: one more letter than "alfabetaga" is refused, and it
// is kept as "ALFABETAGA".
TEST_F(PriceTermsLists, APromotionShowsItsCaptionsAndKeepsThePartnersCodeToTenCapitals) {
    open("Akční ceník").click("Nový");
    EXPECT_TRUE(user.title().contains("Akční ceník")) << user.title();
    EXPECT_THAT(texts(), IsSupersetOf({"Kód položky", "Začátek platnosti", "Konec platnosti", "Měna", "Cena",
                                       "Kód partnera", "Úroveň", "Sleva"}));
    user.type("kod", "MLEKO").press("ENTER");
    expectBoxesTakeTheirWidths(user, {{"prkod", 10, "alfabetaga", "ALFABETAGA"}});
    user.type("cena", "19,90").click("Uložit");
    Cursor promotions = openTable(skacen::table, "kod");
    ASSERT_TRUE(promotions.seek("MLEKO"));
    EXPECT_EQ(promotions[skacen::prkod], "ALFABETAGA");
}

// The level of the partner's code goes to 99: 100 is not taken, 99 is stored.
TEST_F(PriceTermsLists, APromotionsLevelGoesToNinetyNine) {
    open("Akční ceník").click("Nový").type("kod", "MLEKO").press("ENTER").type("cena", "19").press("TAB");
    user.retype("uroven", "100").press("TAB");
    if (user.text("uroven") == "100") {
        EXPECT_TRUE(user.notices().join("\n").contains("99")) << "100 is taken without a word";
    }
    user.retype("uroven", "99").press("TAB").click("Uložit");
    Cursor promotions = openTable(skacen::table, "kod");
    ASSERT_TRUE(promotions.seek("MLEKO"));
    EXPECT_EQ(promotions[skacen::uroven], 99);
}

TEST_F(PriceTermsLists, ARowDeletedMeanwhileIsNotActedOn) {
    Cursor tiers = openTable(skctab::table, "kategorie");
    Cursor promotions = openTable(skacen::table, "kod");
    for (const char* action : {"Opravit", "Smazat"}) {
        SCOPED_TRACE(action);
        tiers.insert({{skctab::ckat, "VELKO"}, {skctab::mnoz, 10}, {skctab::cena, "1"}});
        tiers.insert({{skctab::ckat, "VELKO"}, {skctab::mnoz, 20}, {skctab::cena, "2"}});
        open("Množstevní ceny").pickRow("polozky", 0);
        const QString title = user.title();
        ASSERT_TRUE(tiers.seek("VELKO"));
        const Decimal gone = tiers[skctab::mnoz];
        deleteElsewhere(tiers);
        user.click(action).sees(goneRow).click("OK");
        EXPECT_EQ(user.title(), title);
        ASSERT_EQ(tiers.all().count(), 1);
        ASSERT_TRUE(tiers.seek("VELKO"));
        EXPECT_NE(tiers[skctab::mnoz], gone);
        deleteElsewhere(tiers);
        user.closeWindow();

        promotions.insert({{skacen::kod, "MLEKO"}, {skacen::cena, 19}});
        promotions.insert({{skacen::kod, "SYR"}, {skacen::cena, 59}});
        open("Akční ceník").pick("polozky", "MLEKO");
        ASSERT_TRUE(promotions.seek("MLEKO"));
        deleteElsewhere(promotions);
        user.click(action).sees(goneRow).click("OK");
        ASSERT_TRUE(promotions.seek("SYR"));
        EXPECT_EQ(promotions[skacen::cena], 59_d);
        deleteElsewhere(promotions);
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
