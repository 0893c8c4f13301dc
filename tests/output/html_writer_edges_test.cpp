// The HTML writer of report layouts, called by name as a formula calls it, over a table of two customers.

#include "output/module.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/report/layout.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/code_page.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

const QString head = "<html>\r\n<head>\r\n"
                     "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n"
                     "  <link href=\"../css/styly.css\" rel=\"stylesheet\">\r\n"
                     "  <title>Detail</title>\r\n</head>\r\n";

class HtmlWriterEdges : public testing::Test {
protected:
    HtmlWriterEdges() {
        Cursor rows = makeScratchTable({FieldDefinition::parse("NAZEV", "C 10")});
        for (const char* name : {"ALFA", "AMOS", "BETA"})
            rows.insert(rows.newRecord().setValue("nazev", QString(name)));
        workAreas::add("zakaznici", std::move(rows));
    }
    ~HtmlWriterEdges() override { workAreas::close("zakaznici"); }

    QString file(const QString& name) const { return firm.path() + "/" + name; }

    /// Writes the layout, runs the writer over the customers (ALFA, AMOS, BETA) and answers the page it
    /// wrote.
    QString write(const QString& layout, const QString& scope = {}, const QString& name = "stranka",
                  const QString& written = "stranka.html", const QString& plain = {}, int startRow = 1) {
        report::writeLayout(report::parseLayout(layout), file("VZOR.FRX"));
        const Scope lent{{"vzor", file("VZOR")}, {"rozsah", scope}, {"jmeno", file(name)}, {"holy", plain}};
        {
            const Selection customers("zakaznici");
            Cursor& rows = workAreas::get("zakaznici");
            rows.top();
            for (int row = 1; row < startRow; ++row)
                rows.next();
            Formula("htmltisk(m.vzor, m.rozsah, m.jmeno, m.holy)").evaluate();
        }
        return decode(readBytes(file(written)));
    }

    TestFirm firm{{registerRules, registerUi, registerOutput}};
};

// By hand, a detail band alone at the top (its top 0, the marks at 1200): the field at vpos 100 joins the
// first row. Width 10000 → 100px, hpos 0 → no position, Arial, pen 255/0/0 → #ff0000, no fill (−1), 10 points
// → 10px, style 1 → bold. The label of another platform and the picture are not written. No page header: the
// body follows the head at once.
TEST_F(HtmlWriterEdges, AFieldIsASpanOfItsStyleAndOtherPlatformsAndPicturesAreLeftOut) {
    const QString page = write(
        "settings\n"
        "band objcode=4 height=2000\n"
        "field vpos=100 hpos=0 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\" fontface=\"Arial\" "
        "fontsize=10 fontstyle=1 penred=255 pengreen=0 penblue=0 fillred=-1 fillgreen=-1 fillblue=-1\n"
        "label platform=\"MAC\" vpos=100 hpos=30000 width=5000 height=1000 expr=\"'JINDE'\" fillchar=\"C\"\n"
        "picture vpos=100 hpos=40000 width=5000 height=1000 picture=\"'logo.bmp'\"\n");
    EXPECT_TRUE(page.startsWith(head + "<body leftmargin=\"2\" topmargin=\"2\">\r\n")) << page.toStdString();
    const QString style = "float:left;width:100px;font-family:Arial;color:#ff0000;font-size:10px;"
                          "font-weight:bold;";
    for (const char* name : {"ALFA", "BETA"})
        EXPECT_TRUE(page.contains(QString("<span><span style=\"%1\">%2</span></span><br>").arg(style, name)))
            << page.toStdString();
    EXPECT_FALSE(page.contains("JINDE"));
    EXPECT_FALSE(page.contains("logo.bmp"));
    EXPECT_TRUE(page.trimmed().endsWith("</body>\r\n</html>")) << page.toStdString();
}

// By hand: a right-aligned label at hpos 20000 (200px), width 5000 (50px), in Courier New of 8 points with no
// pen colour: a one-cell table around a span without "float:left;", the family Courier. Style 6: italic and
// underlined. A line of width 50000 and height 104 at pen 1: 104 / 1 is below 105, so size 1px.
TEST_F(HtmlWriterEdges, ARightAlignedLabelIsWrappedInACellAndALineIsARule) {
    const QString page =
        write("settings\n"
              "band objcode=4 height=5000\n"
              "label vpos=100 hpos=20000 width=5000 height=1000 expr=\"'Vpravo'\" fillchar=\"C\" offset=1 "
              "fontface=\"Courier New\" fontsize=8 fontstyle=6 penred=-1 pengreen=-1 penblue=-1 fillred=-1 "
              "fillgreen=-1 fillblue=-1\n"
              "line vpos=3500 hpos=0 width=50000 height=104 pensize=1\n");
    EXPECT_TRUE(
        page.contains("<table cellspacing=\"0\" cellpadding=\"0\" style=\"float:left;\"><td align=\"right\">"
                      "<span style=\"width:50px;position:absolute;left:200px;font-family:Courier;"
                      "font-size:8px;font-style:italic;text-decoration:underline;\">Vpravo</span>"
                      "</td></table>"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("<hr noshade width=500px size=1px>")) << page.toStdString();
}

// A bare condition is a FOR condition over the whole table; the name of the output gets ".html" when it has
// no dot or more than four characters after its last one.
TEST_F(HtmlWriterEdges, ABareConditionChoosesTheRowsAndTheNameGetsItsExtension) {
    const QString layout = "settings\nband objcode=4 height=2000\n"
                           "field vpos=100 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\"\n";
    const QString page = write(layout, "nazev = 'BETA'");
    EXPECT_TRUE(page.contains(">BETA</span>"));
    EXPECT_FALSE(page.contains(">ALFA</span>"));
    const std::pair<const char*, const char*> names[]{{"prehled.htm", "prehled.htm"},
                                                      {"prehled.abcdef", "prehled.abcdef.html"},
                                                      {"prehled.abcd", "prehled.abcd"}};
    for (const auto& [given, written] : names) {
        SCOPED_TRACE(given);
        EXPECT_TRUE(write(layout, {}, given, written).contains(">ALFA</span>"));
    }
}

// By hand, bands at their tops: group header 0, detail 3582, group footer 7164, each 1500 high and followed
// by its bar of 2082 (the band rows stand at those tops, as a designer places them). The group of the first
// letter: its header on the first row of the group, its footer on the last one (AMOS for A), and the last
// group's footer after the scan, on BETA.
TEST_F(HtmlWriterEdges, AGroupIsHeadedOnItsFirstRowAndClosedOnItsLast) {
    const QString page =
        write("settings\n"
              "band objcode=3 height=1500 expr=\"LEFT(nazev, 1)\"\n"
              "field vpos=100 width=10000 height=1000 expr=\"'Skupina ' + LEFT(nazev, 1)\" "
              "fillchar=\"C\"\n"
              "band objcode=4 vpos=3582 height=1500\n"
              "field vpos=3682 width=10000 height=1000 expr=\"'Radek ' + nazev\" fillchar=\"C\"\n"
              "band objcode=5 vpos=7164 height=1500\n"
              "field vpos=7264 width=10000 height=1000 expr=\"'Konec ' + nazev\" "
              "fillchar=\"C\"\n");
    QStringList seen;
    const QRegularExpression text(">((Skupina|Radek|Konec) [A-Z]+)</span>");
    for (const QRegularExpressionMatch& match : text.globalMatch(page))
        seen << match.captured(1);
    EXPECT_EQ(seen, (QStringList{"Skupina A", "Radek ALFA", "Radek AMOS", "Konec AMOS", "Skupina B",
                                 "Radek BETA", "Konec BETA"}))
        << page.toStdString();
}

// By hand: an object belongs to the band whose top lies at or above its lower edge and whose top + height +
// the bar of 2082 lies at or below it. A detail band alone (top 0, 1500 high) holds a field at 2000 that is
// 1000 high (lower edge 3000 ≤ 3582). Under a page header of 1500 the detail's top is 3582, and a field at
// 3682, 1000 high (lower edge 4682 ≤ 7164), is the detail's. Both are written on every row.
TEST_F(HtmlWriterEdges, AnObjectIsTheBandsWhoseWindowHoldsItsLowerEdge) {
    const QString inTheBar = write("settings\nband objcode=4 height=1500\n"
                                   "field vpos=2000 width=10000 height=1000 expr=\"'Radek ' + nazev\" "
                                   "fillchar=\"C\"\n");
    EXPECT_TRUE(inTheBar.contains(">Radek AMOS</span>")) << inTheBar.toStdString();
    const QString underAHeader =
        write("settings\nband objcode=1 height=1500\n"
              "field vpos=100 width=10000 height=1000 expr=\"'Hlava'\" fillchar=\"C\"\n"
              "band objcode=4 vpos=3582 height=1500\n"
              "field vpos=3682 width=10000 height=1000 expr=\"'Radek ' + nazev\" "
              "fillchar=\"C\"\n");
    EXPECT_TRUE(underAHeader.contains(">Hlava</span>")) << underAHeader.toStdString();
    EXPECT_TRUE(underAHeader.contains(">Radek AMOS</span>")) << underAHeader.toStdString();
}

/// The values of the spans of a page, in their order.
QStringList spanValues(const QString& page) {
    QStringList values;
    const QRegularExpression span("<span style=\"[^\"]*\">([^<]*)</span>");
    for (const QRegularExpressionMatch& match : span.globalMatch(page))
        values << match.captured(1).trimmed();
    return values;
}

// By hand over ALFA, AMOS, BETA: a counting field of the detail shows 1, 2, 3 with its row; a summing field
// of the name's length 4, 8, 12; a counting report variable that starts at its tag 0 is 1, 2, 3 on the rows.
TEST_F(HtmlWriterEdges, CountsSumsAndVariablesRunWithTheRows) {
    const QString page =
        write("settings\n"
              "variable name=\"poradi\" expr=\"1\" tag=\"0\" totaltype=1\n"
              "band objcode=4 height=2000\n"
              "field vpos=100 hpos=0 width=5000 height=1000 expr=\"nazev\" fillchar=\"C\"\n"
              "field vpos=100 hpos=10000 width=5000 height=1000 expr=\"nazev\" fillchar=\"N\" totaltype=1\n"
              "field vpos=100 hpos=20000 width=5000 height=1000 expr=\"LEN(ALLTRIM(nazev))\" fillchar=\"N\" "
              "totaltype=2\n"
              "field vpos=100 hpos=30000 width=5000 height=1000 expr=\"poradi\" fillchar=\"N\"\n");
    EXPECT_EQ(spanValues(page),
              (QStringList{"ALFA", "1", "4", "1", "AMOS", "2", "8", "2", "BETA", "3", "12", "3"}))
        << page.toStdString();
}

// In plain mode the values stand bare, without spans; a REST scope starts at the row the data stands on
// (AMOS).
TEST_F(HtmlWriterEdges, PlainModeWritesBareValuesAndARestScopeStartsAtTheCurrentRow) {
    const QString layout = "settings\nband objcode=4 height=2000\n"
                           "field vpos=100 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\"\n";
    const QString plain = write(layout, {}, "stranka", "stranka.html", "x");
    EXPECT_TRUE(plain.startsWith(head + "<body>\r\n")) << plain.toStdString();
    EXPECT_FALSE(plain.contains("<span"));
    for (const char* name : {"ALFA", "AMOS", "BETA"})
        EXPECT_TRUE(plain.contains(QString("\r\n%1\r\n").arg(name))) << plain.toStdString();

    const QString rest = write(layout, "REST", "stranka", "stranka.html", {}, 2);
    EXPECT_EQ(spanValues(rest), (QStringList{"AMOS", "BETA"}));
}

// By hand: an image of 5000 × 2000 at hpos 1000 is <img width="50" height="20" src=… left:10px>, its source
// taken once; a box of the same size at vpos 100 with pen 1 is a bordered table at top 1px, left 10px.
TEST_F(HtmlWriterEdges, AnImageAndABoxAreWrittenAsTheirTags) {
    const QString page =
        write("settings\nband objcode=4 height=3000\n"
              "field vpos=100 hpos=1000 width=5000 height=2000 expr=\"'logo.png'\" fillchar=\"C\" "
              "comment=\"obrazek firmy\"\n"
              "box vpos=100 hpos=1000 width=5000 height=2000 pensize=1\n");
    EXPECT_EQ(page.count("<img width=\"50\" height=\"20\" src=\"logo.png\" "
                         "style=\"float:left;position:absolute;left:10px;\">"),
              3)
        << page.toStdString();
    EXPECT_EQ(page.count("<table width=\"50px\" height=\"20px\" style=\"position:absolute;top:1px;left:10px;"
                         "border-left:1px;border-right:1px;border-top:1px;border-bottom:1px;\"></table>"),
              3)
        << page.toStdString();
}

// By hand over ALFA, AMOS | BETA, every calculation reset by group 1 (resettotal 6), the first letter: the
// counting field of the detail and the counting variable (starting at its tag 0) run 1, 2, then 1 again;
// the sum of the name's length in the group's footer shows the finished group, 8 for A and 4 for B.
TEST_F(HtmlWriterEdges, ACalculationResetByAGroupStartsAgainWithEachOfItsValues) {
    const QString page = write(
        "settings\n"
        "variable name=\"poradi\" expr=\"1\" tag=\"0\" totaltype=1 resettotal=6\n"
        "band objcode=3 height=1500 expr=\"LEFT(nazev, 1)\"\n"
        "field vpos=100 width=10000 height=1000 expr=\"'Skupina ' + LEFT(nazev, 1)\" fillchar=\"C\"\n"
        "band objcode=4 vpos=3582 height=1500\n"
        "field vpos=3682 hpos=0 width=5000 height=1000 expr=\"nazev\" fillchar=\"C\"\n"
        "field vpos=3682 hpos=10000 width=5000 height=1000 expr=\"nazev\" fillchar=\"N\" totaltype=1 "
        "resettotal=6\n"
        "field vpos=3682 hpos=20000 width=5000 height=1000 expr=\"poradi\" fillchar=\"N\"\n"
        "band objcode=5 vpos=7164 height=1500\n"
        "field vpos=7264 width=5000 height=1000 expr=\"LEN(ALLTRIM(nazev))\" fillchar=\"N\" totaltype=2 "
        "resettotal=6\n");
    EXPECT_EQ(spanValues(page), (QStringList{"Skupina A", "ALFA", "1", "1", "AMOS", "2", "2", "8",
                                             "Skupina B", "BETA", "1", "1", "4"}))
        << page.toStdString();
}

// A WHILE scope starts at the row the data stands on and ends before the first row that fails it, where the
// data is left.
TEST_F(HtmlWriterEdges, AWhileScopeEndsOnTheFirstRowOutsideIt) {
    const QString page = write("settings\nband objcode=4 height=2000\n"
                               "field vpos=100 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\"\n",
                               "WHILE LEFT(nazev, 1) = 'A'");
    EXPECT_EQ(spanValues(page), (QStringList{"ALFA", "AMOS"}));
    EXPECT_EQ(workAreas::get("zakaznici").record().value("NAZEV").text().trimmed(), "BETA");
}

// A band of height 0: a group header writes one empty line at each start of its group (A and B, so two); a
// detail alone writes one for the first row and nothing for the later ones.
TEST_F(HtmlWriterEdges, ABandOfHeightZeroWritesOneEmptyLine) {
    const QString empty = "<span></span><br>";
    const QString grouped = write("settings\n"
                                  "band objcode=3 height=0 expr=\"LEFT(nazev, 1)\"\n"
                                  "band objcode=4 vpos=2082 height=1500\n"
                                  "field vpos=2182 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\"\n");
    EXPECT_EQ(grouped.count(empty), 2) << grouped.toStdString();
    EXPECT_EQ(spanValues(grouped).filter(QRegularExpression(".")), (QStringList{"ALFA", "AMOS", "BETA"}));
    const QString detail = write("settings\nband objcode=4 height=0\n");
    EXPECT_EQ(detail.count(empty), 1) << detail.toStdString();
}

// A scope that no row meets writes the page header, the summary with its count at 0 and the page footer, and
// no group's footer.
TEST_F(HtmlWriterEdges, AScopeOfNoRowsWritesTheFrameAndTheSummaryAtZero) {
    const QString page =
        write("settings\n"
              "band objcode=1 height=1500\n"
              "field vpos=100 width=10000 height=1000 expr=\"'Hlava'\" fillchar=\"C\"\n"
              "band objcode=3 vpos=3582 height=1500 expr=\"LEFT(nazev, 1)\"\n"
              "field vpos=3682 width=10000 height=1000 expr=\"'Skupina'\" fillchar=\"C\"\n"
              "band objcode=4 vpos=7164 height=1500\n"
              "field vpos=7264 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\"\n"
              "band objcode=5 vpos=10746 height=1500\n"
              "field vpos=10846 width=10000 height=1000 expr=\"'Konec'\" fillchar=\"C\"\n"
              "band objcode=7 vpos=14328 height=1500\n"
              "field vpos=14428 width=10000 height=1000 expr=\"'Pata'\" fillchar=\"C\"\n"
              "band objcode=8 vpos=17910 height=1500\n"
              "field vpos=18010 width=10000 height=1000 expr=\"nazev\" fillchar=\"N\" totaltype=1\n",
              "nazev = 'X'");
    const QStringList values = spanValues(page);
    EXPECT_TRUE(values.contains("Hlava")) << page.toStdString();
    EXPECT_TRUE(values.contains("0")) << page.toStdString();
    EXPECT_TRUE(values.contains("Pata")) << page.toStdString();
    for (const char* absent : {"Skupina", "Konec", "ALFA"})
        EXPECT_FALSE(values.contains(absent)) << absent;
}

// In plain mode a page-header row that writes a table tag ("<T") takes no line break; another one does.
TEST_F(HtmlWriterEdges, APlainPageHeaderRowOfATableTagTakesNoBreak) {
    const QString page =
        write("settings\n"
              "band objcode=1 height=3500\n"
              "label vpos=100 width=10000 height=1000 expr=\"'<TABLE border=1>'\" fillchar=\"C\"\n"
              "label vpos=2000 width=10000 height=1000 expr=\"'Hlava'\" fillchar=\"C\"\n"
              "band objcode=4 vpos=5582 height=1500\n"
              "field vpos=5682 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\"\n",
              {}, "stranka", "stranka.html", "x");
    EXPECT_TRUE(page.contains("<TABLE border=1>")) << page.toStdString();
    EXPECT_FALSE(page.contains("<TABLE border=1><br>")) << page.toStdString();
    EXPECT_TRUE(page.contains("Hlava<br>")) << page.toStdString();
    EXPECT_FALSE(page.contains("ALFA<br>")) << page.toStdString();
}

} // namespace
} // namespace tavelorn
