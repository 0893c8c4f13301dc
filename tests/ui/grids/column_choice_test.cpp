// The column chooser as the user works it: what flips a mark, what writes the choice, what a column that the
// user may not see keeps, and what the standard look gives back and leaves.

#include "grid_fixture.h"
#include "handles/syfpdf.h"
#include "ui/grids/column_chooser.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct ColumnChoice : GridFixture {
    void choose() {
        user.start([] { Window::open<winfiltr>(); });
    }
    QStringList listed() {
        QStringList captions;
        for (const QStringList& row : user.rows("seznam"))
            captions << row[0];
        return captions;
    }
    /// Code → shown and position, as the column file holds them.
    std::map<QString, std::pair<bool, int>> stored() {
        std::map<QString, std::pair<bool, int>> columns;
        for (const ViewColumn& column : userColumns(view))
            columns[column.code] = {column.shown, column.position};
        return columns;
    }
};

// By hand: choosing Název hides it and choosing Dvojnásobek shows it, but Esc or "Zavřít" keeps the file and
// the grid as they were. Applied, the list order Kód, Název, Cena, Dvojnásobek, Zavedeno numbers the shown
// Kód 1, Cena 2, Dvojnásobek 3 and the hidden Název 1, Zavedeno 2; opened again, the shown ones come by
// position and the hidden by header text. Moving through the list by keys flips nothing.
TEST_F(ColumnChoice, TheKeysOnlyMoveAndOnlyNastavitWritesTheMarks) {
    open("Zboží", {}, goodsGrid());
    const auto before = stored();
    const auto flipNazevAndDvoj = [&] { user.press("DOWN", "SPACEBAR", "DOWN", "DOWN", "SPACEBAR"); };
    choose();
    EXPECT_EQ(user.title(), "Výběr zobrazených sloupců");
    flipNazevAndDvoj();
    user.press("ESCAPE");
    EXPECT_NE(user.title(), "Výběr zobrazených sloupců");
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena"));
    EXPECT_EQ(stored(), before) << "Esc closes without writing";

    choose();
    flipNazevAndDvoj();
    user.click("Zavřít");
    EXPECT_EQ(stored(), before) << "Zavřít closes without writing";

    choose();
    flipNazevAndDvoj();
    user.click("Nastavit");
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Cena", "Dvojnásobek"));
    const std::map<QString, std::pair<bool, int>> applied{{"KOD", {true, 1}},
                                                          {"CENA", {true, 2}},
                                                          {"DVOJ", {true, 3}},
                                                          {"NAZEV", {false, 1}},
                                                          {"DATUM", {false, 2}}};
    EXPECT_EQ(stored(), applied);

    choose();
    EXPECT_THAT(listed(), ElementsAre("Kód", "Cena", "Dvojnásobek", "Název", "Zavedeno"));
    user.press("DOWN", "DOWN", "UP", "PGDN", "PGUP", "DOWN").click("Nastavit");
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Cena", "Dvojnásobek"));
    EXPECT_EQ(stored(), applied);
}

// By hand: with no key struck, a mouse click on Název hides it and one on Dvojnásobek shows it, as the choose
// key does; applied, the grid shows Kód, Cena, Dvojnásobek.
TEST_F(ColumnChoice, AMouseClickOnAnItemFlipsItsMark) {
    open("Zboží", {}, goodsGrid());
    choose();
    user.pickRow("seznam", 1).pickRow("seznam", 3).click("Nastavit");
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Cena", "Dvojnásobek"));
}

// By hand: the hidden columns come in the order of their headers' bytes in the code page: Dvojnásobek,
// Zavedeno, then ať (a small letter comes after every capital), then Čas (Č comes after every plain letter).
TEST_F(ColumnChoice, ListsTheHiddenColumnsByTheBytesOfTheirHeaders) {
    defineColumn(view, 6, "CAS", "Čas", {{syfpol::definice, "&.KOD"}, {syfpol::zobraz, false}});
    defineColumn(view, 7, "AT", "ať", {{syfpol::definice, "&.KOD"}, {syfpol::zobraz, false}});
    open("Zboží", {}, goodsGrid());
    choose();
    EXPECT_THAT(listed(), ElementsAre("Kód", "Název", "Cena", "Dvojnásobek", "Zavedeno", "ať", "Čas"));
    user.click("Zavřít");
}

// By hand: Tajné (shown at 2) and Skryté (hidden at 7) are forbidden to the user; the chooser lists neither,
// and applying renumbers only the others (Kód 1, Název 2, Cena 3; Dvojnásobek 1, Zavedeno 2), leaving both as
// they were.
TEST_F(ColumnChoice, AColumnThatItsAccessForbidsIsNeitherListedNorChanged) {
    defineColumn(view, 2, "TAJNE", "Tajné", {{syfpol::pristup, ".F."}});
    defineColumn(view, 7, "SKRYTE", "Skryté", {{syfpol::pristup, ".F."}, {syfpol::zobraz, false}});
    open("Zboží", {}, goodsGrid());
    choose();
    EXPECT_THAT(listed(), ElementsAre("Kód", "Název", "Cena", "Dvojnásobek", "Zavedeno"));
    user.click("Nastavit");
    const std::map<QString, std::pair<bool, int>> expected{
        {"KOD", {true, 1}},    {"NAZEV", {true, 2}}, {"CENA", {true, 3}},   {"DVOJ", {false, 1}},
        {"DATUM", {false, 2}}, {"TAJNE", {true, 2}}, {"SKRYTE", {false, 7}}};
    EXPECT_EQ(stored(), expected);
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena"));
}

// By hand: Poznámka is defined shown at 6, 30 wide; the user hid it, narrowed it to 8 and moved it to 1.
// "Standard" gives back shown, 6 and 30 at once and keeps the user's header and formula; the grid keeps its
// old columns until it is built again.
TEST_F(ColumnChoice, StandardGivesTheDefinedLookBackAtOnceAndTheGridOnlyAtItsNextBuild) {
    defineColumn(view, 6, "POZN", "Poznámka", {{syfpol::sirka, 30}, {syfpol::definice, "&.NAZEV"}});
    std::vector<ViewColumn> columns = userColumns(view);
    ViewColumn* note = nullptr;
    for (ViewColumn& column : columns)
        if (column.code == "POZN")
            note = &column;
    ASSERT_NE(note, nullptr);
    note->shown = false, note->width = 8, note->position = 1;
    storeColumns(columns);
    const auto userNote = [&] {
        for (const ViewColumn& column : userColumns(view))
            if (column.code == "POZN")
                return column;
        return ViewColumn{};
    };
    const ViewColumn narrowed = userNote();
    ASSERT_EQ(narrowed.width, 8);

    open("Zboží", {}, goodsGrid());
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena"));
    choose();
    user.click("Standard");
    EXPECT_THAT(listed(), ElementsAre("Kód", "Název", "Cena", "Poznámka", "Dvojnásobek", "Zavedeno"));
    user.click("Zavřít");
    const ViewColumn reset = userNote();
    EXPECT_TRUE(reset.shown);
    EXPECT_EQ(reset.position, 6);
    EXPECT_EQ(reset.width, 30);
    EXPECT_EQ(reset.caption, narrowed.caption);
    EXPECT_EQ(reset.formula, narrowed.formula);
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena"));
}

// By hand: the goods' view inherits Zděděný (shown at 8, 12 wide) from its ancestor; the user hid it and
// narrowed it to 3. "Standard" gives the inherited column its defined look again too.
TEST_F(ColumnChoice, StandardGivesAnInheritedColumnItsLookBackToo) {
    Cursor views = openTable(syfdef::table, "zobrazeni");
    ASSERT_TRUE(views.seek(view));
    views.update({{syfdef::predek, "TTZBOZ09"}});
    defineView("TTZBOZ09");
    defineColumn("TTZBOZ09", 8, "ZDED", "Zděděný", {{syfpol::sirka, 12}, {syfpol::definice, "&.KOD"}});
    std::vector<ViewColumn> columns = userColumns(view);
    for (ViewColumn& column : columns)
        if (column.code == "ZDED")
            column.shown = false, column.width = 3;
    storeColumns(columns);
    open("Zboží", {}, goodsGrid());
    ASSERT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena"));
    choose();
    user.click("Standard").click("Zavřít");
    const auto inherited = [&] {
        for (const ViewColumn& column : userColumns(view))
            if (column.code == "ZDED")
                return std::tuple(column.shown, column.position, column.width);
        return std::tuple(false, 0, 0);
    };
    EXPECT_EQ(inherited(), std::tuple(true, 8, 12));
}

// By hand: a column without a header of its own takes that of its table-type field, else its field code; its
// mask likewise comes from the field when it has none.
TEST_F(ColumnChoice, AColumnWithoutAHeaderTakesItsFieldsOrElseItsCode) {
    defineColumn(view, 6, "SKLAD", "");
    defineColumn(view, 7, "BEZNAZVU", "", {{syfpol::definice, "&.KOD"}});
    openTable(syfpdf::table)
        .insert({{syfpdf::soubor, "ZBOZ"},
                 {syfpdf::systpole, "SKLAD"},
                 {syfpdf::popis, "Sklad z pole"},
                 {syfpdf::definice, "&.KOD"},
                 {syfpdf::maska, "XXXX"}});
    open("Zboží", {}, goodsGrid());
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena", "Sklad z pole", "BEZNAZVU"));
    for (const ViewColumn& column : userColumns(view)) {
        if (column.code == "SKLAD") {
            EXPECT_EQ(column.mask + "|" + column.formula, "XXXX|&.KOD");
        }
    }
    choose();
    EXPECT_THAT(listed(),
                ElementsAre("Kód", "Název", "Cena", "Sklad z pole", "BEZNAZVU", "Dvojnásobek", "Zavedeno"));
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
