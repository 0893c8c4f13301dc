/*
 * Drives the list and the editor of work items as a user does, by menu, typed text and buttons,
 * and then reads the tables to see what was stored. The fixture keeps a cursor on the items and
 * one on their prices; tests prepare rows through them before a window opens and seek in them
 * after the save. A price is confirmed in its own detail with "Ulož", and the item is then saved
 * with "Přidej". Firm settings are set just ahead of the step that depends on them.
 */
#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "handles/vkdpop.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct WorkItems : EditorsTest {
    WorkItems() : EditorsTest(registerStockCodeLists) {}

    User& openList() { return user.choose("Číselníky", "Skladové", "Výkony"); }
    /// It comes first in the list.
    void addItem() { items.insert({{vkcisl::kod, "MONTAZ"}, {vkcisl::kodz, "SLUZBY"}}); }
    void addPrice(Date from, Decimal price, const QString& currency = {}) {
        prices.insert({{vkcsci::kod, "MONTAZ"},
                       {vkcsci::platiod, from},
                       {vkcsci::cena1, price},
                       {vkcsci::mena, currency}});
    }

    Cursor items = openTable(vkcisl::table, "kod");
    Cursor prices = openTable(vkcsci::table, "kod");
};

// The price is entered while the item has no code yet, so finding it under MONTAZ afterwards shows
// that the save gave it the item's code.
TEST_F(WorkItems, ANewOneIsSavedWithAPriceEnteredBeforeItsCode) {
    openTable(obprtn::table).insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}});
    openList().click("Nový").page("Ceny").click("Upravit PC").sees("šlo upravit").click("OK");
    user.click("Nová PC").type("cena1", "450").click("Ulož");
    // The box for the partner's code stays disabled until a unit is picked in "prno".
    EXPECT_FALSE(user.page("Jiná specifikace").isEnabled("prkod"));
    user.pick("prno", "01").type("prkod", "alfa");
    user.page("Základní informace").type("kod", "montaz").type("popis", "Montáž").pick("kodz", "SLUZBY");
    user.click("Přidej");

    ASSERT_TRUE(items.seek("MONTAZ"));
    EXPECT_EQ(items[vkcisl::upopis], "MONTÁŽ");
    EXPECT_EQ(items[vkcisl::prkod], "ALFA");
    ASSERT_TRUE(prices.seek("MONTAZ"));
    EXPECT_EQ(prices[vkcsci::cena1], 450_d);
    // No date was typed in the price's detail, so the working date is what a new price starts
    // with.
    EXPECT_EQ(prices[vkcsci::platiod], session().gdatum);
}

// With no row in a list of the price and discount pages, each editing and cancelling button tells it. (The
// customer discount's detail comes with the books, so this firm offers only its cancelling.)
TEST_F(WorkItems, TheButtonsOfAnEmptyListTellThatThereIsNoRow) {
    openList().click("Nový").page("Ceny");
    for (const char* button : {"Upravit PC", "Upravit ZC"})
        user.click(button).sees("není řádek, který by šlo upravit").click("OK");
    for (const char* button : {"Zrušit PC", "Zrušit ZC"})
        user.click(button).sees("není vybrán řádek, se kterým by to šlo provést").click("OK");
    // "Zrušit PS" words its message differently from the other cancelling buttons, so it is
    // checked apart from them.
    user.page("Slevy");
    user.click("Upravit PS").sees("není řádek, který by šlo upravit").click("OK");
    user.click("Zrušit PS").sees("není řádek, který by šlo zrušit").click("OK");
    user.click("Zrušit ZS").sees("není vybrán řádek, se kterým by to šlo provést").click("OK");
}

TEST_F(WorkItems, CodesAreCheckedAsTheyAreTyped) {
    addItem();
    openList().click("Nový").type("kod", "MONTAZ").press("ENTER").sees("již existuje").click("OK");
    EXPECT_EQ(user.focus(), "kod");
    user.type("kod", "NOVY").page("Jiná specifikace");
    for (const char* box : {"jkpov", "eankod"}) {
        user.type(box, "MONTAZ").press("ENTER").sees("nesmí shodovat").click("OK");
        EXPECT_EQ(user.focus(), box);
        // Only the beginning of the existing code, which is no match; it replaces the refused
        // value before the next box is tried.
        user.type(box, "MONT").press("ENTER");
    }
}

TEST_F(WorkItems, OnlyASettingLetsOneGoWithoutAnAccountingGroup) {
    openList().click("Nový").type("kod", "A").click("Přidej").sees("účetní skupina").click("OK");
    EXPECT_FALSE(items.seek("A"));
    firm.set("BEZKODZ", true, {"VK", "CISL"});
    // The same editor is still open after the refusal, so the setting takes effect without opening
    // the item again.
    user.click("Přidej").sees("nemá účetní skupinu");
    EXPECT_TRUE(items.seek("A"));
}

TEST_F(WorkItems, TheGroupOfOneThatWasOrderedIsFixed) {
    addItem();
    // Checked first without an order line, so that the disabled box below can only come from the
    // line inserted in between.
    EXPECT_TRUE(openList().click("Opravit").isEnabled("kodz"));
    user.closeWindow();
    rules::clear(); // so that the line needs no order
    openTable(skpzhb::table).insert({{skpzhb::typ, "VK"}, {skpzhb::kod, "MONTAZ"}});
    EXPECT_FALSE(user.click("Opravit").isEnabled("kodz"));
}

TEST_F(WorkItems, PricesOpenOnTheOneInForceAndAreCancelledWithTheSave) {
    addItem();
    const Date today = session().gdatum;
    addPrice(today - 30, 100);
    addPrice(today - 1, 110);
    addPrice(today + 1, 120);
    addPrice(today, 5, "EUR");
    openList().click("Opravit").page("Ceny");
    EXPECT_THAT(user.column("ceny.radky", "Cena 1"), ElementsAre("5,00", "120,00", "110,00", "100,00"));
    // Rows count from 0, so this is the price of 110 from yesterday: 120 starts tomorrow, and
    // today's 5 is in EUR.
    EXPECT_EQ(user.currentRow("ceny.radky"), 2);

    user.click("Zrušit PC").click("Přidej");
    prices.setTest([](const Record& row) { return row[vkcsci::zruseno]; });
    // Of 100, 110, 120 and 5 no other choice of rows adds up to 110, so the sum also proves that
    // no further price was cancelled.
    EXPECT_EQ(prices.all().sum(vkcsci::cena1), 110_d);
}

TEST_F(WorkItems, AReadOnlyOneListsItsRowsWithoutButtons) {
    addItem();
    openTable(vkdpop::table)
        .insert({{vkdpop::kod, "MONTAZ"}, {vkdpop::typ, "EN"}, {vkdpop::popis, "Assembly"}});
    firm.set("CISLPOPIS", true, {"VK", "CISL"});
    firm.set("EDIT", false, {"VK", "CISL"});
    openList().press("ENTER").page("Popisy");
    EXPECT_THAT(user.column("popisy.radky", "Popis"), ElementsAre("Assembly"));
    EXPECT_FALSE(user.isVisible("popisy.zrus"));
    EXPECT_FALSE(user.page("Ceny").isVisible("ceny.novy"));
}

TEST_F(WorkItems, ATableOfDescriptionsThatTheFirmLacksIsMadeAsThePageOpens) {
    addItem();
    // The table is opened only to learn its name; once it is dropped, the description can be
    // stored only if the page makes the table anew.
    items.database().drop(openTable(vkdpop::table).tableName());
    firm.set("CISLPOPIS", true, {"VK", "CISL"});
    openList().click("Opravit").page("Popisy").click("Přidat").type("typ", "EN").type("popis", "Assembly");
    user.click("Ulož").click("Přidej");
    ASSERT_TRUE(openTable(vkdpop::table, "kod").seek("MONTAZ", "EN"));
}

TEST_F(WorkItems, APriceAndItsMarkupFollowEachOther) {
    addItem();
    items.update({{vkcisl::acena, 100}, {vkcisl::dphprod, "T21"}});
    openList().click("Opravit").page("Ceny").click("Nová PC").type("prock", "25").press("ENTER");
    EXPECT_EQ(user.text("cenak"), "0,00000") << "there is no base price yet";

    // "Číselník" takes the item's price 100 as the base, so 25 % makes level 1 125. With VAT
    // included, level K becomes 125 × 1,21 = 151,25. For level 2 the way is reversed: 150 / 1,21 =
    // 123,97, a markup of 24,0.
    user.click("Číselník").type("proc1", "25").check("sdph").type("prock", "25").type("cena2", "150");
    user.type("cena3", "7").type("proc3", "0").press("ENTER");
    EXPECT_EQ(user.text("proc2"), "24,0");
    user.click("Ulož").click("Přidej");

    ASSERT_TRUE(prices.seek("MONTAZ"));
    // Level 1 was worked out before the VAT box was checked, and checking it leaves that price as
    // it was.
    EXPECT_EQ(prices[vkcsci::cena1], 125_d);
    EXPECT_EQ(prices[vkcsci::cenak], 151.25_d);
    EXPECT_EQ(prices[vkcsci::cena2], 150_d);
    // A markup of 0 keeps the typed price instead of setting it to the base.
    EXPECT_EQ(prices[vkcsci::cena3], 7_d);
    EXPECT_TRUE(items[vkcisl::sdph]);
}

} // namespace
} // namespace tavelorn
