/*
 * Writes small report layouts as HTML and RTF and compares the files line by line. Each test fills
 * the work area "cenik" through priceList(), then calls html() or rtf(), which parse a layout,
 * write it into a temporary folder and read it back. The writers walk that same work area, so
 * where its cursor stands before and after a run is part of what is tested. Layouts are given as
 * text, one band or object per line.
 */
#include "report_fixture.h"

#include "platform/files/files.h"
#include "platform/report/banded/banded.h"
#include "platform/values/code_page.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// A price list under the alias "cenik", selected: rows "group|name|price".
class BandedWriters : public ReportFixture {
protected:
    // The price is evaluated as a formula, so "1.5" becomes a number with a decimal point in the
    // source and a comma in the output. Names are stored 20 wide, which shows wherever a field is
    // written without trimming.
    void priceList(const std::vector<QString>& rows) {
        const auto field = &FieldDefinition::parse;
        Cursor table =
            makeScratchTable({field("SKUPINA", "C 4"), field("NAZEV", "C 20"), field("CENA", "N 10,2")});
        for (const QString& row : rows) {
            const QStringList parts = row.split(u'|');
            table.insert(table.newRecord()
                             .setValue("skupina", parts[0])
                             .setValue("nazev", parts[1])
                             .setValue("cena", Formula(parts[2]).evaluate()));
        }
        workAreas::add("cenik", std::move(table));
        workAreas::select("cenik");
    }

    // The cursor that the writers walk: tests place it before a run and look at where the run left
    // it.
    Cursor& data() { return workAreas::get("cenik"); }

    // The file ends with a line break, so the last element of the list is empty. Without options
    // the whole table is written, in the full style.
    QStringList html(const QString& layout, const report::BandedOptions& options = {}) {
        report::writeBandedHtml(report::parseLayout(layout, "CENIK.FRX"), path("html"), options);
        return decode(readBytes(path("html"))).split("\r\n");
    }
    QStringList rtf(const QString& layout, const report::BandedOptions& options = {}) {
        report::writeBandedRtf(report::parseLayout(layout, "CENIK.FRX"), path("rtf"), options);
        return decode(readBytes(path("rtf"))).split("\r\n");
    }
    // Both writers overwrite their file on each call, so a test may write several layouts in turn.
    QString path(const QString& extension) const { return folder.path() + "/cenik." + extension; }

    // The fixture is built anew for each test, and the folder with it.
    TemporaryFolder folder;
};

// Groups by SKUPINA with a sum that the group restarts, a count over the whole run, a title in the page
// header.
const QString priceLayout = R"~(band objcode=pageheader height=2000
label expr="'Ceník <zboží> & spol.'" vpos=500 width=30000 height=1500 fontface="Arial" fontsize=10 fontstyle=1
band objcode=groupheader height=2000 expr="skupina"
field expr="skupina" vpos=2500 hpos=1000 width=5000 height=1500 fontface="Arial" fontsize=9 fillchar="C"
band objcode=detail height=2000
field expr="nazev" vpos=4500 hpos=1000 width=20000 height=1500 fontface="Arial" fontsize=9 fillchar="C"
field expr="cena" vpos=4500 hpos=25000 width=8000 height=1500 fontface="Courier New" fontsize=9 offset=1
band objcode=groupfooter height=2000
field expr="cena" vpos=6500 hpos=25000 width=8000 height=1500 fontface="Arial" fontsize=9 totaltype=2 resettotal=6
band objcode=summary height=2000
field expr="nazev" vpos=8500 width=8000 height=1500 fontface="Arial" fontsize=9 totaltype=1
)~";

// The names hold what the two formats must escape: quotes and an ampersand for HTML, braces and a
// backslash for RTF.
const std::vector<QString> priceRows{"A|Šroub \"M6\"|1.5", "A|Matice {x}\\|2.25", "B|Podložka & kroužek|10"};

// The bands in this layout give no vpos, so objects count on through the band heights of 2000:
// 2500 lies 500 into the group header and 8500 lies 500 into the summary.
TEST_F(BandedWriters, HtmlWritesEachBandOnceAndFillsItForEveryRowWithItsValuesEscaped) {
    priceList(priceRows);
    // HTML divides layout units by 100, so width 5000 becomes 50px and hpos 1000 becomes
    // left:10px. The font size keeps its number.
    const QString group = R"(<span><span style="float:left;width:50px;position:absolute;left:10px;)"
                          R"(font-family:Arial;font-size:9px;">%1</span></span><br>)";
    // The price has offset=1 and is set to the right through a table of its own. "Courier New"
    // becomes Courier here, while RTF keeps the full name.
    const QString item = R"(<span><span style="float:left;width:200px;position:absolute;left:10px;)"
                         R"(font-family:Arial;font-size:9px;">%1</span>)"
                         R"(<table cellspacing="0" cellpadding="0" style="float:left;"><td align="right">)"
                         R"(<span style="width:80px;position:absolute;left:250px;font-family:Courier;)"
                         R"(font-size:9px;">%2</span></td></table></span><br>)";
    // The sum restarts with each group: 1.5 + 2.25 = 3.75 for A, then 10 for B.
    const QString total = R"(<span><span style="float:left;width:80px;position:absolute;left:250px;)"
                          R"(font-family:Arial;font-size:9px;">%1</span></span><br>)";
    // The count has no hpos, so its style has no position.
    const QString count = R"(<span><span style="float:left;width:80px;font-family:Arial;font-size:9px;">)"
                          R"(%1</span></span><br>)";
    // The header and the last group's footer stand between lines of <span> and </span>, while the
    // footer of the first group does not. An empty line follows the other bands.
    EXPECT_THAT(html(priceLayout),
                ElementsAre("<html>", "<head>",
                            R"(  <meta http-equiv="Content-Type" content="text/html; charset=windows-1250">)",
                            R"(  <link href="../css/styly.css" rel="stylesheet">)", "  <title>Detail</title>",
                            "</head>", R"(<body leftmargin="2" topmargin="2">)", "<span>",
                            R"(<span><span style="float:left;width:300px;font-family:Arial;font-size:10px;)"
                            R"(font-weight:bold;">Ceník &lt;zboží&gt; &amp; spol.</span></span><br>)",
                            "</span>", group.arg("A"), "", item.arg("Šroub &quot;M6&quot;", "1,5"), "",
                            item.arg("Matice {x}\\", "2,25"), "", total.arg("3,75"), "", group.arg("B"), "",
                            item.arg("Podložka &amp; kroužek", "10"), "", "<span>", total.arg("10"),
                            "</span>", count.arg("3"), "", "</body>", "</html>", ""));
    EXPECT_TRUE(data().atEnd()) << "the walk leaves the table where it ended";
}

// RTF divides positions by 7 and rounds: 1000 gives \tx143 and 25000 gives \tx3571. Font sizes are
// in half points, so 10 becomes \fs20.
TEST_F(BandedWriters, RtfPutsThePageHeaderIntoTheDocumentsAndTextsOnTabStops) {
    priceList(priceRows);
    // The tab stop in the header is the band's height of 2000, undivided. Only braces and
    // backslashes are escaped; quotes, < and & stay as they are.
    EXPECT_THAT(
        rtf(priceLayout),
        ElementsAre(
            R"({\rtf\ansi\ansicpg1250 {\fonttbl{\f1 Arial;}{\f2 Courier New;}})", R"(\f1\fs20)",
            R"({\header \pard\plain \tqr\tx2000 \f1\fs20{\f1\fs20\b Ceník <zboží> & spol.}\par\pard})",
            R"(\margl300\margr300\margt300\margb300)", R"(\tx143\tab{\f1\fs18 A}\par\pard)",
            R"(\tx143\tab{\f1\fs18 Šroub "M6"}\tx3571\tab{\f2\fs18 1,5}\par\pard)",
            R"(\tx143\tab{\f1\fs18 Matice \{x\}\\}\tx3571\tab{\f2\fs18 2,25}\par\pard)",
            R"(\tx3571\tab{\f1\fs18 3,75}\par\pard)", R"(\tx143\tab{\f1\fs18 B}\par\pard)",
            R"(\tx143\tab{\f1\fs18 Podložka & kroužek}\tx3571\tab{\f2\fs18 10}\par\pard)",
            R"(\tx3571\tab{\f1\fs18 10}\par\pard)", R"({\f1\fs18 3}\par\pard)", R"(\par})", ""));
    // Reads the raw bytes, because rtf() has already decoded them. Š is the single byte 8A in code
    // page 1250.
    const QByteArray bytes = readBytes(path("rtf"));
    EXPECT_TRUE(bytes.contains("\x8a"
                               "roub"))
        << "Czech letters are written in code page 1250";
}

// One layout fragment with the output expected from both writers. The detail holds one row,
// A|Šroub|1, so nazev gives Šroub.
struct ObjectCase {
    const char* objects; ///< rows of a detail band 3000 high, over one data row
    const char* html;    ///< the detail's line
    const char* rtf;
};

class BandedObjects : public BandedWriters, public testing::WithParamInterface<ObjectCase> {};

// Each case is written twice from the same layout, first as HTML and then as RTF.
TEST_P(BandedObjects, AreWrittenAsTheirKindAsks) {
    priceList({"A|Šroub|1"});
    const QString layout = QString("band objcode=detail height=3000\n") + GetParam().objects;
    const QStringList page = html(layout);
    ASSERT_GT(page.size(), 7);
    EXPECT_EQ(page[7], GetParam().html);
    const QStringList document = rtf(layout);
    // The margins are the last line ahead of the bands. Cutting there leaves the fonts out of the
    // comparison, which differ from case to case.
    const qsizetype margins = document.indexOf(R"(\margl300\margr300\margt300\margb300)");
    ASSERT_GE(margins, 0);
    EXPECT_EQ(document.mid(margins + 1).join("\n"), GetParam().rtf);
}

// Colours are written in hex: 31, 58 and 95 make #1f3a5f. A fontstyle is a sum in which 1 is bold,
// and 6 gives italic and underline together. RTF draws 15 units of line width for each step of
// pensize. The kind of form field is found inside the comment, so "jako FORMCHECKBOX" counts as
// well. HTML writes both form fields as ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandedObjects,
    testing::Values(
        ObjectCase{"line vpos=500 width=50000 height=104 pensize=1",
                   "<span><hr noshade width=500px size=1px></span>",
                   R"({\*\do\dobxcolumn\dobypara\dodhgt71\dpline\dpptx7143\dppty0\dpx0\dpy0\dpxsize7143)"
                   R"(\dpysize1\dplinesolid\dplinew15})"
                   "\n\\par}\n"},
        ObjectCase{
            // A fill keeps white texts on it visible.
            "box vpos=500 hpos=1000 width=20000 height=10000 pensize=2 fillred=31 fillgreen=58 fillblue=95",
            R"(<span><table width="200px" height="100px" style="position:absolute;top:5px;left:10px;)"
            R"(border-left:2px;border-right:2px;border-top:2px;border-bottom:2px;background:#1f3a5f;">)"
            R"(</table></span><br>)",
            R"({\*\do\dobxcolumn\dobypara\dodhgt71\dprect\dpx143\dpy0\dpxsize2857\dpysize1429)"
            R"(\dplinesolid\dplinew30\dpfillpat0})"
            "\n\\par}\n"},
        // Colours are given unless a component is -1; an empty value leaves no tab stop in RTF.
        ObjectCase{
            R"(field expr="''" vpos=500 hpos=1000 width=1000 height=1000 fontface="Arial" fontsize=10
field expr="'a'" vpos=500 hpos=20000 width=1000 height=1000 fontface="Arial" fontsize=10 fontstyle=6 penred=255 pengreen=0 penblue=0 fillred=0 fillgreen=128)",
            R"(<span><span style="float:left;width:10px;position:absolute;left:10px;font-family:Arial;)"
            R"(font-size:10px;"></span><span style="float:left;width:10px;position:absolute;left:200px;)"
            R"(font-family:Arial;color:#ff0000;font-size:10px;font-style:italic;)"
            R"(text-decoration:underline;">a</span></span><br>)",
            R"(\tx2857\tab{\f1\fs20\i\ul a}\par\pard)"
            "\n\\par}\n"},
        ObjectCase{
            R"(field expr="'obr.png'" comment="obrazek" vpos=500 hpos=1000 width=5000 height=3000 fontface="Arial" fontsize=10)",
            R"(<span><img width="50" height="30" src="obr.png" style="float:left;position:absolute;)"
            R"(left:10px;"></span><br>)",
            R"(\tx143\tab{\f1\fs20 obr.png}\par\pard)"
            "\n\\par}\n"},
        // Form fields are numbered in the order of the layout, and protect the document once. A text is
        // trimmed unless the field is of another type.
        ObjectCase{
            R"(field expr="nazev" comment="FORMTEXT" vpos=500 width=5000 height=1000 fontface="Arial" fontsize=10 fillchar="M"
field expr="nazev" comment="jako FORMCHECKBOX" vpos=500 hpos=12000 width=5000 height=1000 fontface="Arial" fontsize=10)",
            R"(<span><span style="float:left;width:50px;font-family:Arial;font-size:10px;">Šroub               </span>)"
            R"(<span style="float:left;width:50px;position:absolute;left:120px;font-family:Arial;font-size:10px;">)"
            R"(Šroub</span></span><br>)",
            R"({\f1\fs20 {\field{\*\fldinst {{\*\bkmkstart POLE1} FORMTEXT }{{\*\datafield )"
            R"(000000001400000005546578743100000000000000000000000000}{\*\formfield{\fftype0\fftypetxt0)"
            R"(\ffhps20{\*\ffname POLE1}}}}}{\fldrslt {\lang1024 \u8194\'20\u8194\'20\u8194\'20)"
            R"(\u8194\'20\u8194\'20}}}{{\*\bkmkend POLE1}}}\tx1714\tab{\f1\fs20 {\*\bkmkstart POLE2})"
            R"({\field\fldpriv{\*\fldinst { FORMCHECKBOX }{{\*\datafield )"
            R"(01000000140000000c5a619a6b7274e1766163ed3100000000000000000000000000}{\*\formfield{\fftype1)"
            R"(\fftypetxt0\ffhps20{\*\ffname POLE2}\ffdefres0}}}}{\fldrslt }}{\*\bkmkend POLE2}}\par\pard)"
            "\n\\par}\n"}));

// The full style would turn the markup in the name into &lt; and &gt;; here it must come through
// untouched.
TEST_F(BandedWriters, HtmlPlainModeWritesValuesBareAndBreaksOnlyPageHeaderLinesWithoutTables) {
    priceList({"A|<b>Šroub</b>|1"});
    const QStringList page = html(R"~(band objcode=pageheader height=3000
label expr="'<TABLE>'" vpos=100 width=5000 height=1000
label expr="'Ceník'" vpos=1500 width=5000 height=1000
band objcode=detail height=2000
field expr="nazev" vpos=3500 width=5000 height=1000 fillchar="C"
)~",
                                  {.scope = {}, .plain = true, .progress = {}});
    // Element 6 is <body>, now without its margin attributes. Of the lines with text, only "Ceník"
    // gets a <br>: "<TABLE>" holds a table, and the name is not in the page header.
    EXPECT_THAT(page.mid(6), ElementsAre("<body>", "", "<TABLE>", "Ceník<br>", "", "<b>Šroub</b>", "",
                                         "</body>", "</html>", ""));
}

// Two layouts check the ends of groups: first a single group with page breaks, then two nested
// groups.
TEST_F(BandedWriters, OnlyTheGroupThatChangesEndsAndAPageBreakFollowsAllButTheLast) {
    priceList({"A|a1|1", "A|a2|1", "B|b1|1"});
    // The group header has height 0 and writes no line of its own; it only sets the group and its
    // page break.
    const QStringList document = rtf(R"~(band objcode=groupheader height=0 expr="skupina" pagebreak=true
band objcode=detail height=2000
field expr="nazev" vpos=500 width=5000 height=1000 fontface="Arial" fontsize=10 fillchar="C"
band objcode=groupfooter height=2000
label expr="'konec'" vpos=2500 width=5000 height=1000 fontface="Arial" fontsize=10
)~");
    // Without a page header the first three lines are the fonts, the default font and the margins.
    // \page stands between A and B, and nothing follows B but the end of the document.
    EXPECT_THAT(document.mid(3),
                ElementsAre(R"({\f1\fs20 a1}\par\pard)", R"({\f1\fs20 a2}\par\pard)",
                            R"({\f1\fs20 konec}\par\pard)", R"(\page)", R"({\f1\fs20 b1}\par\pard)",
                            R"({\f1\fs20 konec}\par\pard)", R"(\par})", ""));

    // The outer group changes alone from the second row to the third: the inner one goes on. The empty
    // detail is written for the first row only.
    workAreas::close("cenik");
    // The name y stands in both groups, so from the second row to the third only skupina changes.
    priceList({"A|x|1", "A|y|1", "B|y|1"});
    const QStringList page = html(R"~(band objcode=groupheader height=1000 expr="skupina"
label expr="'S'" vpos=0 width=1000 height=500
band objcode=groupheader height=1000 expr="nazev"
label expr="'N'" vpos=1000 width=1000 height=500
band objcode=detail height=1000
band objcode=groupfooter height=1000
label expr="'n'" vpos=3000 width=1000 height=500
band objcode=groupfooter height=1000
label expr="'s'" vpos=4000 width=1000 height=500
)~",
                                  {.scope = {}, .plain = true, .progress = {}});
    // Leaves out the seven lines up to <body> and the last three, hence size - 10; empty lines
    // become empty parts between bars. After the second N come s and S with neither n nor N
    // between them, since nazev is still y. The end of the data then closes both groups, the inner
    // one first.
    EXPECT_EQ(page.mid(7, page.size() - 10).join("|"), "S||N||||n||N||s||S||||n||s|");
}

// The clauses run in turn on one cursor, so the result of REST depends on where the moves before
// it left off.
TEST_F(BandedWriters, TheScopeStartsAndEndsWhereItsClauseSays) {
    priceList({"A|a1|1", "A|a2|2", "B|b1|3", "A|a3|4"});
    // One field and plain mode, so that a written row leaves little more than its name.
    const QString layout = R"~(band objcode=detail height=2000
field expr="nazev" vpos=500 width=5000 height=1000 fillchar="C"
)~";
    // Returns the names of the written rows in the order walked, without the frame of the page,
    // empty lines and blanks.
    const auto walked = [&](const QString& clause) {
        const QStringList page =
            html(layout, {.scope = report::DataScope::parse(clause), .plain = true, .progress = {}});
        return page.mid(7, page.size() - 10).join("").remove(u' ');
    };
    // Starts on the second row, a2. REST keeps a1 out, and WHILE ends at b1, so a3 is not reached
    // although its group fits.
    data().top();
    data().next();
    EXPECT_EQ(walked("REST WHILE skupina = 'A'"), "a2");
    EXPECT_EQ(data().record().value("nazev").text(), "b1") << "it stays on the row that ended the walk";
    // The cursor stands on b1, yet a1 and a2 are found, so the position does not limit this form.
    EXPECT_EQ(walked("skupina = 'A'"), "a1a2a3") << "a bare condition is a FOR over the whole table";
    // Moves to the third row, from which REST without a condition takes b1 and a3.
    data().top();
    data().next();
    data().next();
    EXPECT_EQ(walked("REST"), "b1a3");
    // a1 falls out because its price is 1, and a3 because of its name. The walk before this one
    // went to the last row, so FOR starts from the top again.
    EXPECT_EQ(walked("FOR cena > 1 .AND. nazev <> 'a3'"), "a2b1");
}

// Of 26 rows, 25 are in group A and in the scope.
TEST_F(BandedWriters, RtfReportsProgressEveryTenthRowOfTheScope) {
    std::vector<QString> rows;
    for (int row = 0; row < 26; ++row)
        rows.push_back(QString("%1|r%2|1").arg(row < 25 ? "A" : "B").arg(row));
    priceList(rows);
    std::vector<std::pair<int, int>> reported;
    // The detail holds no objects; progress counts the rows walked, not what they write.
    rtf("band objcode=detail height=1000\n",
        {.scope = report::DataScope::parse("skupina = 'A'"),
         .plain = false,
         .progress = [&](int done, int total) { reported.emplace_back(done, total); }});
    // The total is 25, the rows in the scope and not in the table. There is no closing report at
    // 25, so a caller cannot wait for done to equal total.
    EXPECT_THAT(reported, ElementsAre(std::pair(10, 25), std::pair(20, 25)));
}

// The only price is 1, so cena > 5 leaves no row.
TEST_F(BandedWriters, AnEmptyScopeWritesTheFramesAndTheSummaryWithTotalsAtNought) {
    priceList({"A|a1|1"});
    // A group header repeated under the page header gets a count of its own, which there is still 0; the page
    // header's own line is empty. Bands of a height write an empty line even with nothing in them.
    const QString layout = R"~(band objcode=pageheader height=1000
band objcode=groupheader height=1000 expr="skupina" norepeat=true
field expr="nazev" vpos=1200 width=2000 height=500 totaltype=1
band objcode=detail height=1000
band objcode=groupfooter height=1000
band objcode=summary height=1000
field expr="cena" vpos=4200 width=2000 height=500 totaltype=2
band objcode=pagefooter height=1000
)~";
    // Both totals are expected as 0 and not as empty text, although no row was ever added to them.
    const QStringList page =
        html(layout, {.scope = report::DataScope::parse("cena > 5"), .plain = true, .progress = {}});
    EXPECT_THAT(page.mid(6), ElementsAre("<body>", "", "<br>", "0<br>", "", "0", "", "", "", "", "",
                                         "</body>", "</html>", ""));
    // The layout gives the detail ahead of the page header, and the header is still written before
    // the margins.
    EXPECT_THAT(rtf("band objcode=detail height=1000\nline vpos=100 width=5000 height=10 pensize=1\n"
                    "band objcode=pageheader height=1000\n",
                    {.scope = report::DataScope::parse("cena > 5"), .plain = false, .progress = {}})
                    .mid(0, 3),
                ElementsAre("{\\rtf\\ansi\\ansicpg1250", "{\\header \\pard\\plain \\tqr\\tx1000}",
                            "\\margl300\\margr300\\margt300\\margb300"))
        << "without texts no font table and no font in the header";
}

// A layout whose band rows stand at their tops counts through the bars: a page header of 1500 reaches to
// 3582, where the detail (1500) begins, whose window ends at 7164. A label ending at 3582 is the header's
// alone, one ending at 7164 still the detail's; one ending below it, or below a lone detail's window, lies
// outside every band.
TEST_F(BandedWriters, AnObjectIsTheFirstBandWhoseWindowHoldsItsLowerEdgeAndNoneOutsideThemAll) {
    // Two rows let the number of copies tell the band: a label in the page header is written once,
    // one in the detail twice.
    priceList({"A|a1|1", "A|a2|2"});
    const QString placed = "band objcode=pageheader height=1500\nband objcode=detail vpos=3582 height=1500\n";
    // The lower edge is vpos plus height. 2582 + 1000 is 3582, where the header ends and the
    // detail begins, and the header takes it. 4782 + 2382 is 7164, the last place that still
    // belongs to the detail.
    const QString page = html(placed + "label vpos=2582 width=5000 height=1000 expr=\"'Hranice'\"\n"
                                       "label vpos=4782 width=5000 height=2382 expr=\"'Konec'\"\n")
                             .join("\n");
    EXPECT_EQ(page.count(">Hranice<"), 1) << page.toStdString();
    EXPECT_EQ(page.count(">Konec<"), 2) << page.toStdString();
    // The first label ends at 4782 + 2383 = 7165, one unit too low. The second ends at 3083, below
    // the window of a detail that stands alone.
    for (const QString& outside :
         {placed + "label vpos=4782 width=5000 height=2383 expr=\"'Pryc'\"\n",
          QString(
              "band objcode=detail height=1000\nlabel vpos=2083 width=5000 height=1000 expr=\"'Pryc'\"\n")}) {
        SCOPED_TRACE(outside.toStdString());
        // The message is checked as well as the type, so the error is caught here by hand. Without
        // an error, ADD_FAILURE keeps the case from passing.
        try {
            html(outside);
            ADD_FAILURE() << "the layout was written";
        } catch (const report::LayoutError& error) {
            EXPECT_TRUE(error.message().contains("Objekt leží mimo pásy sestavy."))
                << error.message().toStdString();
        }
    }
}

// The cursor is placed on a2 first, because a finished run would have left it at the end.
TEST_F(BandedWriters, AFileThatCannotBeMadeLeavesTheDataWhereItStood) {
    priceList({"A|a1|1", "A|a2|2"});
    data().top();
    data().next();
    // A folder now has the name that the RTF file needs, so the file cannot be created.
    makeFolder(path("rtf"));
    EXPECT_THROW(rtf("band objcode=detail height=1000\n"), report::OutputNotCreated);
    // The output has to be opened before the walk moves the cursor, or the failure would lose the
    // caller's place.
    EXPECT_EQ(data().record().value("nazev").text(), "a2");
}

} // namespace
} // namespace tavelorn
