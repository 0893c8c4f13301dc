#include "handles/obprtn.h"
#include "handles/skcelk.h"
#include "handles/skcisl.h"
#include "handles/skckat.h"
#include "handles/skdjed.h"
#include "handles/skzcen.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct StockCards : EditorsTest {
    StockCards() : EditorsTest(registerStockCodeLists) {}
};

TEST_F(StockCards, ACustomsClassMayTakeAnotherCodeThatIsFree) {
    user.choose("Číselníky", "Skladové", "Celní zařazení").click("Nový").type("celklas", "8471");
    user.type("popis", "počítače").type("cmj", "ks").click("Uložit");
    user.click("Nový").type("celklas", "8473").click("Uložit").click("Opravit").type("celklas", "8471");
    user.click("Uložit").sees("již existuje").click("OK").type("celklas", "8475").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Celní zařazení"), ElementsAre("8471", "8475"));
    Cursor classes = openTable(skcelk::table, "celklas");
    ASSERT_TRUE(classes.seek("8471"));
    EXPECT_EQ(classes[skcelk::popis], "POČÍTAČE");
    EXPECT_EQ(classes[skcelk::cmj], "KS");
}

TEST_F(StockCards, TheCodeOfAQuantityPriceTypeIsFixedOnceSaved) {
    user.choose("Číselníky", "Obchodní", "Typy množstevních cen").click("Nový").type("ckat", "VELKO");
    user.type("refc", "-12").click("Uložit").click("Opravit");
    EXPECT_FALSE(user.isEnabled("ckat"));
    user.click("Skončit")
        .click("Nový")
        .type("ckat", "VELKO")
        .click("Uložit")
        .sees("již existuje")
        .click("OK");
    user.type("ckat", "MALO").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Typ"), ElementsAre("MALO", "VELKO"));
    Cursor types = openTable(skckat::table, "ckat");
    ASSERT_TRUE(types.seek("VELKO"));
    EXPECT_EQ(types[skckat::refc], -12_d);
}

TEST_F(StockCards, ATaskTypeNeedsACodeOfItsOwn) {
    user.choose("Číselníky", "Ostatní", "Typy úkolů").click("Nový").click("Uložit").sees("Není vyplněn");
    user.click("OK").type("ukoltyp", "servis").type("popis", "výjezd").click("Uložit");
    user.click("Nový").type("ukoltyp", "SERVIS").click("Uložit").sees("již existuje").click("OK");
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    EXPECT_THAT(user.column("polozky", "Popis"), ElementsAre("VÝJEZD"));
}

TEST_F(StockCards, ACustomersPriceWrittenFromThePartnerIsTheirs) {
    Cursor partners = openTable(obprtn::table, "partner");
    partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::nazev, "Alfa s.r.o."}});
    openTable(skcisl::table).insert({{skcisl::kod, "SROUB"}, {skcisl::mjedn, "ks"}});
    for (const char* measure : {"ks", "bal"})
        openTable(skdjed::table).insert({{skdjed::kod, "SROUB"}, {skdjed::mjedn, measure}});
    openCard(partners, []() -> Layout {
        return sideList("ceny", openTable(skzcen::table, "prkod"))
            .linked(skzcen::prkod, obprtn::kod)
            .editedIn("pzcenydet", "SROUB");
    });
    user.click("ceny.novy");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    EXPECT_FALSE(user.isEnabled("prkod"));
    EXPECT_EQ(user.text("kod"), "SROUB");
    EXPECT_THAT(Window::active()->control<ComboBox>("mjedn").items().count(), 1);
    user.type("cena", "12,5").click("Ulož").click("Uložit");
    Cursor prices = openTable(skzcen::table, "prkod");
    ASSERT_TRUE(prices.seek("ALFA", "SROUB"));
    EXPECT_EQ(prices[skzcen::cena], 12.5_d);
    EXPECT_EQ(prices[skzcen::platiod], session().gdatum);
}

} // namespace
} // namespace tavelorn
