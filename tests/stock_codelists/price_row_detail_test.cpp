// The detail of a price-list row opened from the goods editor: its captions and what a new row starts with,
// the levels that the table's columns give, and the currencies it offers.

#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skdjed.h"
#include "stock_codelists/module.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct PriceRowDetail : EditorsTest {
    PriceRowDetail() : EditorsTest(registerStockCodeLists) {
        items.insert(
            {{skcisl::kod, "A"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}, {skcisl::acena, 100}});
    }
    User& openNewRow() {
        return user.choose("Číselníky", "Skladové", "Číselník zboží")
            .click("Opravit")
            .page("Ceny")
            .click("Nová PC");
    }
    void dropPriceColumns(const QStringList& names) {
        Cursor prices = openTable(skcsci::table);
        TableDefinition definition = prices.database().definition(prices.tableName());
        std::erase_if(definition.fields,
                      [&](const FieldDefinition& field) { return names.contains(field.name); });
        prices.database().alter(definition);
    }

    Cursor items = openTable(skcisl::table, "kod");
};

// A new row shows the item's code, which cannot be typed over, starts on no base price and the item's VAT
// switch, and is stored from the working date.
TEST_F(PriceRowDetail, ANewRowShowsItsCaptionsAndStartsFromTheWorkingDate) {
    items.update({{skcisl::sdph, true}});
    openNewRow();
    EXPECT_TRUE(user.title().contains("Detail ceníku")) << user.title();
    EXPECT_THAT(allTexts(reachableWindows().first()),
                IsSupersetOf({"Kód položky", "Začátek platnosti", "Měna", "Výchozí cena", "Žádná", "Číselník",
                              "Akt.skladová", "Posl.nákup", "Cena vč DPH", "Cena 1", "Cena 8", "Cena 9",
                              "Cena A", "Cena K"}));
    EXPECT_EQ(user.text("kod"), "A");
    EXPECT_TRUE(user.isReadOnly("kod") || !user.isEnabled("kod"));
    EXPECT_EQ(user.text("typc"), "Žádná");
    EXPECT_TRUE(user.isChecked("sdph"));
    user.type("cena1", "80").click("Ulož").click("Uložit");
    Cursor prices = openTable(skcsci::table, "kod");
    ASSERT_TRUE(prices.seek("A"));
    EXPECT_EQ(prices[skcsci::platiod], session().gdatum);
    EXPECT_EQ(prices[skcsci::cena1], 80_d);
}

// With the levels 9 and A to C the table has twenty levels shown and D to K greyed; with none of 9 to K only
// the eight levels are shown; without a unit column the unit is hidden.
TEST_F(PriceRowDetail, TheLevelsFollowTheTablesColumns) {
    dropPriceColumns({"CENAD", "CENAE", "CENAF", "CENAG", "CENAH", "CENAI", "CENAJ", "CENAK"});
    openNewRow();
    for (const char* level : {"cena8", "cena9", "cenaa", "cenac"})
        EXPECT_TRUE(user.isEnabled(level)) << level;
    for (const char* level : {"cenad", "cenak"}) {
        EXPECT_TRUE(user.isVisible(level)) << level;
        EXPECT_FALSE(user.isEnabled(level)) << level;
    }
    EXPECT_TRUE(user.isVisible("mjedn"));
    user.press("ESC").closeWindow();
    user.closeWindow();

    dropPriceColumns({"CENA9", "CENAA", "CENAB", "CENAC"});
    openNewRow();
    EXPECT_TRUE(user.isEnabled("cena8"));
    for (const char* hidden : {"cena9", "cenaa", "cenak"})
        EXPECT_FALSE(user.isVisible(hidden)) << hidden;
}

// The home currency shown on the prices page is never offered; it is the empty currency.
TEST_F(PriceRowDetail, TheCurrencyListLeavesOutTheHomeCurrency) {
    user.choose("Číselníky", "Skladové", "Číselník zboží").click("Opravit").page("Ceny");
    const QString home = user.text("skmena");
    ASSERT_FALSE(home.isEmpty());
    user.click("Nová PC");
    const std::vector<QStringList> offered = user.rows("mena");
    ASSERT_FALSE(offered.empty());
    for (const QStringList& row : offered)
        EXPECT_NE(row.value(0), home);
    EXPECT_EQ(user.text("mena"), "");
}

// Beside a stored row, two new rows of one editing each get a number of their own and both are written.
TEST_F(PriceRowDetail, TwoNewRowsBesideAStoredOneAreAllWritten) {
    Cursor prices = openTable(skcsci::table, "kod");
    prices.insert({{skcsci::kod, "A"}, {skcsci::platiod, session().gdatum - 30}, {skcsci::cena1, 70}});
    openNewRow().type("cena1", "80").click("Ulož");
    user.click("Nová PC").type("mena", "EUR").type("cena1", "3").click("Ulož").click("Uložit");
    QStringList stored;
    for (const Record& row : openTable(skcsci::table, "kod").startingWith("A"))
        stored << row[skcsci::mena].trimmed() + row[skcsci::cena1].toString();
    EXPECT_THAT(stored, UnorderedElementsAre("70", "80", "EUR3"));
}

// Ticking "Cena vč DPH" leaves the prices shown as they are; it is the item's switch and lasts only with the
// item's save.
TEST_F(PriceRowDetail, TheVatSwitchRecomputesNothingAndLastsOnlyWithTheSave) {
    openNewRow().type("cena1", "100").press("TAB").check("sdph");
    EXPECT_EQ(user.text("cena1").left(3), "100");
    EXPECT_FALSE(user.text("cena1").startsWith("121"));
    user.click("Ulož").click("Skončit");
    if (user.isAsked("bez uložení"))
        user.click("OK");
    ASSERT_TRUE(items.seek("A"));
    EXPECT_FALSE(items[skcisl::sdph]) << "closed without saving";
    user.click("Opravit").page("Ceny").click("Nová PC").check("sdph").click("Ulož").click("Uložit");
    ASSERT_TRUE(items.seek("A"));
    EXPECT_TRUE(items[skcisl::sdph]);
}

// The units offered are the item's further units; the base unit "ks" is the empty one.
TEST_F(PriceRowDetail, TheUnitListLeavesOutTheBaseUnit) {
    Cursor units = openTable(skdjed::table);
    units.insert({{skdjed::kod, "A"}, {skdjed::mjedn, "ks"}, {skdjed::dmnoz, 1}});
    units.insert({{skdjed::kod, "A"}, {skdjed::mjedn, "bal"}, {skdjed::dmnoz, 10}});
    openNewRow();
    QStringList offered;
    for (const QStringList& row : user.rows("mjedn"))
        offered << row.value(0);
    offered.removeAll(QString());
    EXPECT_THAT(offered, ElementsAre("bal"));
}

} // namespace
} // namespace tavelorn
