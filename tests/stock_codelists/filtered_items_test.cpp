/*
 * Drives the filtered goods list as a user would: the fixture fills the item and filter tables,
 * then a test opens the window from the menu, edits filter rows and reads back the codes that
 * remain. Rights are set before the window that is to obey them is opened. Filter rows are
 * addressed by position, so the tests rely on the fixture's three rows and their order. The last
 * test opens no window and checks the value rules directly.
 */
#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skjelo.h"
#include "handles/skstlo.h"
#include "handles/sycifi.h"
#include "stock_codelists/filters/filter_panel.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"
#include "ui/launchers/code_lists.h"
#include "ui/windows/mainform.h"

namespace tavelorn {
namespace {

/// Five goods and the filter rows that the administrator has prepared for the goods list.
struct FilteredItems : EditorsTest {
    FilteredItems() : EditorsTest(registerStockCodeLists) {
        Cursor items = openTable(skcisl::table, "kod");
        const auto item = [&](const char* code, const char* group, Decimal price) {
            items.insert({{skcisl::kod, code},
                          {skcisl::popis, code},
                          {skcisl::upopis, code},
                          {skcisl::kodz, group},
                          {skcisl::acena, price},
                          {skcisl::aktivni, true}});
        };
        item("HREB", "ZBOZI", 1);
        item("MATICE", "ZBOZI", 3);
        item("SROUB", "ZBOZI", 5);
        item("VRTAK", "NARADI", 120);
        item("PILKA", "NARADI", 300);
        // The panel of these tests is theirs alone, in place of the rows that a new firm starts with.
        Cursor filters = openTable(sycifi::table, "FILTR");
        // With the rows already there removed, the prepared ones become rows 0, 1 and 2, the
        // positions that the tests click. The loop's record goes unused because remove works on
        // the cursor.
        for (const Record& shipped : filters.all()) {
            (void)shipped;
            filters.remove();
        }
        // A dle of 1 means switched on, which counts under VYBERDLE. The row starts without a
        // value, so it narrows nothing until a test types one.
        const auto row = [&](const char* text, const char* field, const char* kind, const char* type) {
            filters.insert({{sycifi::soubor, "SKCISL"},
                            {sycifi::popis, text},
                            {sycifi::pole, field},
                            {sycifi::vazba, kind},
                            {sycifi::typ, type},
                            {sycifi::dle, 1}});
        };
        row("Nákupní cena", "ACENA", "OD,DO", "N");
        row("Skupina", "KODZ", "SEZNAM", "U");
        row("Kód", "KOD", "=", "U");
    }

    User& openList() { return user.choose("Číselníky", "Skladové", "Zboží s výběrem"); }
    User& typeValue(int row, const QString& value) {
        return user.clickCell("filtr", row, "Hodnota").type("filtr.hodnota", value).press("ENTER");
    }
    QStringList shown() { return user.column("polozky", "Kód"); }
};

TEST_F(FilteredItems, TheRowsNarrowTheListByRangeListAndPrefixAndCanBeNegated) {
    openList();
    EXPECT_THAT(shown(), ElementsAre("HREB", "MATICE", "PILKA", "SROUB", "VRTAK"));
    // The bounds are 2 and 200: the prices 3, 5 and 120 pass, while 1 and 300 drop out.
    typeValue(0, "2,200");
    EXPECT_THAT(shown(), ElementsAre("MATICE", "SROUB", "VRTAK"));
    // The rows combine, so a good must pass both. Lower case and the blank after the comma do not
    // matter, nor does a listed group that no good has; VRTAK goes because it is in NARADI.
    typeValue(1, "zbozi, jine");
    EXPECT_THAT(shown(), ElementsAre("MATICE", "SROUB"));
    typeValue(2, "M");
    EXPECT_THAT(shown(), ElementsAre("MATICE"));
    // Only row 2 is turned round: SROUB, which the other two rows let through, does not begin with
    // M. Negating the whole result would also have brought back HREB, VRTAK and PILKA.
    user.clickCell("filtr", 2, "Opak");
    EXPECT_THAT(shown(), ElementsAre("SROUB"));

    // Row 2 is still negated when its value is cleared. MATICE comes back all the same, and the
    // group row alone decides.
    typeValue(0, "");
    typeValue(2, "");
    EXPECT_THAT(shown(), ElementsAre("HREB", "MATICE", "SROUB")) << "an empty value takes no part";
}

TEST_F(FilteredItems, AValueThatIsNotOfItsTypeIsRefusedAndTheListStays) {
    openList();
    typeValue(0, "200,0").sees("menší hodnota první").click("OK");
    user.press("ESC");
    typeValue(0, "5").sees("není číslo").click("OK");
    EXPECT_THAT(shown(), testing::SizeIs(5));
}

TEST_F(FilteredItems, UnderTheRightStavGoodsOutOfStockAreListedStill) {
    // The plain list starts with the goods in stock, beside its switch; this one has no such switch.
    firm.set("STAV", true, {"SK", "CISL"});
    // No stock row is written for the five goods, so a list limited to goods in stock would not
    // show them.
    openList();
    EXPECT_THAT(shown(), ElementsAre("HREB", "MATICE", "PILKA", "SROUB", "VRTAK"));
}

TEST_F(FilteredItems, UnderVyberdleOnlyTheRowsSwitchedOnCountAndCanBeChanged) {
    // This becomes row 3, behind the fixture's three. Its value is stored from the start but dle
    // is 0, so the right alone decides whether it counts.
    openTable(sycifi::table, "FILTR")
        .insert({{sycifi::soubor, "SKCISL"},
                 {sycifi::popis, "Skupina vypnutá"},
                 {sycifi::pole, "KODZ"},
                 {sycifi::vazba, "="},
                 {sycifi::typ, "U"},
                 {sycifi::hodnota, "NARADI"},
                 {sycifi::dle, 0}});
    openList();
    EXPECT_THAT(shown(), ElementsAre("PILKA", "VRTAK")) << "without the right every row with a value counts";
    EXPECT_THAT(user.headers("filtr"), testing::Not(testing::Contains("Aktivace")));
    user.closeWindow();

    firm.set("VYBERDLE", true, {"SK", "CISL"});
    openList();
    EXPECT_THAT(shown(), testing::SizeIs(5));
    user.clickCell("filtr", 3, "Hodnota");
    EXPECT_NE(user.focus(), "hodnota") << "a row switched off cannot be changed";
    user.clickCell("filtr", 3, "Aktivace");
    EXPECT_THAT(shown(), ElementsAre("PILKA", "VRTAK"));
}

TEST_F(FilteredItems, AChangedRowCallsItsRoutineWithTheWindowsName) {
    QStringList called;
    registry().routine("POCITEJ", [&](const QString& window) { called << window; });
    Cursor filters = openTable(sycifi::table, "FILTR");
    // The seek stops at the first SKCISL row, the price row, so a value typed into row 0 calls the
    // routine.
    filters.seek("SKCISL");
    filters.update({{sycifi::funkce, "POCITEJ"}});
    openList();
    EXPECT_THAT(called, ElementsAre("PSKCISLOBJ")) << "the first row's routine at the first activation";
    typeValue(0, "2,200");
    typeValue(0, "");
    EXPECT_THAT(called, ElementsAre("PSKCISLOBJ", "PSKCISLOBJ")) << "clearing a value calls nothing";
}

TEST_F(FilteredItems, TheStockAndPricesFollowTheChosenLocationAndCurrency) {
    openTable(skjelo::table, "lokace").insert({{skjelo::lokace, "02"}, {skjelo::loknazev, "Prodejna"}});
    Cursor states = openTable(skstlo::table, "kod");
    // HREB is first in code order, so index 0 below reads its figures: stock 7 at the session's
    // location and 3 at 02, price 10 without a currency and 0.4 in EUR.
    states.insert({{skstlo::lokace, session().gsklokace}, {skstlo::kod, "HREB"}, {skstlo::stav, 7}});
    states.insert({{skstlo::lokace, "02"}, {skstlo::kod, "HREB"}, {skstlo::stav, 3}});
    Cursor prices = openTable(skcsci::table, "kod");
    prices.insert({{skcsci::kod, "HREB"}, {skcsci::platiod, Date(2026, 1, 1)}, {skcsci::cena1, 10}});
    prices.insert({{skcsci::kod, "HREB"},
                   {skcsci::mena, "EUR"},
                   {skcsci::platiod, Date(2026, 1, 1)},
                   {skcsci::cena1, 0.4_d}});
    openList();
    EXPECT_FALSE(user.isVisible("lokace")) << "without ZOBRLOKA";
    user.closeWindow();

    firm.set("ZOBRLOKA", true, {"SK", "CISL"});
    firm.set("ZOBRMENU", true, {"SK", "CISL"});
    openList();
    EXPECT_EQ(user.column("polozky", "Stav")[0], "7,000");
    EXPECT_EQ(user.column("polozky", "Cena 1")[0], "10,00");
    user.pick("lokace", "Prodejna").pick("mena", "EUR");
    EXPECT_EQ(user.column("polozky", "Stav")[0], "3,000");
    EXPECT_EQ(user.column("polozky", "Cena 1")[0], "0,40");
}

// The location chosen in the stock overview becomes the list's; without a row the overview is refused.
TEST_F(FilteredItems, TheOverviewsLocationBecomesTheListsOwn) {
    openTable(skjelo::table, "lokace").insert({{skjelo::lokace, "02"}, {skjelo::loknazev, "Prodejna"}});
    Cursor states = openTable(skstlo::table, "kod");
    states.insert({{skstlo::lokace, session().gsklokace}, {skstlo::kod, "HREB"}, {skstlo::stav, 7}});
    states.insert({{skstlo::lokace, "02"}, {skstlo::kod, "HREB"}, {skstlo::stav, 3}});
    openList();
    EXPECT_EQ(user.column("polozky", "Stav")[0], "7,000");
    // Row 1 of the overview is location 02, so the stock shown goes from 7 to 3. ZOBRLOKA is not
    // set here, so the location changes without a chooser in the list.
    user.pickRow("polozky", 0).click("Přehled").pickRow("polozky", 1).click("Akt. lokaci");
    EXPECT_EQ(user.column("polozky", "Stav")[0], "3,000");
    // No code begins with Q, which leaves the overview no row to work on.
    typeValue(2, "Q");
    user.click("Přehled").sees("").click("OK");
}

TEST_F(FilteredItems, BesideNoDocumentAPickGoesOnlyToTheCallerAndCloses) {
    // A window with a code field that the list is asked to fill, and no document being edited.
    struct Caller : mainform {
        Caller() : mainform("Karta", "karta") {}
        Layout layout() override { return field("kod", kod); }
        QString kod;
    };
    // The list must close after the pick even with this right set, as the title at the end shows.
    firm.set("NEZAVIREJ", true, {"SY"});
    const auto caller = Window::create<Caller>();
    user.start([&] { caller->show(); });
    user.start([] {
        // The function captures nothing, so the caller's field has to be found by the target path:
        // its first part is the name karta given to mainform, its third the field kod.
        GENCISLCLAS("syfcisl", {.code = "SKCISL",
                                .caption = "Zboží",
                                .unit = "01",
                                .tag = "KOD",
                                .target = "karta.form1.kod.value",
                                .keyField = "KOD"});
    });
    user.pick("polozky", "SROUB").click("Vybrat");
    EXPECT_EQ(caller->kod, "SROUB");
    EXPECT_EQ(user.title(), "Karta") << "the list has closed";
}

TEST(FilterValues, AreCheckedByTypeAndKind) {
    struct Case {
        const char *type, *kind, *value;
        int refusal;
    };
    // A refusal of 0 means accepted. The comma separates values, so 2,5 is no number for an = row.
    // A range may lack its lower bound, and one bad member spoils a list. A range without a comma
    // gives 5 for numbers but 8 for dates, so the code depends on the type too.
    for (const Case& test :
         {Case{"N", "OD,DO", "0,100", 0}, Case{"N", "OD,DO", "100,0", 8}, Case{"N", "OD,DO", "5", 5},
          Case{"D", "OD,DO", "1.1.2020", 8}, Case{"N", "=", "2,5", 5}, Case{"D", "=", "31.02.2020", 6},
          Case{"D", "OD,DO", ",31.12.2020", 0}, Case{"L", "=", ".T.", 0}, Case{"N", "SEZNAM", "1,x,3", 5},
          Case{"C", "=", "", 0}})
        EXPECT_EQ(filterRefusal(test.type, test.kind, test.value), test.refusal)
            << test.type << " " << test.kind << " " << test.value;
}

} // namespace
} // namespace tavelorn
