/*
 * Takes a report's summary from its definition to its outputs: the summary window, print, preview,
 * text file and stored template. The first fixture posts a small journal and works the windows as
 * a user would, its helpers opening the dialog, filling it in and checking the groups in that
 * order. The second skips the windows and calls buildSummary on a scratch table, which it finds by
 * its work area name, to show how the level cuts the grouping key. The last tests turn grid
 * columns into a print layout: placeColumns first sets the horizontal places, then gridLayout
 * builds the rows from a pattern.
 */
#include "support/pdf_text.h"

#include "journal_entries.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/syfdef.h"
#include "handles/syfpol.h"
#include "handles/sypohb.h"
#include "handles/sysest.h"
#include "handles/sysouh.h"
#include "handles/uckohb.h"
#include "output/summaries/grid_print.h"
#include "output/summaries/summary_window.h"
#include "platform/files/files.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/output_code_pages.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Journal lines of three documents over four accounts of three groups: 22 (221 and 222), 31 and 32.
class ReportSummary : public testing::Test {
protected:
    // The login comes first because post takes the firm from the session.
    ReportSummary() {
        shell.logIn();
        post(Date(2026, 3, 2), {{"221", true, 100}, {"311", false, 100}});
        post(Date(2026, 3, 10), {{"222", true, 250}, {"321", false, 250}});
        post(Date(2026, 4, 5), {{"221", true, 40}, {"311", false, 40}});
    }

    // In a side, true puts the amount under Má dáti and false under Dal; the two sides of every
    // document posted here are equal.
    static void post(Date day, const std::vector<JournalSide>& sides) {
        postByHand(Unit(session().firm(), "UD", "01"), day, sides);
    }

    QString file(const QString& name) const { return shell.path() + "/" + name; }

    /// The journal's result with the summary dialog open over it.
    User& openSummaryDialog() {
        user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit").click("Souhrn");
        EXPECT_EQ(user.title(), "Souhrnné zobrazení");
        return user;
    }

    /// By account group, the debits and credits summed.
    User& defineByAccountGroup() {
        // The level is typed last, since taking a grouping field sets it to the width of what is
        // grouped, here 10. Level 2 then keeps the first two characters of the account, so 221 and
        // 222 fall into one group, 22.
        user.pick("tridvyber", "Účet").click("tridplus");
        user.pick("sumvyber", "Má dáti").click("sumplus").pick("sumvyber", "Dal").click("sumplus");
        EXPECT_EQ(user.text("rozlisuj"), "10") << "the width of the account";
        return user.type("rozlisuj", "2");
    }

    // By hand: 22 gathers the debits of 221 (100 + 40) and 222 (250), so 390; 31 has the credits
    // of 311, 100 + 40 = 140; 32 has the single credit of 321, 250.
    void expectGroups() {
        EXPECT_EQ(user.title(), "Souhrn : Deník účetních zápisů");
        EXPECT_THAT(user.headers("souhrn"), ElementsAre("Účet", "Má dáti", "Dal"));
        EXPECT_THAT(user.column("souhrn", "Účet"), ElementsAre("22", "31", "32"));
        EXPECT_THAT(user.column("souhrn", "Má dáti"), ElementsAre("390,00", "0,00", "0,00"));
        EXPECT_THAT(user.column("souhrn", "Dal"), ElementsAre("0,00", "140,00", "250,00"));
    }

    TestShell shell;
    // A reference into shell, so shell has to stay declared before it.
    User& user = shell.user;
};

// One long pass in which later steps lean on earlier ones: the template stored before the summary
// is opened is the one loaded near the end, and the direct print is what the preview is compared
// with.
TEST_F(ReportSummary, ByAccountGroupSavedAsATemplatePrintedAndWrittenToAFile) {
    openSummaryDialog();
    // Nothing is defined yet, so the dialog refuses and stays open, and the definition goes on in
    // the same dialog.
    user.click("Proveď").sees("souhrn setřídit").click("OK");
    defineByAccountGroup();
    user.type("vzjmeno", "Skupiny účtů").click("vzpridej");
    user.picture(inRunFolder("sestsouhrn.png"));
    user.click("Proveď");
    expectGroups();
    user.picture(inRunFolder("zobrsouhrn.png"));

    // The question has three answers, tried in turn: Ano prints straight to the file, Zrušit goes
    // back to the summary, Ne opens the preview.
    user.click("Buttisksl1").sees("Tisknout bez náhledu?").click("Ano").picksFile(file("souhrn.pdf"));
    const QString printed = pdfText(file("souhrn.pdf"), true);
    EXPECT_TRUE(printed.contains("Souhrn : Deník účetních zápisů")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("Účet\\s+Má dáti\\s+Dal"))) << printed.toStdString();
    // The print has a decimal point where the grid shows a comma. The pattern accepts a gap of any
    // length between columns, so it does not depend on the exact spacing of the extracted text.
    EXPECT_TRUE(printed.contains(QRegularExpression("22\\s+390.00\\s+0.00"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("32\\s+0.00\\s+250.00"))) << printed.toStdString();

    user.click("Buttisksl1").sees("Tisknout bez náhledu?").click("Zrušit");
    EXPECT_EQ(user.title(), "Souhrn : Deník účetních zápisů") << "nothing is printed";
    user.click("Buttisksl1").sees("Tisknout bez náhledu?").click("Ne");
    EXPECT_EQ(user.title(), "Náhled tisku – Ukázka před tiskem");
    user.picture(inRunFolder("buttisksl_preview.png"));
    // The file is asked for as the preview closes, so the name is supplied after that click.
    user.click("Zavřít").picksFile(file("nahled.pdf"));
    EXPECT_EQ(pdfText(file("nahled.pdf"), true), printed) << "the preview prints the same pages";

    user.click("Ulož").pick("exptyp", "Text s oddělovačem").click("vyber").picksFile(file("souhrn.txt"));
    user.click("Uložit");
    // Compared byte for byte: text stands in quotes, numbers are bare with a decimal point, there
    // is no heading line, and the last line ends in CR LF too.
    EXPECT_EQ(readBytes(file("souhrn.txt")),
              encodeIn(u"\"22\",390.00,0.00\r\n\"31\",0.00,140.00\r\n\"32\",0.00,250.00\r\n", 1250));
    user.click("Zavřít");

    // The template gives the same summary again, after the lists were emptied.
    user.click("Souhrn").click("tridnic").click("sumnic");
    // With no grouping field left the level drops to 0, so the 2 read after the pick can come from
    // nothing but the template.
    EXPECT_EQ(user.text("rozlisuj"), "0");
    user.pick("vzory", "Skupiny účtů");
    EXPECT_EQ(user.text("rozlisuj"), "2");
    user.click("Proveď");
    expectGroups();
    user.click("Zavřít").click("Zavřít").click("Skončit");

    // A template is stored as one row per field: S marks a summed column, T a grouping one. The
    // level 2 is kept on the T row, while the S rows hold 0.
    Cursor rows = openTable(sysouh::table, "souhrn");
    QStringList stored;
    for (const Record& row : rows.all())
        stored << row[sysouh::typ] + row[sysouh::systpole] + QString::number(row[sysouh::presnost].toInt());
    EXPECT_THAT(stored, ElementsAre("SMD0", "SDAL0", "TUCETNO2")) << "summed rows come first in the tag";
}

TEST_F(ReportSummary, TheCriteriaOfTheResultLimitTheSummary) {
    // The range covers March alone, so the April document of 40 drops out: 22 falls from 390 to
    // 350 and 31 from 140 to 100, while 32 keeps its 250. The tab ends the entry of the value.
    user.choose("Účetnictví", "Sestavy", "Deník")
        .clickCell("vyber", 0, "Dle")
        .clickCell("vyber", 0, "Hodnota")
        .type("1.3.2026,31.3.2026\t")
        .click("Zobrazit")
        .click("Souhrn");
    defineByAccountGroup().click("Proveď");
    EXPECT_THAT(user.column("souhrn", "Účet"), ElementsAre("22", "31", "32"));
    EXPECT_THAT(user.column("souhrn", "Má dáti"), ElementsAre("350,00", "0,00", "0,00"));
    EXPECT_THAT(user.column("souhrn", "Dal"), ElementsAre("0,00", "100,00", "250,00"));
    user.click("Zavřít").click("Zavřít").click("Skončit");
}

TEST_F(ReportSummary, ASecondSaveRewritesTheTemplateAndANameIsUsedOnce) {
    openSummaryDialog();
    defineByAccountGroup();
    EXPECT_FALSE(user.isEnabled("vzpridej")) << "without a name";
    EXPECT_FALSE(user.isEnabled("vzuloz")) << "until a template is there";
    // The first click stores the template; the second meets its own name and is refused.
    user.type("vzjmeno", "Skupiny").click("vzpridej").click("vzpridej").sees("již existuje").click("OK");
    user.pick("sumdle", "Má dáti").click("summinus").type("rozlisuj", "3").type("vzjmeno", "Účty");
    // No template was picked from the list: the one just added is the one written over. Its old
    // rows go, including the one for Má dáti, and the new name and level 3 take their place.
    user.click("vzuloz");
    user.click("Zavřít").click("Zavřít").click("Skončit");

    Cursor rows = openTable(sysouh::table, "souhrn");
    QStringList stored;
    for (const Record& row : rows.all())
        stored << row[sysouh::popis] + " " + row[sysouh::typ] + row[sysouh::systpole] +
                      QString::number(row[sysouh::presnost].toInt());
    EXPECT_THAT(stored, ElementsAre("Účty SDAL0", "Účty TUCETNO3"));
}

TEST_F(ReportSummary, TheSummaryButtonFollowsTheSettingAndTheNumbersOfTheView) {
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
    EXPECT_TRUE(user.isVisible("souhrn") && user.isEnabled("souhrn"));
    user.click("Zavřít").click("Skončit");

    // This cursor stays on the journal's definition, so both later updates, to the other view and
    // back, change the same record.
    Cursor definitions = openTable(sysest::table, "sestkod");
    ASSERT_TRUE(definitions.seek("UCDENIK"));
    // A view of the journal without a number to sum.
    openTable(syfdef::table)
        .insert({{syfdef::zobrazeni, "UCKOHB98"}, {syfdef::soubor, "KOHB"}, {syfdef::popis, "Účty"}});
    int position = 0;
    for (const char* field : {"DOKLAD", "UCETNO"})
        openTable(syfpol::table)
            .insert({{syfpol::zobrazeni, "UCKOHB98"},
                     {syfpol::poradi, ++position},
                     {syfpol::systpole, field},
                     {syfpol::popis, field},
                     {syfpol::sirka, 12},
                     {syfpol::zobraz, true}});
    // The report now opens with a view of two text columns. The button stays visible but is
    // disabled, unlike under BLOKSOUH below, which hides it.
    definitions.update({{sysest::zaklzobr, "UCKOHB98"}});
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
    EXPECT_TRUE(user.isVisible("souhrn"));
    EXPECT_FALSE(user.isEnabled("souhrn"));
    user.click("Zavřít").click("Skončit");
    // The usual view has to return before the next steps, which sum Má dáti and Dal.
    definitions.update({{sysest::zaklzobr, "UCKOHB10"}});

    shell.set("BLOKULOZ", true, {"SY"});
    openSummaryDialog();
    defineByAccountGroup().click("Proveď");
    EXPECT_FALSE(user.isVisible("uloz")) << "a summary is a result that may not be saved either";
    user.click("Zavřít").click("Zavřít").click("Skončit");

    shell.set("BLOKSOUH", true, {"SY"});
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
    EXPECT_FALSE(user.isVisible("souhrn"));
    user.click("Zavřít").click("Skončit");
}

/// Rows of a text of width 6, a date and an amount, summed at several levels of detail.
class SummaryLevels : public testing::Test {
protected:
    SummaryLevels() {
        Cursor rows =
            makeScratchTable({{.name = "KOD", .type = FieldType::Text, .width = 6},
                              {.name = "DATUM", .type = FieldType::Date},
                              {.name = "CASTKA", .type = FieldType::Number, .width = 15, .decimals = 2}});
        // Holds rows by reference, so it may be called only until rows is moved into the work area
        // below.
        const auto add = [&rows](const char* code, Date day, int amount) {
            rows.insert({Change::named("KOD", Value(code)), Change::named("DATUM", Value(day)),
                         Change::named("CASTKA", Value(Decimal(amount)))});
        };
        add("ABCDEF", Date(2026, 3, 15), 10);
        add("ABCXYZ", Date(2026, 3, 20), 20);
        add("ABDXYZ", Date(2026, 4, 1), 40);
        add("ABCDEF", Date(2026, 3, 15), 80);
        workAreas::add("radky", std::move(rows));
    }
    // Frees the name, which the constructor of the next test adds again.
    ~SummaryLevels() override { workAreas::close("radky"); }

    // The grouping is taken by value because the amount is appended to it. Unlike the grouping
    // rows, the amount is given no position, and it comes back totalled.
    static std::vector<QStringList> summary(std::vector<SummaryListRow> grouping, int level) {
        grouping.push_back({.expression = "CASTKA", .caption = "Částka", .code = "CASTKA"});
        Cursor result = buildSummary({.rows = "radky", .columns = grouping, .level = level});
        std::vector<QStringList> rows;
        for (const Record& row : result.all()) {
            QStringList cells;
            // Cells are read with their padding, so a column beyond the level appears as blanks of
            // its full width, not as an empty text.
            for (const SummaryListRow& column : grouping)
                cells << row.paddedAt(row.structure().indexOf(upper(column.code))).toDisplay();
            rows.push_back(cells);
        }
        return rows;
    }
};

const SummaryListRow code{"KOD", "Kód", "KOD", 1, u'C', 6};
// A date counts for 8 characters of the level, although it is displayed with 10.
const SummaryListRow day{"DATUM", "Datum", "DATUM", 1, u'D', 8};

TEST_F(SummaryLevels, ALevelCutsTheKeyAndBlanksTheColumnsBeyondIt) {
    SummaryListRow secondDay = day;
    secondDay.position = 2;
    // Level 3 ends inside the code, so nothing of the date is left in the key: ABC gathers 10 + 20
    // + 80 = 110 and ABD has 40.
    EXPECT_EQ(summary({code, secondDay}, 3),
              (std::vector<QStringList>{{"ABC   ", "          ", "110"}, {"ABD   ", "          ", "40"}}));
    // Six of the date's eight characters keep year and month and blank the day: March is 10 + 20 +
    // 80 = 110, April 40.
    EXPECT_EQ(summary({day}, 6), (std::vector<QStringList>{{"  .03.2026", "110"}, {"  .04.2026", "40"}}));
    SummaryListRow secondCode = code;
    secondCode.position = 2;
    // Level 14 is the whole key, 8 + 6, so just the two rows alike in both date and code merge: 10
    // + 80 = 90. Level 8 below ends exactly after the date and blanks the code; the groups stay
    // the same because each day here has a single code.
    EXPECT_EQ(summary({day, secondCode}, 14), (std::vector<QStringList>{{"15.03.2026", "ABCDEF", "90"},
                                                                        {"20.03.2026", "ABCXYZ", "20"},
                                                                        {"01.04.2026", "ABDXYZ", "40"}}));
    EXPECT_EQ(summary({day, secondCode}, 8), (std::vector<QStringList>{{"15.03.2026", "      ", "90"},
                                                                       {"20.03.2026", "      ", "20"},
                                                                       {"01.04.2026", "      ", "40"}}));
}

TEST(GridPrint, EachColumnGetsAHeadingAndAFieldAfterTheTemplatesFirst) {
    std::vector<PrintedColumn> columns{
        {.heading = "Účet", .gridWidth = 20, .expression = "UCETNO"},
        {.heading = "Má dáti", .gridWidth = 10, .expression = "MD", .numeric = true},
        {.heading = "Dal", .gridWidth = 10, .expression = "DAL", .numeric = true}};
    // Works on the columns in place and has to run before gridLayout, which takes the positions
    // from them.
    placeColumns(columns);
    const report::Layout layout = gridLayout(
        report::parseLayout("settings\nfield expr=\"'Zobrtisk'\"\nfield expr=\"'Nadpis1'\" vpos=10\n"
                            "field expr=\"sloupec1\" vpos=20 picture=\"'@!'\"\n"),
        "Souhrn", columns);
    QStringList rows;
    for (const report::LayoutRow& row : layout.rows)
        rows << row.text("expr") + " " + QString::number(row.number("vpos")) + " " +
                    QString::number(row.number("hpos")) + " " + QString::number(row.number("offset")) + " " +
                    row.text("picture");
    // Headings take their height, 10, from the Nadpis1 row and fields theirs, 20, from the
    // sloupec1 row. A text column keeps that row's picture; a numeric one gets a number picture
    // and offset 1. The left position of Dal is 57187.5, read here as a rounded 57188.
    EXPECT_THAT(rows, ElementsAre(" 0 0 0 ", "'Souhrn' 0 0 0 ", "'Účet' 10 0 0 ", "UCETNO 20 0 0 '@!'",
                                  "'Má dáti' 10 38125 1 ", "MD 20 38125 1 \"99 999 999.99\"",
                                  "'Dal' 10 57188 1 ", "DAL 20 57188 1 \"99 999 999.99\""));
}

// Left positions and widths keep their fractions of a layout unit in the layout that is printed, and in the
// file and the table that a layout is kept in.
TEST(GridPrint, ColumnsShareThePrintableWidthInTheRatioOfTheGridWithTheirFractions) {
    struct Case {
        std::vector<int> gridWidths;
        QStringList placed; ///< the left position and the width of each column
    };
    // By hand, of 76250 in all: three equal columns get 76250 / 3 = 25416.667, and every column
    // but the last gives up 300 as a gap, leaving 25116.667. For 20, 10, 10 the shares are 38125,
    // 19062.5 and 19062.5, so the widths are 37825, 18762.5 and 19062.5. A single column takes
    // everything, whatever its grid width.
    const Case cases[]{
        {{10, 10, 10}, {"0 25116.667", "25416.667 25116.667", "50833.333 25416.667"}},
        {{20, 10, 10}, {"0 37825", "38125 18762.5", "57187.5 19062.5"}},
        {{7}, {"0 76250"}},
    };
    const report::Layout pattern = report::parseLayout(
        "settings\nfield expr=\"'Zobrtisk'\"\nfield expr=\"'Nadpis1'\"\nfield expr=\"sloupec1\"\n");
    const TemporaryFolder folder;
    for (const Case& each : cases) {
        std::vector<PrintedColumn> columns;
        for (const int width : each.gridWidths)
            columns.push_back({.heading = "Sloupec", .gridWidth = width, .expression = "castka"});
        placeColumns(columns);
        const report::Layout layout = gridLayout(pattern, "Souhrn", columns);
        // Reads the values themselves, since number() on a layout row would round the fractions
        // away.
        const auto placed = [](const Value& left, const Value& width) {
            return left.number().toString() + " " + width.number().toString();
        };
        QStringList headings, fields, kept;
        for (const report::LayoutRow& row : layout.rows) {
            if (row.text("expr") == u"'Sloupec'")
                headings << placed(row.value("hpos"), row.value("width"));
            else if (row.text("expr") == u"castka")
                fields << placed(row.value("hpos"), row.value("width"));
        }
        EXPECT_EQ(headings, each.placed);
        EXPECT_EQ(fields, each.placed);

        // The layout goes through a file and then into a table, and the field positions must come
        // out of both unchanged.
        report::writeLayout(layout, folder.path() + "/MRIZKA.FRX");
        Cursor table = report::layoutCursor(report::readLayout(folder.path() + "/MRIZKA.FRX"));
        for (bool more = table.top(); more; more = table.next()) {
            if (table.record().value("expr").text() == u"castka")
                kept << placed(table.record().value("hpos"), table.record().value("width"));
        }
        EXPECT_EQ(kept, each.placed);
    }
}

} // namespace
} // namespace tavelorn
