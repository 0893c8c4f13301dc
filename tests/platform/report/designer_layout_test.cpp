/*
 * Works on a LayoutDesign without any window: a layout text goes in, rows are selected, moved,
 * resized, added or removed, and the design's numbers and resulting text are compared with what is
 * expected. One test goes further and prints the saved file to PDF, then asks the pdftotext
 * program where a word landed, so that a move is measured on the finished page. A small price list
 * serves as the usual start; its comment, double spaces and blank last line show whether untouched
 * lines survive word for word.
 */
#include "report_fixture.h"

#include "platform/files/files.h"
#include "platform/report/designer/layout_design.h"
#include "platform/report/pdf.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"

#include <QProcess>
#include <QRegularExpression>

namespace tavelorn {
namespace {

using report::BandKind;
using report::LayoutDesign;
using report::ObjectKind;

/// Where a reader finds a word on the first page of a PDF file: its left and top edge in points.
std::optional<QPointF> wordPlace(const QString& pdf, const QString& word) {
    QProcess reader;
    // With -bbox the program lists each word with its corners in points from the top left of the
    // page, and the final dash sends the list to standard output.
    reader.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    // A program that cannot be started, runs over thirty seconds or exits with an error gives no
    // place, the same answer as for a word that is not there.
    if (!reader.waitForFinished(30'000) || reader.exitCode() != 0)
        return std::nullopt;
    static const QRegularExpression words(R"~(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)~");
    for (const auto& match : words.globalMatch(QString::fromUtf8(reader.readAllStandardOutput()))) {
        // The whole word has to match, so "10" does not find "100"; of equal words the first in
        // the output counts.
        if (match.captured(3) == word)
            return QPointF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return std::nullopt;
}

// Gives the first row whose expression is exactly this one, or -1. Comment and blank lines of the
// layout do not count as rows.
int rowWith(const LayoutDesign& design, const QString& expr) {
    for (int row = 0; row < design.rowCount(); ++row) {
        if (design.row(row).text("expr") == expr)
            return row;
    }
    return -1;
}

class DesignerLayout : public ReportFixture {
protected:
    // Has to stay declared above the two paths, which are built from it, as members are
    // initialised in the order of their declaration.
    TemporaryFolder folder;
    const QString layoutPath = folder.path() + "/CENIK.FRX";
    const QString pdfPath = folder.path() + "/cenik.pdf";

    /// Prints the layout file to PDF, as the next print does, and tells where the word stands.
    QPointF printedPlace(const QString& word) {
        report::writePdf(report::renderFile(layoutPath), pdfPath);
        const std::optional<QPointF> place = wordPlace(pdfPath, word);
        EXPECT_TRUE(place) << word.toStdString();
        // A missing word fails the test but lets it run on with (0, 0).
        return place.value_or(QPointF());
    }
};

// Lengths are in ten-thousandths of an inch, and vpos counts from the top of the whole layout, not
// of the band. The page header covers 0 to 3000 and the detail 3000 to 5000, so both fields stand
// at the very top of the detail.
const QString priceList = "settings lmargin=5000 tmargin=5000\n"
                          "# the list of goods\n"
                          "band objcode=pageheader height=3000\n"
                          "band objcode=detail height=2000\n"
                          "label expr=\"'Ceník'\" vpos=500 width=20000 height=2000 fontsize=12\n"
                          "field  expr=\"kod\"   vpos=3000 width=10000 height=1800\n"
                          "field expr=\"cena\" vpos=3000 hpos=30000 width=10000 height=1800 offset=1\n"
                          "\n";

TEST_F(DesignerLayout, AFieldMovedShowsAtItsNewPlaceInTheNextPrintAndUndoPutsItBack) {
    goods({"A:HRUSKA:10", "A:JABLKO:12"});
    writeBytes(layoutPath, priceList.toUtf8());
    const QPointF before = printedPlace("HRUSKA");

    LayoutDesign design = LayoutDesign::read(layoutPath);
    const int code = rowWith(design, "kod");
    design.select(code);
    design.moveBy({20'000, 3000}); // down into... nothing: the detail band ends at 5000
    EXPECT_EQ(design.row(code).number("hpos"), 20'000);
    EXPECT_EQ(design.row(code).number("vpos"), 4999) << "the top stays in the last band";
    // 4999 − 1999 = 3000, the height it started from, so that the print differs from the first one
    // only sideways.
    design.moveBy({0, -1999});
    ASSERT_TRUE(design.isModified());
    design.save(layoutPath);

    const QPointF moved = printedPlace("HRUSKA");
    EXPECT_NEAR(moved.x() - before.x(), 2.0 * 72, 0.5) << "two inches to the right";
    EXPECT_NEAR(moved.y() - before.y(), 0, 0.5) << "on the same line again";
    const QPointF price = printedPlace("10");
    EXPECT_GT(price.x(), moved.x()) << "the other fields stay";

    // Each moveBy is one step, so two undos lead back to the text as read. The file still holds
    // the moved field, which is why the design counts as modified.
    design.undo();
    design.undo();
    EXPECT_TRUE(design.isModified()) << "no longer as saved";
    design.save(layoutPath);
    EXPECT_EQ(QString::fromUtf8(readBytes(layoutPath)), priceList) << "every line as it was read";
    EXPECT_NEAR(printedPlace("HRUSKA").x(), before.x(), 0.5);
    // The undone steps outlive the save in between; one redo brings back the first move.
    design.redo();
    EXPECT_EQ(design.row(code).number("hpos"), 20'000);
}

TEST_F(DesignerLayout, SavesOnlyTheChangedRowOfTheInvoiceAnew) {
    const QString path = sourceFolder() + "/data/layouts/FVDOKL01.FRX";
    const QString original = QString::fromUtf8(readBytes(path));
    LayoutDesign design = LayoutDesign::read(path);
    EXPECT_EQ(design.text(), original);

    const int number = rowWith(design, "vsymbol");
    ASSERT_GE(number, 0);
    design.select(number);
    design.resizeBy({-2000, 300});
    // A fontstyle of 0 is not written at all, so the expected line below has none.
    design.set(number, "fontstyle", 0);
    const QStringList was = original.split(u'\n'), now = design.text().split(u'\n');
    // The loop reads both lists by the same index, so their lengths must agree before it starts.
    ASSERT_EQ(was.size(), now.size());
    QStringList changed;
    for (qsizetype line = 0; line < was.size(); ++line) {
        if (was[line] != now[line])
            changed << now[line];
    }
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.front(),
              "field expr=\"vsymbol\" vpos=30600 hpos=17000 width=15000 height=2100 fontface=\"Noto "
              "Sans\" fontsize=9 penred=33 pengreen=37 penblue=41 supexpr=\"!EMPTY(vsymbol)\"");
    EXPECT_EQ(report::parseLayout(design.text()).rows.size(), design.layout().rows.size());
}

TEST_F(DesignerLayout, BandsMoveWhatLiesBelowThemAndGroupsComeInPairs) {
    goods({"A:HRUSKA:10", "A:JABLKO:12", "B:SLIVA:8"});
    LayoutDesign design(priceList, "CENIK.FRX");
    const int code = rowWith(design, "kod");
    const int title = rowWith(design, "'Ceník'");

    design.select(design.bands()[0].row);
    // The header grows from 3000 to 4000, and the field below it goes from 3000 to 4000 with it,
    // while the title inside the header keeps its place.
    design.resizeBy({0, 1000});
    EXPECT_EQ(design.row(code).number("vpos"), 4000) << "the detail's fields go down with it";
    EXPECT_EQ(design.row(title).number("vpos"), 500);
    // 4000 − 5000 would be below zero. The title ends at 500 + 2000 = 2500, and there the
    // shrinking stops.
    design.resizeBy({0, -5000});
    EXPECT_EQ(design.bands()[0].height, 2500) << "no lower than keeps the title in it";

    // One call adds the header and its footer around the detail; the number returned is the
    // header's row. Both carry group number 1, the bands outside a group 0.
    const int header = design.addBand(BandKind::GroupHeader);
    EXPECT_EQ(design.addBand(BandKind::Detail), -1) << "one detail to a layout";
    std::vector<std::pair<BandKind, int>> bands;
    for (const report::BandArea& band : design.bands())
        bands.emplace_back(band.kind, band.group);
    EXPECT_EQ(bands, (std::vector<std::pair<BandKind, int>>{{BandKind::PageHeader, 0},
                                                            {BandKind::GroupHeader, 1},
                                                            {BandKind::Detail, 0},
                                                            {BandKind::GroupFooter, 1}}));
    // The page header's 2500 and the new group header's 2000 make 4500. The row is looked up again
    // because the number in code was taken before the bands came in.
    EXPECT_EQ(design.row(rowWith(design, "kod")).number("vpos"), 4500)
        << "rows are counted anew after a band";
    design.set(header, "expr", "skupina");
    // The point decides the band: an object placed at the top of the fourth band belongs to the
    // group footer.
    const int sum = design.addObject(ObjectKind::Field, {30'000, design.bands()[3].top});
    design.set(sum, "expr", "cena");
    // With these two settings the footer prints 10 + 12 = 22 for group A and starts anew for B,
    // which gives 8.
    design.set(sum, "totaltype", 2);
    design.set(sum, "resettotal", 6);
    const int heading = design.addObject(ObjectKind::Field, {0, design.bands()[1].top});
    design.set(heading, "expr", "'Skupina ' + skupina");
    // The design's rows are written out as text and parsed again by render, so the print also
    // proves that the new rows can be written and read.
    EXPECT_THAT(texts(render(layoutText(design.layout()))),
                testing::ElementsAre("Ceník|Skupina A|HRUSKA|10|JABLKO|12|22|Skupina B|SLIVA|8|8"));

    design.select(design.bands()[3].row); // the footer takes its header along
    design.removeSelected();
    EXPECT_EQ(design.bands().size(), 2u);
    for (int row = 0; row < design.rowCount(); ++row)
        EXPECT_EQ(design.row(row).number("totaltype"), 0) << "the sum went with its footer";
    EXPECT_EQ(design.row(rowWith(design, "kod")).number("vpos"), 2500);
    EXPECT_EQ(rowWith(design, "'Skupina ' + skupina"), -1);

    // Bands, objects, properties and sizes all go back step by step, down to the comment and the
    // spacing of the first text.
    while (design.canUndo())
        design.undo();
    EXPECT_EQ(design.text(), priceList);
    EXPECT_FALSE(design.isModified());
}

TEST_F(DesignerLayout, FindsTheTopmostObjectAndKeepsObjectsOnThePage) {
    LayoutDesign design(priceList);
    const int price = rowWith(design, "cena");
    // The price covers 30000 to 40000 across and 3000 to 4800 down, while the code ends at 10000;
    // a point at 25000 therefore lies in the gap between them.
    EXPECT_EQ(design.objectAt({31'000, 3500}), price);
    EXPECT_EQ(design.objectAt({25'000, 3500}), -1);
    EXPECT_EQ(design.bandAt(3500), 1);
    design.select(price);
    // The second argument adds the row to the selection instead of replacing it.
    design.select(rowWith(design, "kod"), true);
    design.moveBy({-50'000, 0});
    EXPECT_EQ(design.row(rowWith(design, "kod")).number("hpos"), 0);
    EXPECT_EQ(design.row(price).number("hpos"), 30'000) << "together, as far as the first can go";
    design.removeSelected();
    EXPECT_EQ(design.rowCount(), 4);
    EXPECT_TRUE(design.text().endsWith("fontsize=12\n\n")) << "the blank line at the end stays";

    QString windowsLines = priceList;
    windowsLines.replace("\n", "\r\n");
    LayoutDesign fromWindows(windowsLines);
    fromWindows.select(rowWith(fromWindows, "kod"));
    // The changed row is written anew with single spaces and hpos after vpos, but keeps its CR LF;
    // the other lines, double spaces included, stay as they were.
    fromWindows.moveBy({100, 0});
    EXPECT_EQ(fromWindows.text(),
              QString(windowsLines)
                  .replace("  expr=\"kod\"   vpos=3000 width", " expr=\"kod\" vpos=3000 hpos=100 width"))
        << "a changed line ends as the others do";
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

TEST(DesignerPrinterSettings, SetsALineInPlaceOrAddsItAndTheSheetFollows) {
    // A name is found whatever its case and the spaces around the equals sign, and its line is
    // rewritten in place. A new line is joined on with a line feed, and empty settings get no
    // separator in front.
    const std::vector<std::tuple<QString, QString, int, QString>> cases{
        {"PAPERSIZE=9\r\nORIENTATION=1", "ORIENTATION", 2, "PAPERSIZE=9\r\nORIENTATION=2"},
        {"PAPERSIZE=9", "ORIENTATION", 2, "PAPERSIZE=9\nORIENTATION=2"},
        {"", "PAPERSIZE", 11, "PAPERSIZE=11"},
        {"papersize = 9\n", "PAPERSIZE", 8, "PAPERSIZE=8\n"},
    };
    for (const auto& [settings, name, value, expected] : cases) {
        EXPECT_EQ(report::withPrinterSetting(settings, name, value), expected) << settings.toStdString();
        EXPECT_EQ(report::printerSetting(expected, name), value);
    }

    LayoutDesign design(priceList);
    const int portrait = design.width();
    design.set(design.settingsRow(), "expr", report::withPrinterSetting("", "ORIENTATION", 2));
    // Only the difference is compared, so the test does not depend on what else may count into the
    // width: 116929 − 82677 = 34252.
    EXPECT_EQ(design.width() - portrait, 116'929 - 82'677) << "an A4 sheet on its side";
    EXPECT_TRUE(design.text().startsWith("settings expr=\"ORIENTATION=2\" lmargin=5000 tmargin=5000\n"));
}

} // namespace
} // namespace tavelorn
