/*
 * Runs small layouts over a handful of goods and checks what lands on which page and where. Most
 * tests compare the texts of each page, joined by bars in the order they were placed; those about
 * geometry read the page items themselves. The layouts are written as text, and an object belongs
 * to the band whose stretch of the stacked heights holds its vpos. A run moves through the work
 * area zbozi, so the goods have to be filled before rendering.
 */
#include "report_fixture.h"

#include "platform/formula/variables.h"
#include "platform/report/module.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

// A4 is 116929 high: with a heading and a footing of 10000 each, nine bands of 10000 fit under the heading.
const QString groupedLayout = R"~(settings expr="PAPERSIZE=9"
band objcode=pageheader height=10000
band objcode=groupheader height=10000 expr="skupina" norepeat=true
band objcode=detail height=10000 onentry="radek()"
band objcode=groupfooter height=10000
band objcode=pagefooter height=10000
band objcode=summary height=10000
variable name="pocet" totaltype=1
field vpos=0 width=30000 height=2000 expr="'Strana ' + TRANSFORM(_PAGENO) + ' z ' + TRANSFORM(_PAGETOTAL)"
field vpos=10000 width=30000 height=2000 expr="'Skupina ' + skupina"
field vpos=20000 width=10000 height=2000 expr="vypis(kod)"
field vpos=20000 hpos=20000 width=10000 height=2000 expr="cena" picture="'99 999.99'" offset=1
field vpos=30000 width=10000 height=2000 expr="'po ' + kod"
field vpos=30000 hpos=20000 width=10000 height=2000 expr="cena" totaltype=2 resettotal=6 picture="'99 999.99'"
field vpos=40000 width=10000 height=2000 expr="'pata ' + TRANSFORM(_PAGENO)"
label vpos=50000 width=10000 height=2000 expr="'Položek'"
field vpos=50000 hpos=20000 width=10000 height=2000 expr="pocet"
)~";

class ReportRun : public ReportFixture {
protected:
    // The grouped layout calls both routines, vypis from a field of the detail band and radek on
    // entry to that band, so they must be registered before it is rendered. They capture the
    // fixture to count their calls.
    ReportRun() {
        registry().routine("vypis", [this](const QString& kod) {
            ++printed;
            return kod;
        });
        registry().routine("radek", [this] {
            ++entered;
            return true;
        });
    }

    // The calls of vypis and radek, which tell how often the run worked out a formula.
    int printed = 0, entered = 0;
};

TEST_F(ReportRun, GroupsSumTheirRowsAndTheirFootersShowTheirLastRow) {
    goods({"A:A1:10", "A:A2:20.5", "B:B1:5"});
    // The price in the group footing is a sum that starts afresh with each group: 10 + 20.5 gives
    // 30,50 for A, then 5,00 for B. The variable pocet runs through all groups and reaches 3. A
    // footing is due only once the next row shows another group, yet it must still print the code
    // of the row before, hence "po A2" and not "po B1".
    EXPECT_THAT(
        texts(render(groupedLayout)),
        ElementsAre("Strana 1 z 1|Skupina A|A1|10,00|A2|20,50|po A2|30,50|Skupina B|B1|5,00|po B1|5,00|"
                    "Položek|3|pata 1"));
    EXPECT_TRUE(workAreas::get("zbozi").atEnd());
}

TEST_F(ReportRun, RunsOverPagesWithHeadingsRepeatedAndEachFormulaOnce) {
    std::vector<QString> rows;
    for (int row = 1; row <= 20; ++row)
        rows.push_back(QString("A:K%1:1").arg(row, 2, 10, QChar(u'0')));
    goods(rows);
    const std::vector<QString> pages = texts(render(groupedLayout));

    ASSERT_EQ(pages.size(), 3u);
    // Nine bands fit between heading and footing, and the group heading takes one, so page 1 holds
    // K01 to K08 and page 2 starts at K09. The group heading comes again on page 2, although its
    // setting is spelled norepeat=true.
    EXPECT_TRUE(pages[0].startsWith("Strana 1 z 3|Skupina A|K01|1,00|K02|")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].startsWith("Strana 2 z 3|Skupina A|K09|")) << pages[1].toStdString();
    EXPECT_TRUE(pages[2].endsWith("|K20|1,00|po K20|20,00|Položek|20|pata 3")) << pages[2].toStdString();
    // The headings print the total number of pages, which is known only at the end of the run. It
    // must not be found by running the rows twice: formulas may have side effects, and a second
    // pass would make both counts 40.
    EXPECT_EQ(printed, 20);
    EXPECT_EQ(entered, 20);
}

/// A printed field ends the page with STRANKUJ; one in the band that heads every page ends none.
TEST_F(ReportRun, AFieldThatEjectsThePageEndsItAfterItsBand) {
    // STRANKUJ comes with the report module, so it has to be registered before a layout can call
    // it.
    registerReport(registry());
    goods({"A:A1:1", "A:A2:2", "A:A3:3"});
    const QString layout =
        "band objcode=pageheader height=2000\n"
        "band objcode=detail height=2000\n"
        "field vpos=0 width=9000 height=2000 expr=\"'Strana ' + TRANSFORM(_PAGENO) + STRANKUJ()\"\n"
        "field vpos=2000 width=9000 height=2000 expr=\"kod + IIF(kod = 'A2', STRANKUJ(), '')\"\n";
    // The call in A2 takes effect after its band, so A2 still stands on page 1 and A3 opens page
    // 2. It adds no text of its own to the field.
    EXPECT_THAT(texts(render(layout)), ElementsAre("Strana 1|A1|A2", "Strana 2|A3"));
}

/// Letters to several partners: each group that asks for it begins a page, the first on the first page.
TEST_F(ReportRun, AGroupThatBreaksThePageBeginsEachOfItsValuesOnANewPage) {
    goods({"A:A1:1", "A:A2:2", "B:B1:3", "C:C1:4"});
    const QString layout = "band objcode=pageheader height=2000\n"
                           "band objcode=groupheader height=2000 expr=\"skupina\" pagebreak=true\n"
                           "band objcode=detail height=2000\n"
                           "band objcode=groupfooter height=2000\n"
                           "field vpos=0 width=9000 height=2000 expr=\"'Strana ' + TRANSFORM(_PAGENO)\"\n"
                           "field vpos=2000 width=9000 height=2000 expr=\"'Skupina ' + skupina\"\n"
                           "field vpos=4000 width=9000 height=2000 expr=\"kod\"\n"
                           "field vpos=6000 width=9000 height=2000 expr=\"'konec ' + skupina\"\n";
    // The footing of a group is printed before the break, so "konec A" stays on the page of A. No
    // empty page comes before the first group.
    EXPECT_THAT(texts(render(layout)),
                ElementsAre("Strana 1|Skupina A|A1|A2|konec A", "Strana 2|Skupina B|B1|konec B",
                            "Strana 3|Skupina C|C1|konec C"));
}

TEST_F(ReportRun, TheLayoutsOfAJobNumberTheirPagesOnFromEachOther) {
    goods({"A:A1:10"});
    const QString layout =
        "band objcode=detail height=2000\n"
        "field vpos=0 width=9000 height=2000 expr=\"TRANSFORM(_PAGENO) + '/' + TRANSFORM(_PAGETOTAL)\"\n";
    report::Document job;
    // Rendering into a given document adds pages to those it has. The second run starts the goods
    // again from the first row, though a run leaves the work area at its end.
    report::render(report::parseLayout(layout), job);
    report::render(report::parseLayout(layout), job);
    // The total counts the pages up to the end of the layout being run: the first page keeps 1/1
    // and is not changed to 1/2 by the second layout.
    EXPECT_THAT(texts(job), ElementsAre("1/1", "2/2"));
}

TEST_F(ReportRun, RepeatsARowForEachRelatedRowAndLeavesOutWhatTheConditionRefuses) {
    goods({"A:A1:10", "A:A2:20", "B:B1:30"});
    const auto field = &FieldDefinition::parse;
    Cursor prices = makeScratchTable({field("KOD", "C 6"), field("CENIK", "C 4")}, {{"KOD", "KOD"}});
    for (const char* row : {"A1:VO", "A1:MO", "B1:VO"})
        prices.insert(Changes{{Field<QString>("kod"), QString(row).section(u':', 0, 0)},
                              {Field<QString>("cenik"), QString(row).section(u':', 1)}});
    workAreas::add("ceny", std::move(prices)).orderBy("kod");
    // One-to-many makes the parent row print once for each of its child rows; ceny is ordered by
    // kod, the key that the relation looks up.
    workAreas::relate("zbozi", {.child = "ceny", .key = "kod", .oneToMany = true});

    const QString layout = R"~(band objcode=detail height=2000
field vpos=0 width=10000 height=2000 expr="ALLTRIM(kod) + '/' + ceny.cenik"
)~";
    // A1 has two prices and prints twice, in the order they were inserted. A2 has none and still
    // prints once, with an empty cenik. B1 costs 30, over the limit of 25 handed in with the
    // condition, so its price row does not bring it in.
    EXPECT_THAT(texts(render(layout, {.condition = Formula("cena < limit").with("limit", 25)})),
                ElementsAre("A1/VO|A1/MO|A2/"));
}

TEST_F(ReportRun, AStretchingFieldPushesFloatingObjectsAndItsBandDown) {
    goods({"A:A1:10", "A:A2:20"});
    const QString layout = R"~(band objcode=detail height=4000
field vpos=0 width=8000 height=2000 stretch=true expr="IIF(kod = 'A1', REPLICATE('slovo ', 40), 'krátce')"
field vpos=2000 width=8000 height=2000 float=true expr="'pod'"
field vpos=2000 hpos=9000 width=8000 height=2000 expr="'stojí'"
)~";
    const report::Document document = render(layout);
    std::vector<QRect> boxes;
    for (const report::PageItem& item : document.pages.at(0).items)
        boxes.push_back(std::get<report::TextItem>(item).box);
    // Three objects for each of two rows, in the order of the layout: 0 to 2 belong to A1 and 3 to
    // 5 to A2.
    ASSERT_EQ(boxes.size(), 6u);
    // How far the first field outgrew its 2000. If it came out 6000 high, the growth would be
    // 4000, the floating field would start at 6000 and the second row at 8000.
    const int growth = boxes[0].height() - 2000;
    EXPECT_GT(growth, 3000) << "forty words do not fit on a line";
    EXPECT_EQ(boxes[1].top(), 2000 + growth);
    // Without float an object keeps its place, even beside a field that has grown.
    EXPECT_EQ(boxes[2].top(), 2000);
    EXPECT_EQ(boxes[3].top(), 4000 + growth) << "the second row starts below the grown band";
    EXPECT_EQ(boxes[3].height(), 2000);
}

TEST_F(ReportRun, DrawsLinesBoxesAndPicturesWhereTheLayoutPutsThem) {
    goods({"A:A1:1"});
    const QString layout = R"~(settings lmargin=1000 tmargin=2000
band objcode=detail height=10000
line vpos=0 width=50000 height=100 pensize=2 penpat=8
line vpos=1000 hpos=3000 width=100 height=4000 penpat=1
box vpos=1000 hpos=6000 width=9000 height=3000 penpat=0 fillred=240 fillgreen=240 fillblue=240
picture vpos=5000 width=4000 height=4000 picture="'logo_' + ALLTRIM(kod) + '.png'"
)~";
    const report::Document document = render(layout);
    const std::vector<report::PageItem>& items = document.pages.at(0).items;
    ASSERT_EQ(items.size(), 4u);
    const auto& across = std::get<report::LineItem>(items[0]);
    // A line runs through the middle of its thin side, with the margins added: 2000 + 100 / 2
    // gives 2050 down, and 1000 + 50000 gives the end at 51000.
    EXPECT_EQ(across.from, QPoint(1000, 2050));
    EXPECT_EQ(across.to, QPoint(51000, 2050));
    EXPECT_EQ(across.pen.size, 2);
    const auto& down = std::get<report::LineItem>(items[1]);
    // Higher than wide, so it runs downwards: 1000 + 3000 + 50 across, from 2000 + 1000 to 4000
    // below that.
    EXPECT_EQ(down.from, QPoint(4050, 3000));
    EXPECT_EQ(down.to, QPoint(4050, 7000));
    EXPECT_EQ(std::get<report::BoxItem>(items[2]).box, QRect(7000, 3000, 9000, 3000));
    EXPECT_EQ(std::get<report::BoxItem>(items[2]).fill, (report::Rgb{240, 240, 240}));
    EXPECT_EQ(std::get<report::PictureItem>(items[3]).file, "logo_A1.png");
}

TEST_F(ReportRun, LabelsGoAcrossTheColumnsOfTheSheet) {
    goods({"A:A1:1", "A:A2:2", "A:A3:3"});
    const QString layout = R"~(settings columns=2 colwidth=40000 colspace=2000 lmargin=1000 tmargin=1000
band objcode=detail height=15000
field vpos=0 width=30000 height=2000 expr="kod"
)~";
    const report::Document document = render(layout);
    std::vector<QPoint> corners;
    for (const report::PageItem& item : document.pages.at(0).items)
        corners.push_back(std::get<report::TextItem>(item).box.topLeft());
    // Rows fill the columns from left to right before going down. The second column starts at 1000
    // + 40000 + 2000 = 43000, and the third row is back at the left, one band of 15000 lower.
    EXPECT_THAT(corners, ElementsAre(QPoint(1000, 1000), QPoint(43000, 1000), QPoint(1000, 16000)));
}

TEST_F(ReportRun, ABrokenLayoutNamesItselfAndTheFormula) {
    goods({"A:A1:1"});
    // Gives the message of the layout error, or an empty string when rendering succeeds, which
    // then fails the checks on its content. An exception of another type is not caught here and
    // fails the test.
    const auto failure = [](const QString& layout) {
        try {
            render(layout);
        } catch (const report::LayoutError& error) {
            return error.message();
        }
        return QString();
    };
    const QString unknownField = failure("band objcode=detail height=2000\n"
                                         "field vpos=0 width=1000 height=1000 expr=\"nazevx\"\n");
    EXPECT_TRUE(unknownField.contains("ZKOUSKA.FRX")) << unknownField.toStdString();
    EXPECT_TRUE(unknownField.contains("nazevx")) << unknownField.toStdString();
    EXPECT_TRUE(
        failure("band objcode=detail height=2000\nfield vpos=0 expr=\"kod + (\"\n").contains("kod + ("));
    // The only band ends at 2000, so an object at 5000 belongs to none.
    EXPECT_TRUE(
        failure("band objcode=detail height=2000\nfield vpos=5000 expr=\"kod\"\n").contains("mimo pásy"));
    // In turn: a number where a picture's file name is due, a sum over text, and a number as the
    // format of a field.
    for (const QString& wrongType :
         QStringList{"picture vpos=0 width=1000 height=1000 picture=\"15\"",
                     "field vpos=0 width=1000 height=1000 expr=\"kod\" totaltype=2",
                     "field vpos=0 width=1000 height=1000 expr=\"kod\" picture=\"15\""})
        EXPECT_TRUE(
            failure("band objcode=detail height=2000\n" + wrongType + "\n").contains("Nesouhlasí typ"))
            << wrongType.toStdString();

    try {
        report::renderFile("OKNA\\NENI.FRX");
        // Reached only if a missing file raised no error.
        ADD_FAILURE();
    } catch (const report::LayoutError& error) {
        EXPECT_EQ(error.layout, "OKNA\\NENI.FRX");
    }
}

} // namespace
} // namespace tavelorn
