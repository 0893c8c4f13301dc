/*
 * Opens grids over the fixture's goods, works them as a user would through clicks, keys and menus,
 * and checks what the screen, the stored columns, the session and the cursors then hold. The grids
 * are of two kinds: those from goodsGrid() or listGrid() walk a table or a finished result, while
 * those from queryGrid() build a statement from their sources, joins, order and restriction.
 * Columns and colour rules are read from records, so a test writes these before opening the
 * window, or calls nastavgrid() or refresh() after a later change. Expected rows follow from the
 * goods A1 (12,50), B2 (−3) and C3 (no price, shown as 0).
 */
#include "grid_fixture.h"
#include "handles/syfset.h"
#include "handles/syfsql.h"
#include "platform/forms/lists/shown_row.h"
#include "platform/query/query.h"
#include "platform/tables/work_areas.h"
#include "ui/grids/column_buttons.h"
#include "ui/grids/column_chooser.h"
#include "ui/grids/querygrid.h"
#include "ui/grids/search.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

// GoogleTest builds a new fixture object for each test, so columns, rules and edits made by one
// test start over from the constructor's state in the next.
struct Lists : GridFixture {};

TEST_F(Lists, ShowTheColumnsThatCanBeWorkedOutAndAreAllowed) {
    // CHYBI names a field the goods lack and TAJNE is barred by its access formula, so neither
    // gets a header. PODIL divides by zero on A1 (12.5 - 12.5) and still keeps its column: one bad
    // row does not make a formula unusable.
    defineColumn(view, 6, "CHYBI", "Chybí", {{syfpol::definice, "&.NENI"}});
    defineColumn(view, 7, "TAJNE", "Tajné", {{syfpol::definice, "1"}, {syfpol::pristup, ".F."}});
    defineColumn(view, 8, "STAV", "Stav", {{syfpol::definice, "@.STAV"}});
    defineColumn(view, 9, "PODIL", "Podíl",
                 {{syfpol::definice, "1 / (&.CENA - 12.5)"}, {syfpol::zobraz, true}});
    defineColumn(view, 10, "MODUL", "Modul", {{syfpol::definice, "LEFT(moduly.kod, 0) + 'x'"}});
    // The formula of MODUL reads a table that is neither the goods nor the stock; this record
    // gives the view that table under the alias moduly.
    openTable(syfsql::table)
        .insert(
            {{syfsql::zobrazeni, view}, {syfsql::soubor, "gpathf + 'SYMODS00'"}, {syfsql::ali, "moduly"}});
    maingrid& grid = goodsGrid().related(stock(), "kod");
    const auto window = open("Zboží", "okno", grid);

    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena", "Stav", "Podíl", "Modul"));
    // C3 has no stock row, and a related table only looked up leaves the good in the list with 0;
    // a joined one, as in the statement tests below, drops it.
    EXPECT_THAT(user.column("zbozi", "Stav"), ElementsAre("7", "9", "0"));
    EXPECT_EQ(session().ggrid, "okno.form1.zbozi");
    EXPECT_EQ(Formula("okno.akttab").evaluate(), Value(session().ggrid));
    // The bare field name works because the grid's table is the current work area, standing on its
    // first row, A1.
    EXPECT_EQ(Formula("nazev").evaluate(), Value("Novák"));

    user.start([&] {
        // The value bound to nazev wins over the field of that name, and "=" compares only as far
        // as the right side reaches, so "B2" = "B" holds and B2 alone remains.
        grid.over(Query("SELECT * FROM z")
                      .from("z", goods)
                      .where(Formula("kod = nazev").with("nazev", "B"))
                      .view());
        window->refresh();
    });
    EXPECT_THAT(user.column("zbozi", "Název"), ElementsAre("Brno, Nová 5"));
    EXPECT_THAT(user.column("zbozi", "Stav"), ElementsAre("9"));
}

// The result has no STAV of its own, only a_stav. With the result given as its own related table,
// "@.STAV" finds that field. Název and Cena are not in the result, so the row has just two cells.
TEST_F(Lists, FindRelatedFieldsUnderTheirPrefixInAResult) {
    defineColumn(view, 6, "STAV", "Stav", {{syfpol::definice, "@.STAV"}});
    Query("SELECT kod, 4 AS a_stav FROM z INTO CURSOR sestava").from("z", goods).run();
    open("Sestava", {}, listGrid("zbozi", {"TT", "ZBOZ"}).over("sestava").related("sestava"));
    EXPECT_THAT(user.rows("zbozi")[0], ElementsAre("A1", "4"));
}

// Both grids are called zbozi, so only the window's part of the path tells which one is current.
TEST_F(Lists, BecomeCurrentAgainWithTheirWindow) {
    open("První", "prvni", goodsGrid());
    open("Druhé", "druhe", goodsGrid());
    EXPECT_EQ(session().ggrid, "druhe.form1.zbozi");
    user.switchTo("První");
    EXPECT_EQ(session().ggrid, "prvni.form1.zbozi");
}

TEST_F(Lists, TakeTheUsersOwnColourRulesOrElseEverybodys) {
    // The rules are stored in reverse, so B2 (−3), which meets both conditions, gets 1 only if the
    // order field decides and the first match wins. C3 (0) meets just the second rule and gets 2.
    addRule("JINY", "2", "cena < 5", 2);
    addRule("JINY", "1", "cena < 0", 1);
    maingrid& grid = goodsGrid();
    open("Zboží", {}, grid);
    EXPECT_THAT(colors(grid), ElementsAre(0, 1, 2));
    // One rule of the user's own sets aside all of JINY's: A1 turns 3, while B2 and C3 fall to 0,
    // the number colors() gives a row without a colour.
    addRule("_SPRAVCE", "1", "cena > 5", 3);
    grid.nastavgrid();
    EXPECT_THAT(colors(grid), ElementsAre(3, 0, 0));
}

// By hand over A1 (12,50), B2 (−3) and C3 (0): everybody's rules go by user name before their order, so
// ALFA's rule 9 comes before BETA's rule 1; the order is text, so a user's own rule "10" comes before "9".
TEST_F(Lists, TakeEverybodysRulesByUserAndTheirOrderAsText) {
    addRule("BETA", "1", "cena < 5", 6);
    addRule("ALFA", "9", "cena < 0", 5);
    maingrid& grid = goodsGrid();
    open("Zboží", {}, grid);
    EXPECT_THAT(colors(grid), ElementsAre(0, 5, 6));

    addRule("_SPRAVCE", "9", "cena < 0", 7);
    addRule("_SPRAVCE", "10", "cena < 5", 8);
    grid.nastavgrid();
    // B2 tells the two orders apart: −3 meets both conditions, so rule "9" read first would give
    // 7. C3 (0) meets only cena < 5.
    EXPECT_THAT(colors(grid), ElementsAre(0, 8, 8));
}

TEST_F(Lists, OfAWindowThatColoursItsRowsKeepTheWindowsColoursOverTheViewsRules) {
    // This rule holds for every row, so a 3 among the text colours would mean that the view's
    // rules had got through.
    openTable(syfset::table)
        .insert({{syfset::zobrazeni, view},
                 {syfset::jmeno, "_SPRAVCE"},
                 {syfset::zpor, "1"},
                 {syfset::bpodm, ".T."},
                 {syfset::barva, 3}});
    maingrid& grid =
        goodsGrid().ownColors([](const Record& row) { return Color::fromNumber(row[cena] < 5 ? 1 : 2); },
                              [](const Record&) { return Color::fromNumber(4); });
    open("Zboží", {}, grid);
    // Hides the fixture's helper of the same name, as the background has to be checked too.
    const auto colors = [&] {
        std::vector<std::pair<int, int>> numbers;
        for (const Record& row : goods.clone().all()) {
            const ShownRow shown = grid.shown({.number = 1, .record = row});
            numbers.emplace_back(shown.textColor.value_or(Color()).number(),
                                 shown.backColor.value_or(Color()).number());
        }
        return numbers;
    };
    const std::vector<std::pair<int, int>> own{{2, 4}, {1, 4}, {1, 4}};
    EXPECT_EQ(colors(), own);
    grid.nastavgrid(); // as after a change of the user's rights
    EXPECT_EQ(colors(), own);
}

TEST_F(Lists, RememberHowTheUserArrangedThemAndEditOnlyWritableColumns) {
    maingrid& grid = goodsGrid().writable({"cena"});
    open("Zboží", {}, grid);
    // The drag comes first, so the column numbers have already shifted when the resize runs: Cena
    // stands at 0 and Kód at 1.
    user.start([&] { grid.dragColumn(2, 0), grid.resizeColumn(1, 200, 25); }).closeWindow();
    EXPECT_EQ(userColumns(view)[1].width, 25);

    // A second grid is built from nothing, so Cena in front can come only from the stored
    // arrangement.
    open("Zboží", {}, goodsGrid().writable({"cena"}));
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Cena", "Kód", "Název"));
    // The X typed into Kód must be lost, as only cena is writable; the 8 replaces −3 and is shown
    // with the column's two decimals.
    user.clickCell("zbozi", 1, "Kód").type("X").clickCell("zbozi", 1, "Cena").press("CTRL+A").type("8\n");
    EXPECT_THAT(user.rows("zbozi")[1], ElementsAre("8,00", "B2", "Brno, Nová 5"));
}

TEST_F(Lists, LetTheUserChooseTheirColumns) {
    defineColumn(view, 6, "TAJNE", "Tajné", {{syfpol::pristup, ".F."}});
    open("Zboží", {}, goodsGrid());
    const auto choose = [&] { user.start([] { Window::open<winfiltr>(); }); };
    choose();
    // Tajné is not offered at all, as the user has no access to it. The hidden columns follow the
    // shown ones by header, so Dvojnásobek precedes Zavedeno although it is defined after it.
    EXPECT_THAT(user.rows("seznam"),
                ElementsAre(ElementsAre("Kód"), ElementsAre("Název"), ElementsAre("Cena"),
                            ElementsAre("Dvojnásobek"), ElementsAre("Zavedeno")));
    // The keys go down to Název and unmark it, then down to Cena and move it up twice, past Název
    // and Kód.
    user.press("DOWN", "SPACEBAR", "DOWN", "CTRL+UP", "CTRL+UP").click("Nastavit");
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Cena", "Kód"));

    choose();
    user.click("Standard").click("Zavřít");
    // "Standard" rewrites the stored columns but leaves the open grid as it was. The stored list
    // below includes TAJNE as shown, since userColumns() does not apply the access formula.
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Cena", "Kód"));
    EXPECT_EQ(arrangement(view), "KOD NAZEV CENA -DATUM -DVOJ TAJNE");
}

// By hand: Kód, Název, Cena shown, then Dvojnásobek and Zavedeno by header text; with Název unmarked, the
// shown ones are numbered Kód 1, Cena 2 and the hidden ones in the list's order Název 1, Dvojnásobek 2,
// Zavedeno 3.
TEST_F(Lists, NumberTheShownAndTheHiddenColumnsApartInTheChoosersOrder) {
    open("Zboží", {}, goodsGrid());
    user.start([] { Window::open<winfiltr>(); }).press("DOWN", "SPACEBAR").click("Nastavit");
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Cena"));
    // Keyed by code because positions repeat: a shown and a hidden column can both hold 1.
    std::map<QString, std::pair<bool, int>> stored;
    for (const ViewColumn& column : userColumns(view))
        stored[column.code] = {column.shown, column.position};
    const std::map<QString, std::pair<bool, int>> expected{{"KOD", {true, 1}},
                                                           {"CENA", {true, 2}},
                                                           {"NAZEV", {false, 1}},
                                                           {"DVOJ", {false, 2}},
                                                           {"DATUM", {false, 3}}};
    EXPECT_EQ(stored, expected);
}

TEST_F(Lists, AreSortedAndSummedByTheirButtonsAndHeaders) {
    maingrid& grid = goodsGrid().jinahlava(Headers::mainhlava);
    open("Zboží", {}, Column{grid, Buttons{make<seradit>(), make<secist>(), spacer()}});
    // The buttons act on the column of the clicked cell. The first press sorts upwards, the second
    // turns the order round.
    user.clickCell("zbozi", 0, "Název").click("seradit");
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("C3", "B2", "A1"));
    user.click("seradit");
    EXPECT_EQ(grid.columnAt(1).caption(), " » Název");
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("A1", "B2", "C3"));
    user.click("secist").sees("jen sloupec s čísly").click("OK");

    const auto headerMenu = [&](int column) {
        // The column is copied into the action, which therefore does not depend on this call's
        // parameter still being alive when it runs.
        user.start([&, column] { grid.clickHeader(column, Qt::RightButton); });
    };
    headerMenu(2);
    user.choose("Seřadit");
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("B2", "C3", "A1"));
    // Sorting by another column takes the mark off Název; a single column carries it.
    EXPECT_EQ(grid.columnAt(1).caption() + grid.columnAt(2).caption(), "Název « Cena");
    user.pickRow("zbozi", 1);
    headerMenu(2);
    user.choose("Sečíst").sees("9,50").click("OK");
    // The sum is 12,50 − 3 + 0 = 9,50, and adding up the rows must not move the user from the row
    // picked before.
    EXPECT_EQ(user.currentRow("zbozi"), 1);
}

// By hand, without the window's own buttons: names sorted Adam (C3), Brno (B2), Novák (A1), then the other
// way, then back; prices −3 (B2), 0 (C3), 12,50 (A1), which sum to 9,50.
TEST_F(Lists, WithoutTheirOwnButtonsAreSortedAndSummedByTheirHeaders) {
    maingrid& grid = goodsGrid().jinahlava(Headers::mainhlava);
    open("Zboží", {}, grid);
    const auto headerMenu = [&](int column) {
        user.start([&, column] { grid.clickHeader(column, Qt::RightButton); });
    };
    const std::pair<const char*, std::vector<const char*>> turns[]{
        {" « Název", {"C3", "B2", "A1"}}, {" » Název", {"A1", "B2", "C3"}}, {" « Název", {"C3", "B2", "A1"}}};
    for (const auto& [caption, codes] : turns) {
        headerMenu(1);
        user.choose("Seřadit");
        EXPECT_EQ(grid.columnAt(1).caption(), caption);
        EXPECT_THAT(user.column("zbozi", "Kód"), testing::ElementsAreArray(codes));
    }
    headerMenu(1);
    EXPECT_THROW(user.choose("Sečíst"), UserFailure) << "a text column cannot be summed";
    // Nothing was chosen from the menu, so it has to be put away before the next header is
    // clicked.
    user.press("ESCAPE");

    headerMenu(2);
    user.choose("Seřadit");
    EXPECT_EQ(grid.columnAt(1).caption() + "|" + grid.columnAt(2).caption(), "Název| « Cena");
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("B2", "C3", "A1"));
    user.pickRow("zbozi", 2);
    headerMenu(2);
    user.choose("Sečíst").sees("9,50").click("OK");
    EXPECT_EQ(user.currentRow("zbozi"), 2);
}

TEST_F(Lists, OfAWorkingCopyAreSortedByAClick) {
    open("Zboží", {}, goodsGrid().jinahlava(Headers::xalihlava));
    // Two clicks here end in rising prices (−3, 0, 12,50), whereas two clicks on a statement
    // grid's header, further below, end in falling order.
    user.clickHeader("zbozi", "Cena").clickHeader("zbozi", "Cena");
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("B2", "C3", "A1"));
}

TEST_F(Lists, AreSearchedInTheCurrentColumn) {
    defineColumn(view, 6, "DEN", "Den", {{syfpol::definice, "&.DATUM"}});
    open("Zboží", {}, goodsGrid());
    hledej search;
    const auto seek = [&](const QString& header, const QString& text) -> User& {
        return user.clickCell("zbozi", 0, header).start([&] { search.show(); }).type(text);
    };
    // Without podrz the window would close at the first find and leave no "dalsi" to click. The
    // lower-case text matches Novák and then Nová, and a failed third search leaves the goods on
    // B2.
    seek("Název", "nov").check("podrz").click("Hledej");
    EXPECT_EQ(goods[kod], "A1");
    user.click("dalsi");
    EXPECT_EQ(goods[kod], "B2");
    user.click("dalsi").sees("nebyl nalezen").click("OK");
    EXPECT_EQ(goods[kod], "B2");
    // With case respected, "nov" matches no name. podrz is taken off again so that the searches
    // below close the window when they find something.
    user.check("uper")
        .click("Hledej")
        .sees("nebyl nalezen")
        .click("OK")
        .check("podrz", false)
        .click("Zavřít");

    // Text that is no number or date is searched as an empty value: "abc" and "x" both stop at C3,
    // which has neither price nor date. The quotation mark in the last text must be taken
    // literally and not end a string in a formula.
    for (const auto& [header, text, code] : {std::tuple("Cena", "-3,0", "B2"),
                                             {"Cena", "abc", "C3"},
                                             {"Den", "3.4.2009", "B2"},
                                             {"Den", "x", "C3"},
                                             {"Název", "\"+1", ""}}) {
        seek(header, text).press("ENTER");
        if (*code)
            EXPECT_EQ(goods[kod] + session()._nalezeno, QString(code) + "A") << text;
        else
            user.sees("nebyl nalezen").click("OK").click("Zavřít");
    }
    // ENTER finds A1 and closes the window; hledejdale() goes on to B2 with the same text and no
    // window. The earlier tick for case no longer counts, or "nov" would find nothing.
    seek("Název", "nov").press("ENTER").start([&] { search.hledejdale(); });
    EXPECT_EQ(user.currentRow("zbozi"), 1);
}

// By hand over Novák, Brno, Nová 5 and Adam: with "Libovolná část slova" off, "nov" must begin the name, so
// only Novák is found; with case on and "Nov", both contain it. In a number column neither box can be used.
TEST_F(Lists, AreSearchedFromTheBeginningOfAWordOrInAnyCaseAsTheUserTicks) {
    open("Zboží", {}, goodsGrid());
    hledej search;
    user.clickCell("zbozi", 0, "Název").start([&] { search.show(); });
    EXPECT_TRUE(user.isChecked("cast") && !user.isChecked("uper")) << "the defaults";
    user.type("vyraz", "nov").check("cast", false).check("podrz").click("Hledej");
    EXPECT_EQ(goods[kod], "A1");
    user.click("dalsi").sees("nebyl nalezen").click("OK");

    user.check("cast").check("uper").type("vyraz", "Nov").click("Hledej");
    EXPECT_EQ(goods[kod], "A1");
    user.click("dalsi");
    EXPECT_EQ(goods[kod], "B2");
    user.check("podrz", false).click("Zavřít");

    user.clickCell("zbozi", 0, "Cena").start([&] { search.show(); });
    EXPECT_FALSE(user.isEnabled("cast") || user.isEnabled("uper"));
    user.click("Zavřít");
}

TEST_F(Lists, WithoutColumnsCannotBeSearched) {
    // No columns are defined for NENI, so there is a current grid but no column in it to search,
    // which is answered with a message.
    open("Zboží", {}, listGrid("zbozi", {"TT", "NENI"}).over(goods.twin()));
    user.start([] { hledej().show(); }).sees("vyberte sloupec").click("OK");
}

TEST_F(Lists, WithTheirOwnStatementFollowTheRestrictionAndTheTables) {
    defineColumn(view, 6, "STAV", "Stav", {{syfpol::definice, "@.STAV"}});
    QString start;
    // C3 has no stock row and drops out of the join. The restriction holds start by reference and
    // is asked again at each refresh, so start must outlive the grid's use of it.
    querygrid& grid = queryGrid("zbozi", {"TT", "ZBOZ"})
                          .from(goods)
                          .join(stock(), "@.KOD == &.KOD")
                          .fixpol("&.DATUM")
                          .trideni("&.CENA")
                          .omezeni([&] { return Formula("kod = nazev").with("nazev", start); });
    const auto window = open("Zboží", {}, grid);
    EXPECT_THAT(user.rows("zbozi"), ElementsAre(ElementsAre("B2", "Brno, Nová 5", "-3,00", "9"),
                                                ElementsAre("A1", "Novák", "12,50", "7")));
    user.pickRow("zbozi", 1).start([&] { goods.update({{nazev, "Dvořák"}}), window->refresh(); });
    // A shown column's value lies in the result under its code with an underscore, while a field
    // added by fixpol keeps its plain name and can be read though Zavedeno is hidden.
    EXPECT_EQ(grid.cursor()->record().value("NAZEV_"), Value("Dvořák"));
    EXPECT_EQ((*grid.cursor())[datum], Date(2026, 1, 2));

    user.start([&] { start = "B", window->refresh(); });
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("B2"));
    user.closeWindow();
}

// By hand: A1 holds 7 against a minimum of 5 and B2 9 against 10; C3 has no stock row and D4 no minimum row,
// so neither is shown, as both related tables join the goods.
TEST_F(Lists, WithTheirOwnStatementJoinASecondRelatedTableUnderItsOwnSign) {
    defineColumn(view, 6, "STAV", "Stav", {{syfpol::definice, "@.STAV"}});
    defineColumn(view, 7, "MINIM", "Minimum", {{syfpol::definice, "#.MINIM"}});
    Cursor minima = makeScratchTable(
        {FieldDefinition::parse("KOD", "C 6"), FieldDefinition::parse("MINIM", "I 5")}, {{"KOD", "KOD"}});
    // D4 gets a minimum although the good itself is deleted: a related row alone brings nothing
    // into the list.
    for (const auto& [code, least] : {std::pair("A1", 5), {"B2", 10}, {"D4", 1}})
        minima.insert({{kod, code}, Change::named("MINIM", least)});
    querygrid& grid = queryGrid("zbozi", {"TT", "ZBOZ"})
                          .from(goods)
                          .join(stock(), "@.KOD == &.KOD")
                          .join(minima.openAgain("kod"), "#.KOD == &.KOD")
                          .trideni("&.KOD");
    open("Zboží", {}, grid);
    EXPECT_THAT(user.rows("zbozi"), ElementsAre(ElementsAre("A1", "Novák", "12,50", "7", "5"),
                                                ElementsAre("B2", "Brno, Nová 5", "-3,00", "9", "10")));
}

TEST_F(Lists, WithTheirOwnStatementRememberTheUsersOrderWhileItsColumnIsShown) {
    // Each call builds a new grid with no order of its own, so any sorting seen after reopening
    // was remembered from the user's clicks.
    const auto show = [&] { open("Zboží", {}, queryGrid("zbozi", {"TT", "ZBOZ"}).from(goods)); };
    show();
    user.clickHeader("zbozi", "Kód").clickHeader("zbozi", "Kód").closeWindow();
    show();
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("C3", "B2", "A1"));
    // The space bar unmarks Kód, the first in the chooser. With the sorted column gone its order
    // is dropped too, and the goods return to A1, B2, C3.
    user.start([] { Window::open<winfiltr>(); }).press("SPACEBAR").click("Nastavit");
    EXPECT_THAT(user.column("zbozi", "Název"), ElementsAre("Novák", "Brno, Nová 5", "Adam"));
}

} // namespace
} // namespace tavelorn
