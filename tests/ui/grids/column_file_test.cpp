/*
 * Checks the stored column arrangement of a view: how it is built from the view's definitions, how
 * it survives closing and reopening, and how it goes to a text file and back. The tests change
 * columns through userColumns and storeColumns, then read the outcome with arrangement, which
 * lists codes by position and puts a minus before a hidden one.
 */
#include "grid_fixture.h"
#include "handles/syfpdf.h"
#include "platform/files/files.h"
#include "platform/tables/work_areas.h"
#include "support/scripted_prompter.h"
#include "ui/grids/column_backup.h"

namespace tavelorn {
namespace {

using ColumnFile = GridFixture;

// The user's hidden KOD and chosen order survive the reopening, and NOVY, defined while the files
// were closed, joins at its position 6.
TEST_F(ColumnFile, OutlivesALoginAndGetsTheColumnsOfAnUpdate) {
    openColumnFiles("_USER001.UDF");
    EXPECT_EQ(workAreas::get("ufiltry").startingWith(view).count(), 5);
    std::vector<ViewColumn> columns = userColumns(view);
    columns[0].shown = false;
    storeColumns(columns);
    storeOrder("okno.form1.zbozi", "KOD_ DESC");
    closeColumnFiles();

    defineColumn(view, 6, "NOVY", "Nový");
    openColumnFiles("_USER001.UDF");
    EXPECT_EQ(arrangement(view), "-KOD NAZEV CENA -DATUM -DVOJ NOVY");
    EXPECT_EQ(storedOrder("okno.form1.zbozi"), "KOD_ DESC");

    EXPECT_TRUE(tableExists("_USER001C.UDS"));
    // Closing with false deletes the files, whereas the plain close above kept them for the next
    // opening.
    closeColumnFiles(false);
    EXPECT_FALSE(tableExists("_USER001.UDF"));
    EXPECT_FALSE(tableExists("_USER001C.UDS"));
}

TEST_F(ColumnFile, TakesWhatAViewLacksFromItsAncestorsAndBaseFields) {
    defineView("TTZBOZ02", "TTZBOZ03");
    defineView("TTZBOZ03", "TTZBOZ02"); // a circle must end
    defineColumn("TTZBOZ02", 1, "KOD", "Vlastní");
    defineColumn("TTZBOZ02", 2, "CENA", "");
    defineColumn("TTZBOZ03", 1, "KOD", "Zděděný", {{syfpol::pristup, "smi"}});
    defineColumn("TTZBOZ03", 3, "NAZEV", "");
    openTable(syfpdf::table)
        .insert({{syfpdf::soubor, "ZBOZ"},
                 {syfpdf::systpole, "CENA"},
                 {syfpdf::popis, "Základ"},
                 {syfpdf::maska, "999.9"}});

    // KOD keeps its own header but takes the access "smi" from the ancestor. CENA has no header,
    // so the base field gives "Základ"; NAZEV finds none anywhere and shows its code.
    std::vector<ViewColumn> columns = userColumns("TTZBOZ02");
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].caption, "Vlastní");
    EXPECT_EQ(columns[0].access, "smi");
    EXPECT_EQ(columns[1].caption, "Základ");
    EXPECT_EQ(columns[2].caption, "NAZEV");

    columns[1].shown = columns[2].shown = false;
    storeColumns(columns);
    // Resetting shows the two hidden columns again, while the mask taken from the base field
    // stays.
    initzobr("TTZBOZ02");
    EXPECT_EQ(arrangement("TTZBOZ02"), "KOD CENA NAZEV");
    EXPECT_EQ(userColumns("TTZBOZ02")[1].mask, "999.9");
}

TEST_F(ColumnFile, FollowsAChangedViewAndKeepsTheArrangement) {
    std::vector<ViewColumn> columns = userColumns(view);
    columns[0].shown = false;
    storeColumns(columns);

    Cursor defined = openTable(syfpol::table, "zobrspole");
    defined.seek(view, "KOD");
    defined.update({{syfpol::popis, "Značka"}, {syfpol::definice, "LOWER(&.KOD)"}});
    defined.seek(view, "CENA");
    defined.remove();
    // KOD stays hidden under its new header and formula, and the removed CENA drops out.
    EXPECT_EQ(arrangement(view), "-KOD NAZEV -DATUM -DVOJ");
    EXPECT_EQ(userColumns(view)[0].caption, "Značka");
    EXPECT_EQ(userColumns(view)[0].formula, "LOWER(&.KOD)");
}

TEST_F(ColumnFile, IsSavedToTextAndRestoredFromIt) {
    defineView("TTJINE01", view);
    userColumns(view);
    ScriptedPrompter script;
    script.expectInput("Záloha", "z.txt");
    ZALOHA_UDF();
    EXPECT_EQ(readText("z.txt"),
              "TTZBOZ01\tCENA\t3\tT\t0\r\nTTZBOZ01\tDATUM\t4\tF\t0\r\nTTZBOZ01\tDVOJ\t5\tF\t0\r\n"
              "TTZBOZ01\tKOD\t1\tT\t0\r\nTTZBOZ01\tNAZEV\t2\tT\t0");

    userColumns("TTJINE01");
    // DATUM comes first by its position 0, and the view's columns that the text omits become
    // hidden. TTJINE01, which the text does not name, keeps its look.
    writeText("z.txt", "TTZBOZ01\tDATUM\t0\tT\t17\r\nTTPRYC01\tKOD\t1\tT\t5");
    script.expectInput("Obnova", "z.txt");
    OBNOVA_UDF();
    EXPECT_EQ(arrangement(view), "DATUM -KOD -NAZEV -CENA -DVOJ");
    EXPECT_EQ(userColumns(view)[0].width, 17);
    EXPECT_EQ(arrangement("TTJINE01"), "KOD NAZEV CENA -DATUM -DVOJ");

    writeText("z.txt", "nějaký dopis");
    script.expectInput("Obnova", "z.txt");
    EXPECT_THROW(OBNOVA_UDF(), Error);
}

} // namespace
} // namespace tavelorn
