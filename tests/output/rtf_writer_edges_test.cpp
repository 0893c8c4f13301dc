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

} // namespace
} // namespace tavelorn
