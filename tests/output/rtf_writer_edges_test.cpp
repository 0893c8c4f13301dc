// The RTF writer of report layouts, called by name as a formula calls it, over a table of three customers.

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
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class RtfWriterEdges : public testing::Test {
protected:
    RtfWriterEdges() {
        Cursor rows = makeScratchTable({FieldDefinition::parse("NAZEV", "C 10")});
        for (const char* name : {"ALFA", "AMOS", "BETA"})
            rows.insert(rows.newRecord().setValue("nazev", QString(name)));
        workAreas::add("zakaznici", std::move(rows));
    }
    ~RtfWriterEdges() override { workAreas::close("zakaznici"); }

    QString file(const QString& name) const { return firm.path() + "/" + name; }

    /// Writes a layout of one detail band, 2000 high at the top, with these objects, runs the writer over the
    /// customers into "dokument" and answers the document.
    QString write(const QString& objects, const QString& scope = {}) {
        return writeLayout("settings\nband objcode=4 height=2000\n" + objects, scope);
    }

    QString writeLayout(const QString& layout, const QString& scope = {}) {
        report::writeLayout(report::parseLayout(layout), file("VZOR.FRX"));
        const Scope lent{{"vzor", file("VZOR")}, {"jmeno", file("dokument")}, {"rozsah", scope}};
        user.start([] {
            const Selection customers("zakaznici");
            Formula("rtftisk(m.vzor, m.rozsah, m.jmeno)").evaluate();
        });
        return decode(readBytes(file("dokument.rtf")));
    }

    TestFirm firm{{registerRules, registerUi, registerOutput}};
    User user;
};

// By hand: Arial at hpos 0 and "Arial Black" at hpos 14000 (2000 twips) are two fonts, in the order of their
// columns. The first is written without a tab, the second after a tab stop at 2000, in 10 points (20 half
// points), bold and italic (style 3); the row holds text, so a paragraph ends it.
TEST_F(RtfWriterEdges, EachFaceIsAFontAndEachObjectIsPlacedOnItsTabStop) {
    const QString document =
        write("field vpos=100 hpos=0 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\" "
              "fontface=\"Arial\" fontsize=10\n"
              "label vpos=100 hpos=14000 width=10000 height=1000 expr=\"'Druhy'\" fillchar=\"C\" "
              "fontface=\"Arial Black\" fontsize=10 fontstyle=3\n");
    // The document names its code page beside the character set, so that a reader takes the accents right.
    EXPECT_TRUE(document.startsWith("{\\rtf\\ansi")) << document.toStdString();
    EXPECT_TRUE(document.section("\r\n", 0, 0).endsWith(" {\\fonttbl{\\f1 Arial;}{\\f2 Arial Black;}}"))
        << document.toStdString();
    EXPECT_TRUE(document.contains("\\f1\\fs20"));
    EXPECT_TRUE(document.contains("\\margl300\\margr300\\margt300\\margb300"));
    for (const char* name : {"ALFA", "AMOS", "BETA"})
        EXPECT_TRUE(document.contains(
            QString("{\\f1\\fs20 %1}\\tx2000\\tab{\\f2\\fs20\\b\\i Druhy}\\par\\pard").arg(name)))
            << document.toStdString();
    EXPECT_TRUE(document.trimmed().endsWith("\\par}")) << document.toStdString();
    EXPECT_THAT(user.notices(), testing::Contains("Hotovo"));
}

// A field that is empty on a row writes nothing there, not even its tab, and leaves no paragraph.
TEST_F(RtfWriterEdges, AFieldEmptyOnARowLeavesNoParagraph) {
    const QString document =
        write("field vpos=100 hpos=7000 width=10000 height=1000 "
              "expr=\"IIF(nazev = 'AMOS', '', nazev)\" fillchar=\"C\" fontface=\"Arial\" "
              "fontsize=10\n");
    EXPECT_EQ(document.count("\\tx1000\\tab{\\f1\\fs20 "), 2) << document.toStdString();
    EXPECT_TRUE(document.contains("\\tx1000\\tab{\\f1\\fs20 ALFA}\\par\\pard"));
    EXPECT_TRUE(document.contains("\\tx1000\\tab{\\f1\\fs20 BETA}\\par\\pard"));
    EXPECT_FALSE(document.contains("AMOS"));
}

// Two form fields are POLE1 and POLE2 in the order of their columns, on every row, under one protection mark.
TEST_F(RtfWriterEdges, FormFieldsAreNumberedInTheirOrderUnderOneProtection) {
    const QString document = write(
        "label vpos=100 hpos=0 width=10000 height=1000 expr=\"'x'\" fillchar=\"C\" fontface=\"Arial\" "
        "fontsize=10 comment=\"FORMTEXT\"\n"
        "label vpos=100 hpos=14000 width=10000 height=1000 expr=\"'y'\" fillchar=\"C\" fontface=\"Arial\" "
        "fontsize=10 comment=\"pole FORMCHECKBOX\"\n");
    EXPECT_EQ(document.count("\\formprot\\formshade"), 1);
    EXPECT_EQ(document.count("{\\field{\\*\\fldinst {{\\*\\bkmkstart POLE1} FORMTEXT }"), 3)
        << document.toStdString();
    EXPECT_EQ(document.count("{\\*\\bkmkstart POLE2}{\\field\\fldpriv{\\*\\fldinst { FORMCHECKBOX }"), 3)
        << document.toStdString();
    EXPECT_EQ(document.count("{\\*\\bkmkend POLE1}}"), 3);
    EXPECT_FALSE(document.contains("POLE3"));
}

// By hand, a line alone: hpos 7000 → 1000 twips, vpos 100 → 14, width 70000 → 10000 (70000 / pen 1 is 105 or
// more), height 7 (below 105: 0 and a size of 1), pen 1 → 15. No text anywhere: no font table.
TEST_F(RtfWriterEdges, ALineIsADrawingObjectAndWithoutTextsThereIsNoFontTable) {
    const QString document = write("line vpos=100 hpos=7000 width=70000 height=7 pensize=1\n");
    EXPECT_FALSE(document.contains("\\fonttbl"));
    EXPECT_FALSE(document.contains("\\f1\\fs20"));
    EXPECT_EQ(
        document.count("{\\*\\do\\dobxcolumn\\dobypara\\dodhgt14\\dpline\\dpptx10000\\dppty0\\dpx1000\\dpy0"
                       "\\dpxsize10000\\dpysize1\\dplinesolid\\dplinew15}"),
        3)
        << document.toStdString();
    EXPECT_FALSE(document.contains("\\dplinew15}\\par\\pard")) << "a row of no text ends no paragraph";
}

// By hand: a group of the first letter whose header band is 0 high and breaks the page: the detail's top is
// 0 + 2082, its field at 2182 (lower edge 3182). The group changes once, from A to B: one "\page", after AMOS
// and before BETA; none after the last group.
TEST_F(RtfWriterEdges, AGroupThatBreaksThePageDoesSoAtEachChangeAndNotAtTheEnd) {
    const QString document = writeLayout(
        "settings\n"
        "band objcode=3 height=0 expr=\"LEFT(nazev, 1)\" pagebreak=true\n"
        "band objcode=4 vpos=2082 height=1500\n"
        "field vpos=2182 hpos=0 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\" fontface=\"Arial\" "
        "fontsize=10\n");
    EXPECT_EQ(document.count("\\page"), 1) << document.toStdString();
    const qsizetype amos = document.indexOf("AMOS}"), page = document.indexOf("\\page"),
                    beta = document.indexOf("BETA}");
    EXPECT_TRUE(amos >= 0 && amos < page && page < beta) << document.toStdString();
}

// By hand: a stretching field wider than 60000 at hpos 7000 is indented by 1000 twips; a box at vpos 100,
// hpos 7000, 70000 × 7000 with pen 1 is a rectangle of 10000 × 1000 twips at 1000, 14 down, line 15.
TEST_F(RtfWriterEdges, AStretchingWideFieldIsIndentedAndABoxIsARectangle) {
    const QString document = write(
        "field vpos=100 hpos=7000 width=70000 height=1000 expr=\"nazev\" fillchar=\"C\" fontface=\"Arial\" "
        "fontsize=10 stretch=true\n"
        "box vpos=100 hpos=7000 width=70000 height=7000 pensize=1\n");
    EXPECT_TRUE(document.contains("\\fi-1000\\li1000\\tx1000\\tab{\\f1\\fs20 ALFA}"))
        << document.toStdString();
    EXPECT_EQ(document.count("{\\*\\do\\dobxcolumn\\dobypara\\dodhgt14\\dprect\\dpx1000\\dpy0\\dpxsize10000"
                             "\\dpysize1000\\dplinesolid\\dplinew15\\dpfillpat0}"),
              3)
        << document.toStdString();
}

// A scope of no rows still gives the font table, the margins and the end, and no row.
TEST_F(RtfWriterEdges, AScopeOfNoRowsGivesTheFrameOfTheDocumentAlone) {
    const QString document = write(
        "field vpos=100 hpos=0 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\" fontface=\"Arial\" "
        "fontsize=10\n",
        "nazev = 'ZZZ'");
    EXPECT_TRUE(document.contains("{\\fonttbl{\\f1 Arial;}}"));
    EXPECT_TRUE(document.contains("\\margl300\\margr300\\margt300\\margb300"));
    EXPECT_TRUE(document.trimmed().endsWith("\\par}")) << document.toStdString();
    for (const char* name : {"ALFA", "AMOS", "BETA"})
        EXPECT_FALSE(document.contains(name)) << name;
}

// By hand: the page header (1500) and the group header kept on every page (norepeat, 1500) make a document
// header of 3000, written once before the rows, evaluated on the row current at the call (ALFA); the page
// footer (1500) a document footer. During the scan A's footer follows AMOS and comes before B's header; the
// closing footer, on the last row, is B's alone.
TEST_F(RtfWriterEdges, TheHeaderAndFooterComeFirstAndTheLastGroupClosesAtTheEnd) {
    const QString font = " fontface=\"Arial\" fontsize=10\n";
    workAreas::get("zakaznici").top();
    const QString document = writeLayout(
        "settings\n"
        "band objcode=1 height=1500\n"
        "field vpos=100 width=10000 height=1000 expr=\"'Hlava ' + nazev\" fillchar=\"C\"" +
        font +
        "band objcode=3 vpos=3582 height=1500 expr=\"LEFT(nazev, 1)\" norepeat=true\n"
        "field vpos=3682 width=10000 height=1000 expr=\"'Skupina ' + LEFT(nazev, 1)\" fillchar=\"C\"" +
        font +
        "band objcode=4 vpos=7164 height=1500\n"
        "field vpos=7264 width=10000 height=1000 expr=\"nazev\" fillchar=\"C\"" +
        font +
        "band objcode=5 vpos=10746 height=1500\n"
        "field vpos=10846 width=10000 height=1000 expr=\"'Konec ' + nazev\" fillchar=\"C\"" +
        font +
        "band objcode=7 vpos=14328 height=1500\n"
        "field vpos=14428 width=10000 height=1000 expr=\"'Pata'\" fillchar=\"C\"" +
        font);
    const QStringList lines = document.split("\r\n");
    const auto lineStarting = [&](const QString& start) {
        for (const QString& line : lines)
            if (line.startsWith(start))
                return line;
        return QString();
    };
    const QString header = lineStarting("{\\header \\pard\\plain \\tqr\\tx3000 \\f1\\fs20");
    EXPECT_TRUE(header.contains("Hlava ALFA}")) << document.toStdString();
    EXPECT_TRUE(header.endsWith("}")) << header.toStdString();
    const QString footer = lineStarting("{\\footer \\pard\\plain \\tqr\\tx1500 \\f1\\fs20");
    EXPECT_TRUE(footer.contains("Pata}")) << document.toStdString();
    EXPECT_EQ(document.count("Hlava "), 1);
    const qsizetype margins = document.indexOf("\\margl300");
    EXPECT_TRUE(document.indexOf(header) < margins && document.indexOf(footer) < margins);

    const auto at = [&](const QString& text) { return document.indexOf(text + "}", margins); };
    EXPECT_TRUE(at("AMOS") < at("Konec AMOS") && at("Konec AMOS") < at("Skupina B") &&
                at("Skupina B") < at("BETA") && at("BETA") < at("Konec BETA"))
        << document.toStdString();
    EXPECT_EQ(document.count("Konec BETA}"), 1);
    EXPECT_EQ(document.count("Konec ALFA}"), 0);
}

// The small paragraphs of the row building. By hand, the marks start at 1200; a first field at 100, 1000
// high, leaves T at 100 and L at 1200, one 2000 high L at 2100:
// - a second at 1200: 1000 < 1200 − 100 ≤ 1200, so the first row ends with a small paragraph;
// - at 3500: 3400 and 2300 are both above 1200, one blank row (2300 / 1200), and 2300 mod 1200 = 1100 above
//   1000 gives it a small paragraph too;
// - after the tall one, at 3200: 3100 above 1200, 1100 not, and 1100 above 1000: the blank row before the new
//   one is a small paragraph;
// - at 1000: 900 from T, so the two stand in one row, with no small paragraph.
TEST_F(RtfWriterEdges, RowsSpacedByLessThanALineGetSmallParagraphs) {
    const QString small = "{\\fs1\\fs16\\par\\pard}";
    struct Case {
        const char* what;
        int firstHeight, second, smalls;
    };
    for (const Case& each : {Case{"third case", 1000, 1200, 1}, Case{"first case", 1000, 3500, 1},
                             Case{"second case", 2000, 3200, 1}, Case{"one row", 1000, 1000, 0}}) {
        SCOPED_TRACE(each.what);
        const QString document = writeLayout(
            QString("settings\nband objcode=4 height=3000\n"
                    "field vpos=100 hpos=0 width=10000 height=%1 expr=\"nazev\" fillchar=\"C\" "
                    "fontface=\"Arial\" "
                    "fontsize=10\n"
                    "field vpos=%2 hpos=0 width=10000 height=1000 expr=\"'DRUHY'\" fillchar=\"C\" "
                    "fontface=\"Arial\" fontsize=10\n")
                .arg(each.firstHeight)
                .arg(each.second),
            "nazev = 'ALFA'");
        const qsizetype first = document.indexOf("ALFA}"), second = document.indexOf("DRUHY}");
        ASSERT_TRUE(first >= 0 && second > first) << document.toStdString();
        EXPECT_EQ(document.mid(first, second - first).count(small), each.smalls) << document.toStdString();
        if (QString(each.what) == "first case") {
            EXPECT_TRUE(document.mid(first, second - first).contains("\\par\\pard" + small))
                << document.toStdString();
        }
    }
}

} // namespace
} // namespace tavelorn
