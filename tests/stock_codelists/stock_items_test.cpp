/*
 * Works through the item editor and its neighbours (commodities, quantity prices, promotions,
 * pictures) as a user would and checks the rows that a save leaves behind. A test inserts rows,
 * switches settings on, opens a list and edits, then seeks the result through a cursor. Rows typed
 * on the pages of an editor are first confirmed with "Ulož" and are written with the whole record
 * by "Uložit", so the tables are read after the latter. Two small tests at the end call the
 * functions for picture names and captions directly, without a window.
 */
#include "one_pixel.h"

#include "codelists/editors/opening.h"
#include "handles/obdocs.h"
#include "handles/obprtn.h"
#include "handles/skacen.h"
#include "handles/skcisl.h"
#include "handles/skckat.h"
#include "handles/skcsci.h"
#include "handles/skctab.h"
#include "handles/skdimg.h"
#include "handles/skdjed.h"
#include "handles/skdocs.h"
#include "handles/skdpop.h"
#include "handles/skjelo.h"
#include "handles/skkomo.h"
#include "handles/skkosl.h"
#include "handles/skksci.h"
#include "handles/skkusy.h"
#include "handles/skobal.h"
#include "handles/skobci.h"
#include "handles/skpkod.h"
#include "handles/skpzhb.h"
#include "handles/skslci.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skvkus.h"
#include "handles/skzbhb.h"
#include "handles/skzsle.h"
#include "handles/sypres.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/images.h"
#include "platform/tables/rules.h"
#include "stock_codelists/items/item_pictures.h"
#include "stock_codelists/items/item_removal.h"
#include "stock_codelists/items/renamed_captions.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

// Holds two cursors ordered by item code, which the helpers write through and the tests read back.
// An update writes to the row where the cursor stands, so a test has to seek or insert first.
struct StockItems : EditorsTest {
    StockItems() : EditorsTest(registerStockCodeLists) {}

    User& openList() { return user.choose("Číselníky", "Skladové", "Číselník zboží"); }
    // Adds the least an item needs here: a code, an accounting group and a unit. It makes no unit
    // row in skdjed; a test that needs one inserts it.
    void addItem(const QString& code) {
        items.insert({{skcisl::kod, code}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
    }
    // The price starts on the working date, so it is in force at once.
    void addPrice(const QString& code, Decimal price) {
        prices.insert({{skcsci::kod, code}, {skcsci::platiod, session().gdatum}, {skcsci::cena1, price}});
    }
    /// The live prices of an item.
    static std::vector<Decimal> pricesOf(const QString& code) {
        // Opens the table afresh on each call, so it sees what the editor has saved and leaves the
        // fixture's own cursor where it stands.
        std::vector<Decimal> found;
        for (const Record& row : openTable(skcsci::table, "kod").startingWith(code)) {
            if (!row[skcsci::zruseno])
                found.push_back(row[skcsci::cena1]);
        }
        return found;
    }

    /// The entries of the data menu that copy and paste a record.
    User& dataMenu(const QString& routine) {
        // The routine runs inside start, so a box it opens can be answered by the next step, as
        // the paste of a taken code needs.
        return user.start([=] { registry().call(routine); });
    }

    Cursor items = openTable(skcisl::table, "kod");
    Cursor prices = openTable(skcsci::table, "kod");
};

TEST_F(StockItems, ANewOneIsSavedWithAPriceEnteredBeforeItsCodeAndARowOfItsUnit) {
    // The price is entered while the item has no code yet; it has to receive the code SROUB at the
    // save.
    openList().click("Nový").page("Ceny").click("Nová PC").type("cena1", "450").click("Ulož");
    user.page("Základní informace").type("kod", "sroub").type("popis", "Šroub M6").pick("kodz", "ZBOZI");
    // The unit is missing, so the save is refused as a whole and neither the item nor its price
    // may be written.
    user.click("Uložit").sees("měrná jednotka").click("OK");
    EXPECT_FALSE(items.seek("SROUB"));
    user.pick("mjedn", "ks").click("Uložit");

    ASSERT_TRUE(items.seek("SROUB"));
    // upopis holds the description in capitals, diacritics included: "Šroub M6" becomes "ŠROUB
    // M6".
    EXPECT_EQ(items[skcisl::upopis], "ŠROUB M6");
    EXPECT_EQ(pricesOf("SROUB"), std::vector<Decimal>{450_d});
    Cursor units = openTable(skdjed::table, "kod");
    // Nobody entered this unit row; the save made it for the base unit, with one piece in it.
    ASSERT_TRUE(units.seek("SROUB", "ks"));
    EXPECT_EQ(units[skdjed::dmnoz], 1_d);
}

// An older item table without the state, the validity and the information shows and writes none of them.
TEST_F(StockItems, ATableWithoutStateValidityAndInformationIsEditedWithoutThem) {
    TableDefinition definition = items.database().definition(items.tableName());
    std::erase_if(definition.fields, [](const FieldDefinition& field) {
        return QStringList{"STAV", "PLATNOST", "INFOO", "INFOD", "INFOI"}.contains(field.name);
    });
    items.database().alter(definition);
    // The cursor was opened on the old definition, so it is opened again once the fields are gone.
    items = openTable(skcisl::table, "kod");
    openList().click("Nový");
    EXPECT_FALSE(user.isVisible("stav"));
    EXPECT_FALSE(user.isVisible("platnost"));
    EXPECT_FALSE(user.isVisible("infoo"));
    // The save must succeed although five fields the editor knows are absent from the table.
    user.type("kod", "matka")
        .type("popis", "Matka M6")
        .pick("kodz", "ZBOZI")
        .pick("mjedn", "ks")
        .click("Uložit");
    ASSERT_TRUE(items.seek("MATKA"));
    EXPECT_EQ(items[skcisl::popis], "Matka M6");
}

TEST_F(StockItems, ANewOneNeedsACodeOfItsOwnAndAStoredOneKeepsItsOwn) {
    addItem("A");
    openList().click("Nový").pick("kodz", "ZBOZI").pick("mjedn", "ks").click("Uložit");
    user.sees("Není vyplněn kód").click("OK");
    // A small "a" collides with the stored A, so the code is compared without regard to the case
    // typed.
    user.type("kod", "a").click("Uložit").sees("již existuje").click("OK");
    EXPECT_EQ(openTable(skcisl::table).all().count(), 1);
    // The refused item is still open with its entries, so leaving asks first; "OK" throws them
    // away.
    user.click("Skončit").sees("bez uložení").click("OK");
    // Saving A under its own code must not count as a duplicate of itself.
    user.pick("polozky", "A").click("Opravit").type("popis", "Áčko").click("Uložit");
    ASSERT_TRUE(items.seek("A"));
    EXPECT_EQ(items[skcisl::popis], "Áčko");
}

TEST_F(StockItems, NoBarCodeIsTheCodeOfAnItem) {
    addItem("JINY");
    openList().click("Nový").type("kod", "NOVY");
    // JINY is the code of another item, NOVY the code just typed for this one. Both are refused,
    // and the focus stays so that the bar code can be corrected.
    for (const char* code : {"JINY", "NOVY"}) {
        user.type("eankod", code).press("ENTER").sees("nesmí shodovat").click("OK");
        EXPECT_EQ(user.focus(), "eankod");
    }
    user.type("eankod", "8590001").press("ENTER");
    EXPECT_NE(user.focus(), "eankod");
}

TEST_F(StockItems, NoCodeIsTheBarCodeOfAnotherItem) {
    addItem("SESIT");
    // The seek puts the cursor on SESIT, the row the update then writes to.
    ASSERT_TRUE(items.seek("SESIT"));
    items.update({{skcisl::eankod, "8590001"}});
    openList()
        .click("Nový")
        .type("kod", "8590001")
        .press("ENTER")
        .sees("čárovým kódem jiné položky")
        .click("OK");
    EXPECT_EQ(user.focus(), "kod");
    // The refusal on leaving the field could be passed by going straight to the button, so the
    // save checks the same thing again.
    user.click("Uložit").sees("čárovým kódem jiné položky").click("OK");
    EXPECT_FALSE(items.seek("8590001")) << "documents would find it in place of SESIT";

    user.type("kod", "8590002").press("ENTER").pick("kodz", "ZBOZI").pick("mjedn", "ks").click("Uložit");
    EXPECT_TRUE(items.seek("8590002"));
}

TEST_F(StockItems, ACodeOutsideTheCommodityPrefixIsAskedAboutOrRefused) {
    // Items of the commodity NAR are to begin with NA. KLADIVO begins with KL and breaks the rule,
    // NAKLADIVO keeps it.
    openTable(skkomo::table).insert({{skkomo::komodita, "NAR"}, {skkomo::prefkod, "NA"}});
    openList().click("Nový").type("kod", "KLADIVO").pick("komodita", "NAR").pick("kodz", "ZBOZI");
    // By default the prefix is only a question; "Zrušit" answers no and nothing is saved.
    user.pick("mjedn", "ks").click("Uložit").sees("nezačíná předponou").click("Zrušit");
    EXPECT_FALSE(items.seek("KLADIVO"));
    // This setting turns the question into a refusal. The editor is still open, so the same item
    // is simply saved again.
    firm.set("JINYKOD", true, {"SK", "CISL"});
    user.click("Uložit").sees("musí začínat předponou").click("OK");
    user.type("kod", "NAKLADIVO").click("Uložit");
    EXPECT_TRUE(items.seek("NAKLADIVO"));
}

TEST_F(StockItems, APastedItemBringsItsSideRowsUnlessASettingKeepsThemBack) {
    addItem("VZOR");
    addPrice("VZOR", 100);
    openTable(skobal::table)
        .insert({{skobal::kod, "VZOR"}, {skobal::obalkod, "KRAB"}, {skobal::hmotnost, 2}});
    openList().click("Opravit");
    // The record is taken from the open editor, which is closed afterwards; the paste below goes
    // into a new one.
    dataMenu("NACTIDBVETU").closeWindow();
    user.click("Nový");
    // The new code is typed after the paste, and the side rows have to end up under KOPIE.
    dataMenu("NAPLNDBVETU").type("kod", "KOPIE").click("Uložit");
    EXPECT_EQ(pricesOf("KOPIE"), std::vector<Decimal>{100_d});
    // The rows are copied, not moved, so the model keeps its own price.
    EXPECT_EQ(pricesOf("VZOR"), std::vector<Decimal>{100_d});
    EXPECT_TRUE(openTable(skobal::table, "kod").seek("KOPIE", "KRAB"));

    // The setting holds back prices alone; the packaging is still there after the second paste.
    firm.set("NECENY", true, {"SK", "CISL"});
    user.click("Opravit");
    dataMenu("NAPLNDBVETU").click("Uložit"); // onto KOPIE, which comes first
    EXPECT_TRUE(pricesOf("KOPIE").empty()) << "its own are cancelled, and none are taken over";
    EXPECT_TRUE(openTable(skobal::table, "kod").seek("KOPIE", "KRAB"));
}

// A pasted code is refused as taken; the code typed over it then brings the pasted item's rows.
TEST_F(StockItems, APasteThatTookTheCodeCopiesTheRowsOnceTheCodeIsChanged) {
    addItem("VZOR");
    addPrice("VZOR", 100);
    // With this setting the paste brings the code VZOR along as well, and that code is already
    // taken.
    firm.set("KOPYKLIC", true, {"SY"});
    openList().click("Opravit");
    dataMenu("NACTIDBVETU").closeWindow();
    user.click("Nový");
    dataMenu("NAPLNDBVETU").sees("již existuje").click("OK");
    EXPECT_EQ(user.focus(), "kod");
    // Leaving the field with a free code brings the rows. The price is on the page before anything
    // is saved.
    user.type("kod", "KOPIE").press("TAB");
    EXPECT_THAT(user.page("Ceny").column("ceny.radky", "Cena 1"), ElementsAre("100,00"));
}

// Each base unit chosen keeps a row of its own with one base unit in it.
TEST_F(StockItems, EachBaseUnitChosenGetsItsRowOfOne) {
    openTable(skkusy::table).insert({{skkusy::mjedn, "m"}, {skkusy::zbozi, true}});
    // The unit is chosen twice, first ks and then m. The later choice does not take away the row
    // of the earlier one, so both are stored with one base unit.
    openList()
        .click("Nový")
        .type("kod", "LANKO")
        .pick("kodz", "ZBOZI")
        .pick("mjedn", "ks")
        .pick("mjedn", "m");
    user.click("Uložit");
    Cursor units = openTable(skdjed::table, "kod");
    for (const char* unit : {"ks", "m"}) {
        ASSERT_TRUE(units.seek("LANKO", unit)) << unit;
        EXPECT_EQ(units[skdjed::dmnoz], 1_d);
    }
}

// A hidden purchase price keeps its value; a percentage of incidental costs stays stored once the amount is
// chosen instead.
TEST_F(StockItems, WhatThePricesPagesHideOrSwitchOffStaysStored) {
    addItem("A");
    // The value 2 of dn goes with the percentage and 3 with the amount, as the save below shows.
    items.update({{skcisl::acena, 80_d}, {skcisl::dn, 2}, {skcisl::dnproc, 5_d}});
    // The setting hides the purchase price. The save must not overwrite the 80 it no longer shows.
    firm.set("BLOKACENU", true, {"SK", "CISL"});
    openList().click("Opravit").page("Ceny");
    EXPECT_FALSE(user.isVisible("acena"));
    EXPECT_TRUE(user.isEnabled("dnproc"));
    // Choosing the amount only disables the percentage field; its value 5 is saved again beside
    // the new amount 12.
    user.click("Absolutní doprovodné náklady na pořízení");
    EXPECT_FALSE(user.isEnabled("dnproc"));
    EXPECT_TRUE(user.isEnabled("dncena"));
    user.type("dncena", "12").click("Uložit");

    ASSERT_TRUE(items.seek("A"));
    EXPECT_EQ(items[skcisl::acena], 80_d);
    EXPECT_EQ(items[skcisl::dn], 3);
    EXPECT_EQ(items[skcisl::dnproc], 5_d);
    EXPECT_EQ(items[skcisl::dncena], 12_d);
}

TEST_F(StockItems, APriceTypedIntoTheListUnderItsRightIsSaved) {
    addItem("A");
    addPrice("A", 10);
    firm.set("EDITCSCI", true, {"SK", "CISL"});
    // The cell is typed into directly in the grid, without the price editor; the save of the item
    // then writes it.
    openList().click("Opravit").page("Ceny").clickCell("ceny.radky", 0, "Cena 2").type("25").press("ENTER");
    user.click("Uložit");
    ASSERT_TRUE(prices.seek("A"));
    EXPECT_EQ(prices[skcsci::cena2], 25_d);
}

TEST_F(StockItems, ASuppliersDocumentIsShownButNeitherCancelledNorSaved) {
    addItem("A");
    // The item names its supplier by unit and code. The document below has the same pair, which is
    // how it gets onto the item's page.
    items.update({{skcisl::prno, "01"}, {skcisl::prkod, "ALFA"}});
    openTable(obdocs::table)
        .insert({{obdocs::prno, "01"},
                 {obdocs::prkod, "ALFA"},
                 {obdocs::nazev, "Katalog"},
                 {obdocs::cesta, "nic.pdf"}});
    firm.set("CISLDOCS", true, {"SK", "CISL"});
    firm.set("OBDOCS", true, {"SK", "CISL"});
    openList().click("Opravit").page("Dokumenty");
    EXPECT_THAT(user.column("dokumenty.radky", "Název"), ElementsAre("Katalog"));
    user.click("Zrušit").sees("není vybrán").click("OK");
    // There is no file nic.pdf, so showing it ends in a message.
    user.click("Ukázat").sees("Dokument nebyl nalezen.").click("OK");
    user.click("Uložit");
    // The supplier's row was only displayed, so the save must not copy it into the item's own
    // documents.
    EXPECT_EQ(openTable(skdocs::table).all().count(), 0);
}

// The item's documents go to the desktop only when it would show them: a launcher or a script is refused by
// name and the desktop is never asked.
TEST_F(StockItems, ShowRefusesAnItemsDocumentThatIsAProgramOrALauncher) {
    addItem("A");
    // All three files exist, so a refusal can't come from a missing file. The mixed case of
    // "montaz.Sh" checks that the ending is compared regardless of case.
    writeBytes("spust.desktop", "[Desktop Entry]\nType=Application\nExec=touch spusteno\n");
    writeBytes("montaz.Sh", "echo spusteno\n");
    writeBytes("navod.pdf", "%PDF-1.4\n");
    Cursor documents = openTable(skdocs::table);
    for (const char* name : {"spust.desktop", "montaz.Sh", "navod.pdf"})
        documents.insert({{skdocs::kod, "A"}, {skdocs::popis, name}, {skdocs::cesta, name}});
    std::vector<QString> opened;
    // While this object lives, paths go to the function here instead of the desktop. It records
    // them and reports success, so the test starts no program.
    const FileOpenerScope recording([&](const QString& path) {
        opened.push_back(path);
        return true;
    });
    firm.set("CISLDOCS", true, {"SK", "CISL"});
    openList().click("Opravit").page("Dokumenty");
    // Finds the row by its name, so the test does not depend on the order of the list.
    const auto show = [&](const QString& name) -> User& {
        const int row = int(user.column("dokumenty.radky", "Název").indexOf(name));
        EXPECT_GE(row, 0) << name.toStdString();
        return user.pickRow("dokumenty.radky", row).click("Ukázat");
    };
    show("spust.desktop").sees("spust.desktop nelze otevřít").click("OK");
    show("montaz.Sh").sees("montaz.Sh nelze otevřít").click("OK");
    EXPECT_THAT(opened, testing::IsEmpty());
    show("navod.pdf");
    // The desktop gets the full resolved path, not the bare name stored in the row.
    EXPECT_THAT(opened, ElementsAre(resolvePath("navod.pdf")));
}

// An item takes the properties of its set of properties, or those of no set when it has none, never
// another's.
TEST_F(StockItems, AnItemHasThePropertiesOfItsOwnSetOnly) {
    // The list name carries the number of the set in two digits: SKCISL for no set, SKCISL05 for
    // set 5. SKCISL01 belongs to neither item here and must not show up.
    for (const auto& [list, code, text] : {std::tuple{"SKCISL", "BALENI", "Balení"},
                                           {"SKCISL05", "PRICHUT", "Příchuť"},
                                           {"SKCISL01", "ODSTIN", "Odstín"}})
        openTable(syprop::table)
            .insert({{syprop::cisel, list}, {syprop::vlastn, code}, {syprop::popis, text}});
    openTable(sypval::table)
        .insert({{sypval::cisel, "SKCISL05"},
                 {sypval::vlastn, "PRICHUT"},
                 {sypval::vkod, "J"},
                 {sypval::popis, "jahoda"}});
    addItem("A");
    // vyno 5 leads to the list SKCISL05, and so to PRICHUT and its value J.
    items.insert({{skcisl::kod, "B"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}, {skcisl::vyno, 5}});

    openList().pick("polozky", "A").click("Opravit").page("Ostatní");
    EXPECT_THAT(user.column("vlastn", "Vlastnost"), ElementsAre("Balení"));
    user.click("Skončit");
    user.pick("polozky", "B").click("Opravit").page("Ostatní");
    EXPECT_THAT(user.column("vlastn", "Vlastnost"), ElementsAre("Příchuť"));
    user.pick("vlkod", "J").click("Uložit");
    Cursor values = openTable(sypres::table, "vlastnost");
    // A value is stored under the list of the set, the item and the property.
    ASSERT_TRUE(values.seek("SKCISL05", "B", "PRICHUT"));
    EXPECT_EQ(values[sypres::vkod], "J");
    // One row in all: looking at the properties of A and leaving wrote nothing.
    EXPECT_EQ(values.all().count(), 1);
}

TEST_F(StockItems, AReadOnlyOneHasNoButtonsOnItsLists) {
    addItem("A");
    addPrice("A", 10);
    // Without the right to edit, the item is opened from the list with ENTER.
    firm.set("EDIT", false, {"SK", "CISL"});
    openList().pickRow("polozky", 0).press("ENTER").page("Ceny");
    EXPECT_THAT(user.column("ceny.radky", "Cena 1"), ElementsAre("10,00"));
    for (const char* button : {"ceny.novy", "ceny.zrus", "zceny.novy", "Command2"})
        EXPECT_FALSE(user.isVisible(button)) << button;
    EXPECT_FALSE(user.page("Rozklad").isVisible("obaly.novy"));
}

// The prices open on the home base-unit row in force at the working date, or on the newest when all start
// later; the discounts on theirs in force.
TEST_F(StockItems, ThePriceAndDiscountListsOpenOnTheRowsInForce) {
    addItem("A");
    const Date today = session().gdatum;
    // The rows start 30 days ago (10), yesterday (11) and in 30 days (12), so 11 is in force
    // today.
    for (const auto& [days, price] : {std::pair{-30, 10}, {-1, 11}, {30, 12}})
        prices.insert({{skcsci::kod, "A"}, {skcsci::platiod, today + days}, {skcsci::cena1, Decimal(price)}});
    // The EUR row starts today and is newer than the 11, but it is not in the home currency and
    // must not be chosen.
    prices.insert(
        {{skcsci::kod, "A"}, {skcsci::mena, "EUR"}, {skcsci::platiod, today}, {skcsci::cena1, 1_d}});
    Cursor discounts = openTable(skslci::table, "kod");
    for (const auto& [days, discount] : {std::pair{-10, 5}, {10, 7}})
        discounts.insert(
            {{skslci::kod, "A"}, {skslci::platiod, today + days}, {skslci::sleva1, Decimal(discount)}});
    // Reads the cell of the row the list currently stands on, not merely one that the list
    // contains.
    const auto current = [this](const QString& list, const QString& column) {
        return user.column(list + ".radky", column).value(user.currentRow(list + ".radky"));
    };
    openList().click("Opravit").page("Ceny");
    EXPECT_EQ(current("ceny", "Cena 1"), "11,00");
    user.page("Slevy");
    EXPECT_EQ(current("slevy", "Sleva 1"), "5,00");
    user.click("Skončit");

    Cursor rows = openTable(skcsci::table, "kod");
    // Cancels the home rows that have already begun, 10 and 11. With the row added below, 12 from
    // day 30 and 13 from day 60 are left, and the newest of them is 13.
    for (rows.top(); !rows.atEnd(); rows.next())
        if (rows[skcsci::platiod] <= today && rows[skcsci::mena].isEmpty())
            rows.update({{skcsci::zruseno, true}});
    prices.insert({{skcsci::kod, "A"}, {skcsci::platiod, today + 60}, {skcsci::cena1, 13_d}});
    openList().click("Opravit").page("Ceny");
    EXPECT_EQ(current("ceny", "Cena 1"), "13,00") << "all start later: the newest";
}

// A price table with levels up to C shows all twenty, D to K greyed; the currencies are all but the home one.
TEST_F(StockItems, APriceRowOffersTheLevelsOfItsTableAndTheForeignCurrencies) {
    TableDefinition definition = prices.database().definition(prices.tableName());
    std::erase_if(definition.fields, [](const FieldDefinition& field) {
        // Matches five-letter names from CENAD on. CENA1 stays because a digit sorts before D, and
        // so do CENAA to CENAC.
        return field.name.size() == 5 && field.name.startsWith("CENA") && field.name[4] >= u'D';
    });
    prices.database().alter(definition);
    prices = openTable(skcsci::table, "kod");
    addItem("A");
    openList().click("Opravit").page("Ceny").click("Nová PC");
    EXPECT_TRUE(user.isEnabled("cenac"));
    EXPECT_TRUE(user.isVisible("cenad"));
    EXPECT_FALSE(user.isEnabled("cenad"));
    EXPECT_FALSE(user.isEnabled("cenak"));
    QStringList currencies;
    // The first column of the box holds the currency; a row without cells counts as empty instead
    // of being read.
    for (const QStringList& row : user.rows("mena"))
        currencies << (row.isEmpty() ? QString() : row.first().trimmed());
    EXPECT_THAT(currencies, testing::Contains("EUR"));
    EXPECT_THAT(currencies, testing::Not(testing::Contains("Kč")));
    user.type("cena1", "10").click("Ulož").click("Uložit");
    ASSERT_TRUE(prices.seek("A"));
    EXPECT_EQ(prices[skcsci::mena], "") << "the home currency is written empty";
}

TEST_F(StockItems, WithoutTheRightToChangePricesTheyCanOnlyBeAdded) {
    addItem("A");
    // The setting leaves "add" on both price lists and takes away changing and cancelling. The
    // discounts are not prices and keep their button.
    firm.set("BLEDCEN", true, {"SK", "CISL"});
    openList().click("Opravit").page("Ceny");
    for (const char* list : {"ceny", "zceny"}) {
        EXPECT_TRUE(user.isVisible(QString(list) + ".novy"));
        EXPECT_FALSE(user.isVisible(QString(list) + ".oprav"));
        EXPECT_FALSE(user.isVisible(QString(list) + ".zrus"));
    }
    EXPECT_TRUE(user.page("Slevy").isVisible("slevy.zrus"));
}

// A customer's discount is added and changed on the item's discount page, and written with the item; with no
// row in its grid there is nothing to change.
TEST_F(StockItems, ACustomersDiscountIsAddedAndChangedWithTheItem) {
    addItem("A");
    openList().click("Opravit").page("Slevy").click("Upravit ZS").sees("není řádek").click("OK");
    // The discount is confirmed and then changed before the item is saved, so the change has to
    // reach the row still waiting in the editor and not add a second one.
    user.click("Nová ZS").type("sleva", "5").click("Ulož");
    user.click("Upravit ZS").type("sleva", "7").click("Ulož").click("Uložit");
    Cursor discounts = openTable(skzsle::table, "kod");
    ASSERT_TRUE(discounts.seek("A"));
    EXPECT_EQ(discounts[skzsle::sleva], 7);
    EXPECT_EQ(discounts[skzsle::platiod], session().gdatum);
    // After the first row the cursor either ends or moves on to another item.
    EXPECT_FALSE(discounts.next() && discounts[skzsle::kod] == "A") << "one row, changed";
}

// The goods list of the current unit is filled from a table through the ordering-system imports.
TEST_F(StockItems, TheGoodsAreImportedFromATableThroughTheMenu) {
    // Only the opening of the import is checked: the list offers the field KOD, and leaving closes
    // the window with nothing imported.
    user.choose("Číselníky", "Skladové", "Import z objednávkového systému", "Zboží z tabulky DBF…");
    EXPECT_EQ(user.title(), "Import položek číselníku");
    EXPECT_THAT(user.rows("seznam"), testing::Contains(ElementsAre("KOD")));
    user.click("Skončit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Import položek číselníku")));
}

TEST_F(StockItems, TheBaseUnitsRowCannotBeCancelled) {
    addItem("A");
    openTable(skdjed::table).insert({{skdjed::kod, "A"}, {skdjed::mjedn, "ks"}, {skdjed::dmnoz, 1}});
    // ks is the base unit of A, so its row is needed and can't be cancelled.
    openList().click("Opravit").page("Nákup").click("Zrušit mn.").sees("nelze zrušit").click("OK");
    // Once kg is the base unit it gets a row of its own, and ks becomes an ordinary unit whose row
    // may be cancelled.
    user.page("Základní informace").pick("mjedn", "kg").page("Nákup");
    EXPECT_THAT(user.column("jednotky.radky", "MJ"), ElementsAre("ks", "kg"));
    user.pick("jednotky.radky", "ks").click("Zrušit mn.").click("Uložit");
    Cursor units = openTable(skdjed::table, "kod");
    ASSERT_TRUE(units.seek("A", "ks"));
    // Cancelling marks the row and leaves it in the table.
    EXPECT_TRUE(units[skdjed::zruseno]);
}

// Serial numbers tracked always keep the stored receipt and issue switches; a second row of one unit is
// refused; without a supplier unit a partner code names no partner.
TEST_F(StockItems, TheSerialSwitchesAndTheRowsOfUnitsAndPartnerCodesKeepTheirRules) {
    addItem("A");
    // One switch is stored on and the other off, so the check below would notice if ticking the
    // serial numbers reset them both to the same value.
    items.update({{skcisl::scprij, true}, {skcisl::scvyd, false}});
    openTable(skdjed::table).insert({{skdjed::kod, "A"}, {skdjed::mjedn, "ks"}, {skdjed::dmnoz, 1}});
    openList().click("Opravit").page("S/N").check("serno");
    EXPECT_FALSE(user.isEnabled("scprij"));
    EXPECT_TRUE(user.isEnabled("vyrno"));
    user.click("Nový ZK");
    EXPECT_FALSE(user.isEnabled("prkod"));
    user.type("pkod", "X-1").click("Ulož");
    // ks already has a row with one piece. A second row with ten would give one unit two contents,
    // so it is refused and ESC drops it.
    user.page("Nákup").click("Nové mn.").pick("mjedn", "ks").type("dmnoz", "10").click("Ulož");
    user.sees("již existuje").click("OK").press("ESC");
    user.click("Uložit");
    ASSERT_TRUE(items.seek("A"));
    EXPECT_TRUE(items[skcisl::serno]);
    EXPECT_TRUE(items[skcisl::scprij]);
    EXPECT_FALSE(items[skcisl::scvyd]);
    Cursor codes = openTable(skpkod::table, "kod");
    ASSERT_TRUE(codes.seek("A"));
    EXPECT_EQ(codes[skpkod::pkod], "X-1");
    // The partner field was disabled, so the code is stored with an empty partner.
    EXPECT_EQ(codes[skpkod::prkod], "");
    EXPECT_EQ(openTable(skdjed::table, "kod").startingWith("A").count(), 1);
}

TEST_F(StockItems, OneOpenedFromAGroupJoinsItOnce) {
    addItem("CLEN");
    // The second save runs while CLEN is already a member, which must not add a second membership.
    for (int save = 0; save < 2; ++save) {
        user.start([&] {
            items.seek("CLEN");
            // extra names the group; the editor opens on the item the cursor was just moved to.
            openEditor("skczed", items, {.extra = "SKUPINA"});
        });
        user.click("Uložit");
    }
    EXPECT_EQ(openTable(skvkus::table, "kod").startingWith("SKUPINA").count(), 1);
}

TEST_F(StockItems, AGroupsMembersAreTickedFromItsDecompositionPage) {
    // The setting is on before the editor opens, as the test then uses its button "nastavit".
    firm.set("NASTROZKL", true, {"SK", "CISL"});
    addItem("SKUPINA");
    addItem("CLEN");
    user.start([&] {
        items.seek("SKUPINA");
        openEditor("skczed", items, {});
    });
    user.page("Rozklad").click("nastavit");
    EXPECT_EQ(user.title(), "Nastavení položek");
    // Both filters are switched off because the items were inserted without the marks they look
    // for and might not be listed.
    user.check("aktualni", false).check("export", false).click("filtr");
    // CLEN sorts before SKUPINA, so it is the row at the top that ENTER ticks.
    user.pickRow("seznam", 0).press("ENTER").click("ulozit");
    EXPECT_EQ(openTable(skvkus::table, "kod").startingWith("SKUPINA", "SK").count(), 1);
    EXPECT_THAT(user.column("komponenty", "Kód"), testing::Contains("CLEN")) << "the page shows it at once";
}

// A decomposition switched off keeps its rows, which its buttons no longer reach; a packaging code comes
// once.
TEST_F(StockItems, ASetSwitchedOffKeepsItsComponentsAndAPackagingComesOnce) {
    addItem("SADA");
    addItem("DIL");
    items.seek("SADA");
    items.update({{skcisl::rozklad, true}});
    openTable(skvkus::table)
        .insert({{skvkus::kod, "SADA"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "DIL"}, {skvkus::mnoz, 2}});
    openTable(skobci::table).insert({{skobci::obalkod, "KRAB"}, {skobci::popis, "Krabice"}});
    // Unticking the decomposition disables the buttons of the list but leaves DIL in it.
    openList().pick("polozky", "SADA").click("Opravit").page("Rozklad").check("rozklad", false);
    EXPECT_FALSE(user.isEnabled("komponenty.novy"));
    EXPECT_FALSE(user.isEnabled("komponenty.zrus"));
    EXPECT_THAT(user.column("komponenty", "Kód"), ElementsAre("DIL"));
    // The first pass adds the packaging; the second meets the same code and is refused, and ESC
    // then drops it.
    for (int twice = 0; twice < 2; ++twice)
        user.click("Nový obal").pick("obalkod", "KRAB").type("hmotnost", "0,5").click("Ulož");
    user.sees("již existuje").click("OK").press("ESC");
    user.click("Upravit ob.");
    EXPECT_FALSE(user.isEnabled("obalkod")) << "a stored packaging keeps its code";
    user.press("ESC").click("Uložit");
    Cursor components = openTable(skvkus::table, "kod");
    ASSERT_TRUE(components.seek("SADA", "SK", "DIL"));
    // The save must neither cancel the component nor change its quantity.
    EXPECT_FALSE(components[skvkus::zruseno]);
    EXPECT_EQ(components[skvkus::mnoz], 2);
    EXPECT_EQ(openTable(skobal::table, "kod").startingWith("SADA").count(), 1);
}

TEST_F(StockItems, ASettingGivesASavedItemAStateAtEveryLocation) {
    addItem("A");
    // With this setting a save adds the states that are missing. Location 01 already has five
    // pieces, which must stay; 02 is known only from skjelo and gets a new state.
    firm.set("DOPLNDOST", true, {"SK", "CISL"});
    openTable(skstlo::table).insert({{skstlo::lokace, "01"}, {skstlo::kod, "A"}, {skstlo::stav, 5}});
    openTable(skjelo::table).insert({{skjelo::lokace, "02"}});
    openList().click("Opravit").click("Uložit");
    Cursor states = openTable(skstlo::table, "kod");
    ASSERT_TRUE(states.seek("01", "A"));
    EXPECT_EQ(states[skstlo::stav], 5_d);
    EXPECT_TRUE(states.seek("02", "A"));
}

TEST_F(StockItems, AnItemThatDocumentsOrStockNameIsNotDeleted) {
    rules::clear(); // so that the rows need no documents
    const Unit unit = Unit::current();
    // Pairs a row that blocks the deletion with a word from the message it has to give.
    struct Case {
        std::function<void()> add;
        QString message;
    };
    const Case cases[] = {
        {[] {
             openTable(skpzhb::table).insert({{skpzhb::typ, "SK"}, {skpzhb::kod, "A"}});
         },
         "objednávkách"},
        {[] {
             openTable(skuchb::table).insert({{skuchb::typ, "SK"}, {skuchb::kod, "A"}});
         },
         "fakturách"},
        {[] {
             openTable(skstlo::table).insert({{skstlo::lokace, "01"}, {skstlo::kod, "A"}, {skstlo::stav, 2}});
         },
         "na skladě"},
        {[] {
             // A past movement blocks the deletion even though no state row says there is stock.
             openTable(skzbhb::table).insert({{skzbhb::lokace, "01"}, {skzbhb::kod, "A"}});
         },
         "pohyb"},
    };
    // With none of the four kinds of rows present the answer is yes. The call stands outside start
    // because no box is expected.
    EXPECT_TRUE(mayDeleteItem(unit, "SK", "A"));
    // The first case is also tried through the button in the list, which has to ask the same
    // question before it removes the item.
    cases[0].add();
    addItem("A");
    openList().click("Smazat").sees("objednávkách").click("OK").closeWindow();
    EXPECT_TRUE(items.seek("A"));
    for (const Case& each : cases) {
        // Empties all four tables first, so that the refusal can come only from the row this case
        // adds.
        for (const TableStem table : {skpzhb::table, skuchb::table, skstlo::table, skzbhb::table}) {
            Cursor rows = openTable(table);
            for ([[maybe_unused]] const Record& row : rows.all())
                rows.remove();
        }
        each.add();
        // Starts as true, so a call that never reached its answer would fail the check below.
        bool allowed = true;
        user.start([&] { allowed = mayDeleteItem(unit, "SK", "A"); }).sees(each.message).click("OK");
        EXPECT_FALSE(allowed) << each.message.toStdString();
        EXPECT_TRUE(mayDeleteItem(unit, "SK", "A1")) << "a longer code is another item";
    }
}

TEST_F(StockItems, ACommodityGivesItsCodeToTheDiscountsAddedBeforeIt) {
    openTable(skksci::table).insert({{skksci::komosl, "VIP"}, {skksci::popis, "Stálí zákazníci"}});
    user.choose("Číselníky", "Skladové", "Komodity").click("Nový").page("Slevy");
    // The discount is added while the commodity has no code, so the code NAR has to be put into it
    // at the save.
    user.click("Nová sleva").pick("komosl", "VIP").type("sleva", "5").click("Ulož");
    // A second discount for the same group is refused; ESC drops it, which is why one row is left
    // at the end.
    user.click("Nová sleva")
        .pick("komosl", "VIP")
        .click("Ulož")
        .sees("již existuje")
        .click("OK")
        .press("ESC");
    user.page("Obecné").type("komodita", "nar").click("Uložit");

    Cursor discounts = openTable(skkosl::table, "komodita");
    ASSERT_TRUE(discounts.seek("NAR", "VIP"));
    EXPECT_EQ(discounts[skkosl::sleva], 5_d);
    EXPECT_EQ(discounts[skkosl::platiod], session().gdatum);
    EXPECT_EQ(discounts.all().count(), 1);
}

// A discount names a group or a single partner; a commodity's code is its own.
TEST_F(StockItems, ACommodityDiscountNamesAGroupOrAPartnerAndACommodityItsOwnCode) {
    // The partner is stored under the session's own unit, so that the box of the discount offers
    // it.
    openTable(obprtn::table)
        .insert({{obprtn::jednno, session().gobakt}, {obprtn::kod, "ALFA"}, {obprtn::nazev, "Alfa"}});
    openTable(skkomo::table).insert({{skkomo::komodita, "NAR"}, {skkomo::popis, "Nářadí"}});
    user.choose("Číselníky", "Skladové", "Komodity").click("Nový").type("komodita", "nar").click("Uložit");
    user.sees("již existuje").click("OK");
    // With neither a group nor a partner the discount has no one to apply to and is refused.
    user.type("komodita", "ele").page("Slevy").click("Nová sleva").click("Ulož");
    user.sees("Není vyplněn").click("OK");
    // This choice replaces the box of groups by one of partners.
    user.click("Skupinu vybírat dle partnera").pick("partner", "ALFA").type("sleva", "7").click("Ulož");
    user.click("Uložit");
    Cursor discounts = openTable(skkosl::table, "komodita");
    // The partner's code takes the same place in the key as the group's code VIP in the test
    // above.
    ASSERT_TRUE(discounts.seek("ELE", "ALFA"));
    EXPECT_EQ(discounts[skkosl::sleva], 7_d);
    EXPECT_EQ(discounts[skkosl::platiod], session().gdatum);
}

TEST_F(StockItems, ATierOfQuantityPricesComesOncePerQuantity) {
    openTable(skckat::table).insert({{skckat::ckat, "VELKO"}});
    Cursor tiers = openTable(skctab::table, "kategorie");
    user.choose("Číselníky", "Obchodní", "Množstevní ceny").click("Nový").pick("ckat", "VELKO");
    user.type("mnoz", "10").click("Uložit");
    ASSERT_TRUE(tiers.seek("VELKO"));
    // None of these three was typed. A new tier starts with price level 1, no percentage discount
    // and no rounding.
    EXPECT_EQ(tiers[skctab::cena], "1");
    EXPECT_EQ(tiers[skctab::slevsk], 0);
    EXPECT_EQ(tiers[skctab::zaokr], 0_d);

    // Quantities are compared as numbers, so "10,000" is the same ten pieces as the stored "10".
    user.click("Nový").pick("ckat", "VELKO").type("mnoz", "10,000").click("Uložit").sees("již existuje");
    // The refused tier is still open; with the quantity 20 and the other price level it becomes
    // the second row.
    user.click("OK").type("mnoz", "20").type("cenan", "0").click("Uložit");
    EXPECT_EQ(tiers.all().count(), 2);
    EXPECT_TRUE(tiers.locate(
        [](const Record& row) { return row[skctab::mnoz] == 20_d && row[skctab::cena] == "0"; }));
}

// A tier needs its category and keeps its own quantity; a percentage discount and a rounding to halves are
// stored as chosen.
TEST_F(StockItems, ATierIsEditedInPlaceButNotOntoAnotherTiersQuantity) {
    openTable(skckat::table).insert({{skckat::ckat, "VELKO"}});
    Cursor tiers = openTable(skctab::table, "kategorie");
    for (const int quantity : {10, 20})
        tiers.insert({{skctab::ckat, "VELKO"}, {skctab::mnoz, Decimal(quantity)}, {skctab::cena, "1"}});
    user.choose("Číselníky", "Obchodní", "Množstevní ceny").click("Nový").type("mnoz", "5").click("Uložit");
    user.sees("Není vyplněn kód").click("OK").click("Skončit");
    // Leaving may or may not ask about the quantity typed, and the test accepts both.
    if (user.isAsked("bez uložení"))
        user.click("OK");
    // The first row is the tier of ten. Moving it to 20 would land on the other tier, so it is
    // refused.
    user.pickRow("polozky", 0)
        .click("Opravit")
        .type("mnoz", "20")
        .click("Uložit")
        .sees("již existuje")
        .click("OK");
    // Its own quantity typed back is not a duplicate. Choosing the percentage enables its field
    // and disables the choice that belongs to the other kind of discount.
    user.type("mnoz", "10").click("procenta");
    EXPECT_TRUE(user.isEnabled("slevproc"));
    EXPECT_FALSE(user.isEnabled("slevtypn"));
    user.type("slevproc", "5").pick("zaokr1", "0.5").click("Uložit");
    ASSERT_TRUE(tiers.locate([](const Record& row) { return row[skctab::mnoz] == 10_d; }));
    EXPECT_EQ(tiers[skctab::slevsk], 1);
    EXPECT_EQ(tiers[skctab::slevproc], 5_d);
    EXPECT_EQ(tiers[skctab::zaokr], 1.5_d) << "the code of halves, 15, divided by ten";
    // The edit changed a row in place, so there are still two tiers.
    EXPECT_EQ(tiers.all().count(), 2);
}

TEST_F(StockItems, APromotionTakesAnItemByItsBarCodeOrByAPartnersCode) {
    addItem("MLEKO");
    items.update({{skcisl::eankod, "8590001"}});
    openTable(skpkod::table).insert({{skpkod::kod, "MLEKO"}, {skpkod::prkod, "ALFA"}, {skpkod::pkod, "M-1"}});
    user.choose("Číselníky", "Obchodní", "Akční ceník").click("Nový").click("Uložit").sees("Není vyplněn");
    // ENTER looks the typed text up as a bar code and replaces it with the item's own code.
    user.click("OK").type("kod", "8590001").press("ENTER");
    EXPECT_EQ(user.text("kod"), "MLEKO");
    // M-1 is what the partner ALFA calls the item; it leads to the same MLEKO, so the promotion is
    // stored under one code however it was entered.
    user.type("kod", "M-1").press("ENTER");
    EXPECT_EQ(user.text("kod"), "MLEKO");
    user.type("cena", "19,90").click("Uložit");
    Cursor promotions = openTable(skacen::table, "kod");
    ASSERT_TRUE(promotions.seek("MLEKO"));
    EXPECT_EQ(promotions[skacen::cena], 19.9_d);
}

TEST_F(StockItems, ItemsWhoseCodesDifferInABlankOrASlashKeepTheirOwnPictures) {
    writeBytes("obrazek.bmp", onePixel());
    firm.set("CISLIMG", true, {"SK", "CISL"});
    // A blank and a slash can't both be turned into the same plain character, or the second item
    // would overwrite the first one's picture.
    for (const QString code : {"A B", "A/B"}) {
        addItem(code);
        openList()
            .pick("polozky", code)
            .click("Opravit")
            .page("Obrázky")
            .click("prirad1")
            .picksFile("obrazek.bmp");
        user.click("Uložit").closeWindow();
    }
    Cursor pictures = openTable(skdimg::table, "kod");
    QStringList files;
    for (const QString code : {"A B", "A/B"}) {
        ASSERT_TRUE(pictures.seek(code));
        files << pictures[skdimg::obr1];
        EXPECT_TRUE(fileExists(pictures[skdimg::obr1]));
        // Only the first slot was assigned, so the second reference stays empty.
        EXPECT_TRUE(pictures[skdimg::obr2].isEmpty());
    }
    EXPECT_NE(files[0], files[1]);
}

// A picture assigned is written at once, but named to the item only by the save; emptied pictures keep the
// item's row with empty references.
TEST_F(StockItems, APictureReachesTheItemOnlyWithTheSaveAndEmptiedOnesKeepItsRow) {
    writeBytes("obrazek.bmp", onePixel());
    firm.set("CISLIMG", true, {"SK", "CISL"});
    addItem("A");
    openList().click("Opravit").page("Obrázky").click("prirad1").picksFile("obrazek.bmp");
    // The file has been written by now, but the save that would name it to the item is given up,
    // so skdimg has no row for A.
    user.click("Skončit").sees("bez uložení").click("OK");
    EXPECT_TRUE(fileExists("CISLIMG\\A_1.jpg"));
    Cursor pictures = openTable(skdimg::table, "kod");
    EXPECT_FALSE(pictures.seek("A"));

    // The same slot is assigned again and the name A_1.jpg is already on the disk, so writing has
    // to cope with the file being there.
    user.click("Opravit").page("Obrázky").click("prirad1").picksFile("obrazek.bmp");
    user.click("prirad2").picksFile("obrazek.bmp").click("Uložit");
    // The cursor has read the table before this save, so it is refreshed to see the new row.
    pictures.refresh();
    ASSERT_TRUE(pictures.seek("A"));
    EXPECT_EQ(pictures[skdimg::obr2], "CISLIMG\\A_2.jpg");
    // Detaching both pictures clears the references and nothing else.
    user.click("Opravit").page("Obrázky").click("odpoj1").click("odpoj2").click("Uložit");
    pictures.refresh();
    ASSERT_TRUE(pictures.seek("A"));
    EXPECT_EQ(pictures[skdimg::obr1], "");
    EXPECT_EQ(pictures[skdimg::obr2], "");
    EXPECT_TRUE(fileExists("CISLIMG\\A_1.jpg")) << "the file stays";
}

// A description is cancelled only when confirmed.
TEST_F(StockItems, ADescriptionIsCancelledOnlyWhenConfirmed) {
    firm.set("CISLPOPIS", true, {"SK", "CISL"});
    addItem("A");
    openList()
        .click("Opravit")
        .page("Popisy")
        .click("Přidat")
        .type("typ", "WEB")
        .type("popis", "Pozinkovaný");
    // The first "Zrušit" is the button of the page and asks the question; the second is the answer
    // no, so the row stays.
    user.click("Ulož").pickRow("popisy.radky", 0).click("Zrušit").sees("odstranit").click("Zrušit");
    EXPECT_EQ(user.rows("popisy.radky").size(), 1u);
    user.click("Uložit");
    Cursor descriptions = openTable(skdpop::table, "kod");
    ASSERT_TRUE(descriptions.seek("A", "WEB"));
    EXPECT_EQ(descriptions[skdpop::popis], "Pozinkovaný");
    user.click("Opravit")
        .page("Popisy")
        .pickRow("popisy.radky", 0)
        .click("Zrušit")
        .sees("odstranit")
        .click("OK");
    EXPECT_TRUE(user.rows("popisy.radky").empty());
    user.click("Uložit");
    descriptions.refresh();
    // The row is still found after the confirmed cancellation: the list hides it, while the table
    // keeps it with the mark set.
    ASSERT_TRUE(descriptions.seek("A", "WEB"));
    EXPECT_TRUE(descriptions[skdpop::zruseno]);
}

// A firm whose data lack the tables of descriptions, documents and pictures gets them as their pages open.
TEST_F(StockItems, TheTablesOfTheOptionalPagesAreMadeWhenMissing) {
    // A table is opened to learn its full name from the stem and then dropped from the same
    // database.
    for (const TableStem table : {skdpop::table, skdocs::table, skdimg::table})
        items.database().drop(openTable(table).tableName());
    for (const char* page : {"CISLPOPIS", "CISLDOCS", "CISLIMG"})
        firm.set(page, true, {"SK", "CISL"});
    addItem("A");
    openList()
        .click("Opravit")
        .page("Popisy")
        .click("Přidat")
        .type("typ", "WEB")
        .type("popis", "Nový")
        .click("Ulož");
    user.click("Uložit");
    ASSERT_TRUE(openTable(skdpop::table, "kod").seek("A", "WEB"));
    // The test visits the page of descriptions alone, yet the tables of documents and pictures
    // exist afterwards too.
    EXPECT_TRUE(items.database().has(openTable(skdocs::table).tableName()));
    EXPECT_TRUE(items.database().has(openTable(skdimg::table).tableName()));
}

TEST(ItemPictures, NoTwoCodesShareAFileNorLeaveTheFolder) {
    // Codes that a simple replacement would run together: a blank, a slash, a backslash, a bar or
    // a star could all turn into an underscore, and ".." would point to the folder above.
    // "A_0020B" guards against writing a blank as its hexadecimal number while leaving a typed
    // underscore as it is.
    const QString codes[] = {"A B", "A_B", "A\\B", "A/B", "A|B", "A*B", "a b", "ab", "AB", "..", "A_0020B"};
    std::set<QString> files;
    for (const QString& code : codes) {
        const QString file = pictureFile(code, 1);
        const QString name = file.mid(QString("CISLIMG\\").size());
        EXPECT_TRUE(file.startsWith("CISLIMG\\")) << file.toStdString();
        // The name must have no separator of either kind, or the file would land in another
        // folder.
        EXPECT_FALSE(name.contains(u'\\') || name.contains(u'/')) << file.toStdString();
        // Names are compared in capitals, because on a file system that ignores case "ab" and "AB"
        // would be one file.
        EXPECT_TRUE(files.insert(file.toUpper()).second) << file.toStdString();
    }
    // A code of plain letters, digits and a hyphen is kept as it stands, followed by the number of
    // the picture.
    EXPECT_EQ(pictureFile("SROUB-6", 2), "CISLIMG\\SROUB-6_2.jpg");
}

TEST(RenamedCaptions, ALineOfTheCaptionFileGivesTheFirstText) {
    // The key before the semicolon is matched regardless of case, on whichever side the capitals
    // are.
    EXPECT_EQ(captionInLine("komise;Konsignace", "KOMISE"), "Konsignace");
    // The caption ends at the second semicolon; the rest of the line is ignored.
    EXPECT_EQ(captionInLine("KOMISE;Konsignace;pozn.", "komise"), "Konsignace");
    EXPECT_EQ(captionInLine("EXPORT;Jiný", "KOMISE"), std::nullopt);
    // A line with the right key but no semicolon gives no caption at all, not an empty one.
    EXPECT_EQ(captionInLine("KOMISE", "KOMISE"), std::nullopt);
}

} // namespace
} // namespace tavelorn
