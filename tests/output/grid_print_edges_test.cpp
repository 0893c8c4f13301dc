// The print of a grid as a report made up on the spot: the rows it adds to the template and the files it
// leaves behind.

#include "journal_entries.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "output/summaries/grid_print.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/report/layout.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <QSet>

namespace tavelorn {
namespace {

// By hand: the template's heading is 10 down and 2000 high in Arial 9 bold with pen 10/20/30, its field 20
// down in Tahoma 8 with fill 200/200/200. Účet (text), Má dáti and Dal (numbers): every added row is a field
// of the windows platform with the fixed values of the table, a new unique identifier each, and the noted
// look of the heading or the field; headings are text, fields of their kind, numbers right-aligned with the
// amount picture.
TEST(GridPrintEdges, EachAddedRowTakesTheFixedValuesAndTheLookOfItsTemplateRow) {
    std::vector<PrintedColumn> columns{
        {.heading = "Účet", .gridWidth = 20, .expression = "UCETNO"},
        {.heading = "Má dáti", .gridWidth = 10, .expression = "MD", .numeric = true},
        {.heading = "Dal", .gridWidth = 10, .expression = "DAL", .numeric = true}};
    placeColumns(columns);
    const report::Layout layout = gridLayout(
        report::parseLayout(
            "settings\n"
            "field expr=\"'Zobrtisk'\"\n"
            "field expr=\"'Nadpis1'\" vpos=10 height=2000 fontface=\"Arial\" fontsize=9 fontstyle=1 "
            "penred=10 pengreen=20 penblue=30 fillred=-1 fillgreen=-1 fillblue=-1\n"
            "field expr=\"sloupec1\" vpos=20 height=1500 fontface=\"Tahoma\" fontsize=8 fontstyle=0 "
            "penred=0 pengreen=0 penblue=0 fillred=200 fillgreen=200 fillblue=200 picture=\"'@!'\"\n"),
        "Souhrn", columns);
    ASSERT_EQ(layout.rows.size(), 8u);
    QSet<QString> identifiers;
    int added = 0;
    for (const report::LayoutRow& row : layout.rows) {
        const QString expr = row.text("expr");
        const bool heading = expr == u"'Má dáti'" || expr == u"'Dal'";
        const bool field = expr == u"MD" || expr == u"DAL";
        if (!heading && !field)
            continue;
        SCOPED_TRACE(expr.toStdString());
        ++added;
        EXPECT_EQ(row.text("platform"), "WINDOWS");
        EXPECT_FALSE(row.text("uniqueid").isEmpty());
        identifiers << row.text("uniqueid");
        EXPECT_EQ(row.number("timestamp"), 999999999);
        EXPECT_EQ(row.number("objtype"), 8);
        EXPECT_EQ(row.number("objcode"), 0);
        EXPECT_TRUE(row.logical("float"));
        EXPECT_TRUE(row.logical("stretch"));
        EXPECT_EQ(row.number("mode"), 1);
        EXPECT_FALSE(row.logical("norepeat"));
        EXPECT_EQ(row.number("spacing"), 2);
        EXPECT_EQ(row.number("offset"), 1);
        EXPECT_EQ(row.number("totaltype"), 0);
        EXPECT_EQ(row.number("resettotal"), 1);
        EXPECT_TRUE(row.logical("supalways"));
        EXPECT_TRUE(row.logical("supovflow"));
        EXPECT_EQ(row.number("suprpcol"), 3);
        EXPECT_EQ(row.number("supgroup"), 0);
        EXPECT_FALSE(row.logical("supvalchng"));
        if (heading) {
            EXPECT_EQ(row.text("fillchar"), "C");
            EXPECT_EQ(row.number("vpos"), 10);
            EXPECT_EQ(row.number("height"), 2000);
            EXPECT_EQ(row.text("fontface"), "Arial");
            EXPECT_EQ(row.number("fontsize"), 9);
            EXPECT_EQ(row.number("fontstyle"), 1);
            EXPECT_EQ(row.number("penred") * 10000 + row.number("pengreen") * 100 + row.number("penblue"),
                      102030);
            EXPECT_EQ(row.number("fillred"), -1);
        } else {
            EXPECT_EQ(row.text("fillchar"), "N");
            EXPECT_EQ(row.number("vpos"), 20);
            EXPECT_EQ(row.number("height"), 1500);
            EXPECT_EQ(row.text("fontface"), "Tahoma");
            EXPECT_EQ(row.number("fontsize"), 8);
            EXPECT_EQ(row.number("fillred") + row.number("fillgreen") + row.number("fillblue"), 600);
            EXPECT_EQ(row.text("picture"), "\"99 999 999.99\"");
        }
    }
    EXPECT_EQ(added, 4);
    EXPECT_EQ(identifiers.size(), 4) << "each added row has an identifier of its own";

    // The template's own rows: the first heading and field of the text column, left-aligned, the field
    // keeping the template's picture.
    for (const report::LayoutRow& row : layout.rows) {
        if (row.text("expr") == u"'Účet'") {
            EXPECT_EQ(row.number("offset"), 0);
        }
        if (row.text("expr") == u"UCETNO") {
            EXPECT_EQ(row.number("offset"), 0);
            EXPECT_EQ(row.text("fillchar"), "C");
            EXPECT_EQ(row.text("picture"), "'@!'");
        }
    }
}

// Cancelled at the question, the print leaves no layout of its own in the forms folder.
TEST(GridPrintEdges, ACancelledPrintLeavesNoLayoutBehind) {
    TestShell shell;
    User& user = shell.user;
    shell.logIn();
    postByHand(Unit(session().firm(), "UD", "01"), Date(2026, 3, 2),
               {{"221", true, 100}, {"311", false, 100}});
    const QString forms = asFolder(session().gpathw);
    const QStringList before = listFiles(forms);
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit").click("Souhrn");
    user.pick("tridvyber", "Účet").click("tridplus").pick("sumvyber", "Dal").click("sumplus").click("Proveď");
    user.click("Buttisksl1").sees("Tisknout bez náhledu?").click("Zrušit");
    EXPECT_EQ(listFiles(forms), before);
    user.click("Zavřít").click("Zavřít").click("Skončit");
}

} // namespace
} // namespace tavelorn
