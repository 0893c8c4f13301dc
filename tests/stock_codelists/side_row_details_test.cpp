// The details of an item's side rows as the goods editor opens them: their captions, what a stored packaging
// row keeps, what the packaging refuses; the window that sets a group's items; and the base price rows of one
// date kept apart by their currency.

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skobal.h"
#include "handles/skobci.h"
#include "handles/skpkod.h"
#include "stock_codelists/module.h"
#include "support/box_widths.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct SideRowDetails : EditorsTest {
    SideRowDetails() : EditorsTest(registerStockCodeLists) {
        items.insert({{skcisl::kod, "A"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
    }
    User& openItem() { return user.choose("Číselníky", "Skladové", "Číselník zboží").click("Opravit"); }
    QStringList texts() { return allTexts(reachableWindows().first()); }

    Cursor items = openTable(skcisl::table, "kod");
};

TEST_F(SideRowDetails, TheDiscountAndCustomerPriceDetailsShowTheirCaptions) {
    openItem().page("Slevy").click("Nová PS");
    EXPECT_TRUE(user.title().contains("Detail slevníku")) << user.title();
    EXPECT_THAT(texts(), IsSupersetOf({"Kód položky", "Začátek platnosti", "Sleva 1", "Sleva 8", "Sleva 9",
                                       "Sleva A", "Sleva K"}));
    EXPECT_EQ(user.text("kod"), "A");
    user.press("ESC").page("Ceny").click("Nová ZC");
    EXPECT_TRUE(user.title().contains("Zákaznická cena")) << user.title();
    EXPECT_THAT(texts(), IsSupersetOf({"Kód položky", "Zákazník", "Začátek platnosti", "Cena", "Měna",
                                       "Slevňovat v rámci množ.slev"}));
    EXPECT_TRUE(user.isReadOnly("kod") || !user.isEnabled("kod"));
}

// A packaging row needs its code and weight; a stored one keeps its code.
TEST_F(SideRowDetails, APackagingNeedsItsCodeAndWeightAndKeepsItsCode) {
    openTable(skobci::table).insert({{skobci::obalkod, "PALETA"}, {skobci::popis, "Paleta"}});
    openTable(skobal::table)
        .insert({{skobal::kod, "A"}, {skobal::obalkod, "PALETA"}, {skobal::hmotnost, 20}});
    openItem().page("Rozklad").click("Nový obal");
    EXPECT_THAT(texts(), IsSupersetOf({"Kód obalu", "Hmotnost"}));
    user.click("Ulož").sees("Není vyplněn").click("OK");
    EXPECT_TRUE(user.title().contains("Detail obalu")) << "the detail stays open";
    user.press("ESC").pick("obaly", "PALETA").click("Upravit ob.");
    EXPECT_FALSE(user.isEnabled("obalkod"));
}

// The largest weight that the box takes, 99999,999999, is stored whole.
TEST_F(SideRowDetails, APackagingTakesItsLargestWeight) {
    openTable(skobci::table).insert({{skobci::obalkod, "PALETA"}, {skobci::popis, "Paleta"}});
    openItem().page("Rozklad").click("Nový obal").pick("obalkod", "PALETA").type("hmotnost", "99999,999999");
    user.click("Ulož").click("Uložit");
    Cursor packaging = openTable(skobal::table, "kod");
    ASSERT_TRUE(packaging.seek("A"));
    EXPECT_EQ(packaging[skobal::hmotnost], *Decimal::parse(std::string_view("99999.999999")));
}

// The customer's code of an item takes 20 characters: one more is refused as too long.
TEST_F(SideRowDetails, ACustomersCodeTakesTwentyCharacters) {
    openItem().page("S/N").click("Nový ZK");
    const QString typed = "ABCDEFGHIJKLMNOPQRST";
    expectBoxesTakeTheirWidths(user, {{"pkod", 20, typed}});
    user.click("Ulož").click("Uložit");
    Cursor codes = openTable(skpkod::table, "kod");
    ASSERT_TRUE(codes.seek("A"));
    EXPECT_EQ(codes[skpkod::pkod].trimmed(), typed);
}

// Opened for a group, the window lists the items with both switches ticked and its boxes in capitals.
TEST_F(SideRowDetails, TheItemsOfAGroupAreSetInAWindowOfItsOwnCaptions) {
    items.update({{skcisl::rozklad, true}});
    firm.set("NASTROZKL", true, {"SK", "CISL"});
    openItem().page("Rozklad").click("Nastavit");
    EXPECT_TRUE(user.title().contains("Nastavení položek")) << user.title();
    EXPECT_THAT(texts(), IsSupersetOf({"Zadejte filtr", "Komodita", "Kód", "Příznaky", "Popis (fulltext)",
                                       "Povolen export", "Jen aktuální", "Zavřít"}));
    for (const char* box : {"Povolen export", "Jen aktuální"})
        EXPECT_TRUE(user.isChecked(box)) << box;
}

// Two base rows of one date, one in the home currency and one in euros, are two rows of the list and of the
// table.
TEST_F(SideRowDetails, ABaseRowAndAForeignOneOfTheSameDateStayApart) {
    openItem().page("Ceny").click("Nová PC").type("cena1", "100").click("Ulož");
    user.click("Nová PC").type("mena", "EUR").type("cena1", "4").click("Ulož").click("Uložit");
    QStringList rows;
    for (const Record& row : openTable(skcsci::table, "kod").startingWith("A"))
        rows << row[skcsci::mena].trimmed() + "|" + row[skcsci::platiod].toKey() + "|" +
                    row[skcsci::cena1].toString();
    const QString day = session().gdatum.toKey();
    EXPECT_THAT(rows, UnorderedElementsAre("|" + day + "|100", "EUR|" + day + "|4"));
}

} // namespace
} // namespace tavelorn
