// The list of stock items: what it finds, the price and stock it shows beside each item, and what it refuses.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/sypris.h"
#include "rules/module.h"
#include "stock_codelists/lists/item_list.h"
#include "stock_codelists/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/code_lists.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// A document line that picks its item from the list.
struct Line : mainform {
    Line() : mainform("Položka", "polozka") {}
    Layout layout() override { return field("kod", kod); }
    QString kod;
};

// Four items are stocked at location 01 before a test starts. In code order they are A1, A10, A2
// and B1, so the grid rows 0 to 3 that the tests pick by number depend on this set; another item
// sorted among them would shift the rows.
class ItemListTest : public testing::Test {
protected:
    ItemListTest() {
        // A10 has no stock and A2 has no accounting group. The first is what "skladem" has to
        // hide, the second is what a pick list has to refuse; the tests count on both.
        for (const auto& [code, group, stock] : std::vector<std::tuple<QString, QString, int>>{
                 {"A1", "ZBOZI", 5}, {"A10", "ZBOZI", 0}, {"A2", "", 3}, {"B1", "ZBOZI", 2}}) {
            openTable(skcisl::table)
                .insert({{skcisl::kod, code},
                         {skcisl::popis, "Zboží " + code},
                         {skcisl::upopis, "ZBOŽÍ " + code},
                         {skcisl::kodz, group},
                         {skcisl::aktivni, true}},
                        asStored());
            openTable(skstlo::table)
                .insert({{skstlo::lokace, "01"}, {skstlo::kod, code}, {skstlo::stav, stock}}, asStored());
        }
    }
    // Both flags are set on the context, which the fixture hands to its direct inserts, so a row
    // can hold just the fields that a test needs.
    static WriteContext asStored() {
        WriteContext copy;
        copy.servisni_stav = copy.replica = true;
        return copy;
    }
    static void addPrice(const QString& code, const QString& currency, Date from, int price) {
        openTable(skcsci::table)
            .insert({{skcsci::kod, code},
                     {skcsci::mena, currency},
                     {skcsci::platiod, from},
                     {skcsci::cena1, price}},
                    asStored());
    }
    // The key is worked out on a clone and then sought with the cursor itself, so whatever moves
    // the search makes are not made on the cursor that is read afterwards. "-" stands for a key
    // that no row has, which keeps a missing price apart from a price of zero.
    static QString priceOn(const QString& code, Date date) {
        Cursor prices = openTable(skcsci::table, "KOD");
        const QString key = ItemList::priceKey(prices.clone(), code, date);
        return prices.seekValue(key) ? prices[skcsci::cena1].toString() : QString("-");
    }
    // An empty target opens the list for looking; a target such as "polozka.form1.kod.value" makes
    // it a pick list that writes the chosen code into that field.
    std::shared_ptr<ItemList> open(const QString& target = {}) {
        user.start([=] {
            GENCISLCLAS("skcisl", {.code = "SKCISL",
                                   .caption = "Číselník zboží",
                                   .unit = "01",
                                   .tag = "KOD",
                                   .target = target,
                                   .keyField = "KOD"});
        });
        // The launcher's window is found by its type, and the first match is returned. A test that
        // opens the list twice should close the first one before, or it may get the old window
        // back.
        for (const auto& window : Window::all()) {
            if (const auto found = std::dynamic_pointer_cast<ItemList>(window))
                return found;
        }
        return nullptr;
    }

    // Declared ahead of the user and built before the constructor's body runs, because that body
    // already inserts into the tables of the firm.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerStockCodeLists}};
    User user;
};

TEST_F(ItemListTest, ThePriceShownIsTheBaseOneValidAtTheDate) {
    // On 10 February the row of 1 January is in force and that of 1 March is still to come, so A1
    // costs 10. The euro row starts on 1 January too, and its price of 1 must not be taken while a
    // base price exists.
    addPrice("A1", "", Date(2026, 1, 1), 10);
    addPrice("A1", "", Date(2026, 3, 1), 12);
    addPrice("A1", "EUR", Date(2026, 1, 1), 1);
    addPrice("A2", "", Date(2026, 5, 1), 20);
    addPrice("A2", "", Date(2026, 6, 1), 21);
    addPrice("B1", "EUR", Date(2026, 1, 1), 3);
    // B1 has no base price. In descending order USD comes before EUR, hence the 4 and not the 3.
    addPrice("B1", "USD", Date(2026, 1, 1), 4);
    EXPECT_EQ(priceOn("A1", Date(2026, 2, 10)), "10");
    EXPECT_EQ(priceOn("A1", Date(2026, 3, 1)), "12") << "a row that starts on the date";
    EXPECT_EQ(priceOn("A2", Date(2026, 2, 10)), "21") << "every row starts later: the newest";
    EXPECT_EQ(priceOn("B1", Date(2026, 2, 10)), "4") << "only foreign prices: the first in descending order";
    EXPECT_EQ(priceOn("C9", Date(2026, 2, 10)), "-");
}

TEST_F(ItemListTest, CodesAreFoundByTheirBeginningAndStockCanBeRequired) {
    // The location and the date are set before the list opens, since its stock and price columns
    // depend on them. On 10 March the price of 1 March applies, 12, between the 10 of January and
    // the 14 of April.
    session().gsklokace = "01";
    session().gdatum = Date(2026, 3, 10);
    addPrice("A1", "", Date(2026, 1, 1), 10);
    addPrice("A1", "", Date(2026, 3, 1), 12);
    addPrice("A1", "", Date(2026, 4, 1), 14);
    open();
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "A10", "A2", "B1"));
    user.check("bykodu").type("kod", "A1").press("ENTER");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "A10"));
    EXPECT_THAT(user.column("polozky", "Stav"), ElementsAre("5,000", "0,000"));
    // A10 has no price row at all and shows as zero.
    EXPECT_THAT(user.column("polozky", "Cena 1"), ElementsAre("12,00", "0,00"));
    // The stock condition joins the code condition, which is still ticked: of A1 with 5 and A10
    // with 0, A1 is left.
    user.check("skladem");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1"));
}

// The description is searched from its beginning, or anywhere in it, in capitals; a pick list that is
// narrowed leaves out the items without an accounting group, which could not be picked.
TEST_F(ItemListTest, TheDescriptionIsFoundFromItsBeginningOrAnywhereAndAPickListHidesWhatCannotBePicked) {
    open();
    // Typed in small letters, the text still matches the capitals stored in upopis, "ZBOŽÍ A1" and
    // "ZBOŽÍ A10".
    user.check("bypopisu").type("popis", "zboží a1").press("TAB");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "A10"));
    user.type("popis", "a1").press("TAB");
    EXPECT_TRUE(user.column("polozky", "Kód").isEmpty()) << "no description begins with A1";
    // Ticking the box is enough to search again with the text already typed; "A1" is now found
    // inside both descriptions.
    user.check("libovolna");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "A10"));
    user.closeWindow();

    // The line is shown before the list opens, because the target path starts with the name of its
    // window, "polozka".
    const auto line = Window::create<Line>();
    user.start([&] { line->show(); });
    open("polozka.form1.kod.value");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "A10", "A2", "B1")) << "no condition: all";
    // Three codes begin with A, but A2 has no group and drops out as soon as the pick list is
    // narrowed.
    user.check("bykodu").type("kod", "A").press("ENTER");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "A10"));
}

TEST_F(ItemListTest, AnItemWithoutAnAccountingGroupIsNotPicked) {
    const auto line = Window::create<Line>();
    user.start([&] { line->show(); });
    open("polozka.form1.kod.value");
    // Row 2 is A2. The refusal is a message to confirm, after which the list is still open and the
    // field still empty, so the next pick can go on from the same window.
    user.pickRow("polozky", 2).click("Vybrat").sees("").click("OK");
    EXPECT_EQ(line->kod, "");
    user.pickRow("polozky", 0).click("Vybrat");
    EXPECT_EQ(line->kod.trimmed(), "A1");
}

TEST_F(ItemListTest, AnItemThatARequestNamesIsNotDeleted) {
    // B1 is named by a request and also has 2 in stock, so two obstacles meet in one item; the
    // text expected for it is "nelze smazat", not the one about stock.
    openTable(skpzhb::table)
        .insert({{skpzhb::cislopz, "OP0100000001" + QString("00000001")},
                 {skpzhb::typ, "SK"},
                 {skpzhb::kod, "B1"}},
                asStored());
    open();
    // The rows are worked from the bottom up, so that a deletion could not shift those still to be
    // tried. A2 is held by its stock of 3; A10 has none and goes once the question is confirmed.
    user.pickRow("polozky", 3).click("Smazat").sees("nelze smazat").click("OK");
    user.pickRow("polozky", 2).click("Smazat").sees("je na skladě").click("OK");
    user.pickRow("polozky", 1).click("Smazat").sees("odstranit").click("OK");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "A2", "B1"));
}

TEST_F(ItemListTest, TheLocationTakenInTheOverviewIsShown) {
    session().gsklokace = "01";
    // Location 02 gets a row of its own and 7 pieces of A1, against 5 at 01, so the number in the
    // stock column tells which location the list is showing.
    openTable(skjelo::table).insert({{skjelo::lokace, "02"}}, asStored());
    openTable(skstlo::table)
        .insert({{skstlo::lokace, "02"}, {skstlo::kod, "A1"}, {skstlo::stav, 7}}, asStored());
    open();
    EXPECT_EQ(user.column("polozky", "Stav").at(0), "5,000");
    // Row 1 of the overview is location 02; taking it changes the stock column of the list from 5
    // to 7.
    user.pickRow("polozky", 0).click("Přehled").pickRow("polozky", 1).click("Akt. lokaci");
    EXPECT_EQ(user.column("polozky", "Stav").at(0), "7,000");
    user.click("Přehled").click("Zavřít");
    EXPECT_EQ(user.column("polozky", "Stav").at(0), "7,000")
        << "closed without a location: the list keeps its own";
    // No code begins with X, so the list is empty and the overview has no item to show; a message
    // comes instead.
    user.check("bykodu").type("kod", "X").press("ENTER");
    user.click("Přehled").sees("").click("OK");
}

TEST_F(ItemListTest, TheChoiceOfTotalsIsRememberedForTheNextOpening) {
    firm.set("TOTALSTAV", true, {.module = "SK", .list = "CISL"});
    // Looks up the stored choice of the current user, with "-" for no row, so that a choice of
    // false, stored as "F", differs from no choice.
    const auto remembered = [] {
        Cursor rights = openTable(sypris::table, "pravo");
        return rights.seek(session().gaktjmeno, "SK", "", "", "L", "CISL", "OTOTALSTAV")
                   ? QString(rights[sypris::val])
                   : QString("-");
    };
    auto list = open();
    EXPECT_FALSE(list->celkstavy);
    EXPECT_EQ(remembered(), "-") << "opening alone stores nothing";
    user.check("celkstavy");
    EXPECT_EQ(remembered(), "T");
    // The window is closed before the list is opened again, so the ticked box of the second one
    // can come from the stored row alone.
    user.closeWindow();
    list = open();
    EXPECT_TRUE(list->celkstavy);
    // Unticking overwrites the stored choice with "F"; the row is not removed.
    user.check("celkstavy", false);
    EXPECT_EQ(remembered(), "F");
}

} // namespace
} // namespace tavelorn
