#include "core/context/session.h"
#include "core/open_tables.h"
#include "documents/module.h"
#include "handles/syrepo.h"
#include "output/manager/print_manager.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/report/module.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/code_page.h"
#include "platform/values/structure.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;

/// Layouts of the firm's own over one code, written to HTML and RTF files through the print manager.
class ReportListeners : public testing::Test {
protected:
    ReportListeners() {
        Cursor codes = makeScratchTable({FieldDefinition::parse("KOD", "C 6")});
        codes.insert(codes.newRecord().setValue("kod", "K1"));
        workAreas::add("kody", std::move(codes));
    }

    ~ReportListeners() override { workAreas::close("kody"); }

    static void report(const QString& modif, const QString& layout, const QString& next = "") {
        writeBytes(asFolder(session().gpathw) + modif + ".FRX", layout.toUtf8());
        Record row = openTable(syrepo::table).newRecord();
        row.set({{syrepo::report, "ZKLIS01"},
                 {syrepo::modif, modif},
                 {syrepo::popis, "Výstup " + modif},
                 {syrepo::typ, "R"},
                 {syrepo::nextrepo, next}});
        openTable(syrepo::table).insert(row);
    }

    User& open(const QString& code) {
        return user.start([code] {
            if (const auto manager = Window::create<tisk8>(code, "kody", "", "", false))
                manager->show();
        });
    }

    /// The lines of the file of that kind ("HTML", "RTF") that the user has the manager write.
    QStringList written(const QString& kind) {
        const QString path = firm.path() + "/vystup." + kind.toLower();
        user.click("soubor").pick("sbtyp", kind).click("Tisk").picksFile(path);
        return decode(readBytes(path)).split("\r\n");
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerReport, registerOutput}};
    User user;
};

// A job of two layouts is one file of each kind: one beginning and one end, the second layout's page below
// the first's in HTML. Hand working: A5 is 794 pixels high at 96 dpi, the text stands 10 pixels from the top
// of each page, so the second at 804.
TEST_F(ReportListeners, AJobOfTwoLayoutsIsOneFileWithOneBeginningAndOneEnd) {
    const QString page = "settings expr=\"PAPERSIZE=11\"\nband objcode=detail height=20000\n";
    report("ZKLIS01", page + "field expr=\"'první'\" vpos=1000 hpos=1000 width=10000 height=2000\n",
           "ZKLIS02");
    report("ZKLIS02", page + "field expr=\"'druhá'\" vpos=1000 hpos=1000 width=10000 height=2000\n");

    struct Kind {
        QString kind, beginning, end;
    };
    for (const Kind& each : {Kind{"HTML", "<html>", "</body></html>"}, Kind{"RTF", "{\\rtf", "\\par}"}}) {
        SCOPED_TRACE(each.kind.toStdString());
        open("ZKLIS01").pickRow("format", 0).press("ENTER");
        ASSERT_EQ(Window::named<tisk8>("tisk8")->job(), QStringList({"ZKLIS01", "ZKLIS02"}));
        const QStringList lines = written(each.kind);
        const QString whole = lines.join("\r\n");
        EXPECT_EQ(whole.count(each.beginning), 1) << whole.toStdString();
        EXPECT_EQ(whole.count(each.end), 1) << whole.toStdString();
        EXPECT_TRUE(whole.trimmed().endsWith(each.end)) << whole.toStdString();
        EXPECT_LT(whole.indexOf("první"), whole.indexOf("druhá"));
        if (each.kind == u"HTML") {
            const QString second = lines.filter("druhá").value(0);
            EXPECT_TRUE(second.contains("top:804px")) << second.toStdString();
        }
    }
}

// Hand working at 96 dpi, a layout unit being 1/10,000 inch: 1000 → 10 px, 2000 → 19, 3000 → 29, 10000 → 96,
// 30000 → 288; a line 200 units wide is 2 pixels, below 5, so it is a vertical line of width 0 with a left
// border.
TEST_F(ReportListeners, HtmlWritesAlignmentColoursPatternsAndStylesAsItsTablesSay) {
    report("ZKLIS01",
           "band objcode=detail height=40000\n"
           "line vpos=1000 hpos=1000 width=200 height=10000 pensize=2 penpat=2\n"
           "box vpos=12000 hpos=1000 width=10000 height=10000 pensize=1 penpat=4\n"
           "box vpos=24000 hpos=1000 width=10000 height=10000 pensize=1 penpat=5\n"
           "field expr=\"'Střed'\" vpos=3000 hpos=2000 width=30000 height=2000 fontface=\"Noto Sans\" "
           "fontsize=9 fontstyle=129 penred=-5 pengreen=255 penblue=0 fillred=16 fillgreen=32 fillblue=48 "
           "offset=2\n"
           "field expr=\"'Vlevo'\" vpos=6000 hpos=2000 width=30000 height=2000 fontface=\"Noto Sans\" "
           "fontsize=10 fontstyle=6 fillred=-1 fillgreen=-1 fillblue=-1\n");
    open("ZKLIS01");
    const QStringList lines = written("HTML");
    // Where the report writer places a line within its pen is its own: the left is not held here.
    EXPECT_THAT(lines, Contains(testing::Truly([](const QString& line) {
                    return line.endsWith(
                        "px;top:10px;width:0px;height:96px;border-width:0px;border-left-width:2px;"
                        "border-color:#000000;border-style:dashed\"></div>");
                })));
    EXPECT_THAT(lines,
                Contains("<div class=\"base\" style=\"position:absolute;left:10px;top:115px;width:96px;"
                         "height:96px;border-width:1px;border-color:#000000;border-style:dashed\"></div>"));
    EXPECT_THAT(lines,
                Contains("<div class=\"base\" style=\"position:absolute;left:10px;top:230px;width:96px;"
                         "height:96px;border-width:1px;border-color:#000000;border-style:\"></div>"));
    EXPECT_THAT(lines,
                Contains("<span style=\"position:absolute;left:19px;top:29px;width:288px;"
                         "text-align:center;background-color:#102030\"><font face=\"Noto Sans\">"
                         "<font style=\"font-size:9pt\"><font style=\"color:#00FF00\"><b><s>Střed</s></b>"
                         "</font></font></font></span>"));
    EXPECT_THAT(lines,
                Contains("<span style=\"position:absolute;left:19px;top:58px;width:288px;"
                         "text-align:left;background-color:transparent\"><font face=\"Noto Sans\">"
                         "<font style=\"font-size:10pt\"><font style=\"color:#000000\"><i><u>Vlevo</u></i>"
                         "</font></font></font></span>"));
}

// Hand working of the /70 rule at 96 dpi: 1000 units → 96 → 132, 20000 → 1920 → 2633, 5000 → 480 → 658. The
// colour table takes the first text's pen and fill, the second's pen again being the first colour, its fill
// none (0).
TEST_F(ReportListeners, RtfNumbersItsColoursInOrderOfAppearanceAndCentresOnATabStop) {
    report("ZKLIS01",
           "band objcode=detail height=20000\n"
           "field expr=\"'červená'\" vpos=1000 hpos=1000 width=10000 height=2000 fontface=\"Noto Sans\" "
           "fontsize=10 fontstyle=5 penred=255 pengreen=0 penblue=0 fillred=0 fillgreen=0 fillblue=255\n"
           "field expr=\"'střed'\" vpos=1000 hpos=20000 width=10000 height=2000 fontface=\"Noto Serif\" "
           "fontsize=12 fontstyle=6 penred=255 pengreen=0 penblue=0 fillred=-1 fillgreen=-1 fillblue=-1 "
           "offset=2\n"
           "box vpos=8000 hpos=1000 width=20000 height=5000 pensize=2 penpat=3\n");
    open("ZKLIS01");
    const QStringList lines = written("RTF");
    ASSERT_GE(lines.size(), 6) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0],
              "{\\rtf\\ansicpg1250\\lang1029 {\\fonttbl{\\f1 Noto Sans;}{\\f2 Noto Serif;}}\\f1\\fs20");
    EXPECT_EQ(lines[1], " {\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}");
    EXPECT_EQ(lines[2], "\\marglsxn850\\margrsxn850\\margtsxn850\\margbsxn850");
    EXPECT_THAT(lines, Contains("{\\*\\do\\dobxcolumn\\dobypara\\dodhgt132\\dprect\\dpx132\\dpy0\\dpxsize2633"
                                "\\dpysize658\\dplinedado\\dplinew2\\dpfillpat0}"));
    EXPECT_THAT(lines,
                Contains("\\tql\\tx132\\tqc\\tx2633\\tab{\\f1\\fs20\\cf1\\cb2\\b\\ul\\lang1029 červená}"
                         "\\tab{\\f2\\fs24\\cf1\\cb0\\i\\ul\\lang1029 střed}\\par\\pard"));
}

// A file that cannot be made, here in a folder that does not exist, stops the output with the run's message,
// and nothing is left there; "Tisk" then closes the manager as after any output.
TEST_F(ReportListeners, AFileThatCannotBeMadeIsTold) {
    report("ZKLIS01", "band objcode=detail height=2500\nfield expr=\"kod\" width=9000 height=2000\n");
    for (const QString kind : {"HTML", "RTF"}) {
        SCOPED_TRACE(kind.toStdString());
        const QString path = firm.path() + "/NENI/vystup." + kind.toLower();
        open("ZKLIS01").click("soubor").pick("sbtyp", kind).click("Tisk").picksFile(path);
        user.sees("Vznikla chyba při generování sestavy").click("OK");
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_THAT(user.windows(), testing::Not(Contains("Správce tisku")));
    }
}

} // namespace
} // namespace tavelorn
