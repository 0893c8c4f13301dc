/*
 * Puts five goods through three outputs (a TIFF file, data XML and the file printer) and reads
 * each file back to check it. The fixture fills the goods before a test body runs and gives each
 * test a temporary folder for its files. The TIFF and printer tests render one row to a page, so
 * page counts and page texts tell which rows came out, while the XML test writes rows by a
 * condition and needs no layout.
 */
#include "report_fixture.h"
#include "support/pdf_text.h"

#include "platform/files/files.h"
#include "platform/report/printer.h"
#include "platform/report/tiff.h"
#include "platform/report/xml.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

/// One code a page, so that a page of the output can be told from another.
const QString onePerPage = R"~(band objcode=detail height=100000
field vpos=0 hpos=5000 width=20000 height=2000 expr="kod"
)~";

class ReportOutputs : public ReportFixture {
protected:
    // Each string holds group, code and price, so B:K5:5 is K5 of group B at 5.
    ReportOutputs() { goods({"A:K1:1", "A:K2:2", "B:K3:3", "B:K4:4", "B:K5:5"}); }

    TemporaryFolder folder;
};

TEST_F(ReportOutputs, TiffHasThePagesOfTheRangeAndTakesMoreAfterThem) {
    const report::Document five = render(onePerPage);
    ASSERT_EQ(five.pages.size(), 5u);
    const QString path = folder.path() + "/stranky.tif";

    report::writeTiff(five, path, {.first = 2, .last = 3});
    EXPECT_EQ(report::tiffPageCount(path), 2);
    // The range may reach past the end: 4 to 99 yields pages 4 and 5, which join the two already
    // there to make 4.
    report::writeTiff(five, path, {.first = 4, .last = 99, .append = true});
    EXPECT_EQ(report::tiffPageCount(path), 4);
    report::writeTiff(five, path);
    EXPECT_EQ(report::tiffPageCount(path), 5) << "without adding, the file starts again";
    EXPECT_EQ(report::tiffPageCount(folder.path() + "/zadny.tif"), 0);
}

TEST_F(ReportOutputs, XmlHoldsTheRowsThatMeetTheConditionAndNoLayout) {
    const QString path = folder.path() + "/data.xml";
    // Group B has the prices 3, 4 and 5, and the strict comparison leaves out K5, hence two rows.
    report::writeDataXml(path, {.condition = Formula("skupina = 'B' AND cena < 5")});

    const QString xml = readText(path);
    EXPECT_TRUE(xml.contains("<data alias=\"ZBOZI\">")) << xml.toStdString();
    EXPECT_EQ(xml.count("<row>"), 2);
    EXPECT_TRUE(xml.contains("<kod>K3</kod>"));
    EXPECT_TRUE(xml.contains("<cena>4.00</cena>")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("K1"));
    EXPECT_FALSE(xml.contains("expr"));
    EXPECT_TRUE(workAreas::get("zbozi").atEnd());
}

TEST_F(ReportOutputs, TheFilePrinterIsAlwaysListedAndPrintsEverySheet) {
    const report::PrinterList printers = report::installedPrinters();
    ASSERT_FALSE(printers.names.isEmpty());
    EXPECT_EQ(printers.names.back(), report::filePrinter);
    EXPECT_TRUE(printers.names.contains(printers.defaultName));

    const QString path = folder.path() + "/tisk.pdf";
    EXPECT_TRUE(report::printPages(render(onePerPage), {.printer = report::filePrinter, .file = path}));
    // Pages are parted by form feeds; skipping empty parts keeps a closing one from counting as a
    // sixth page.
    const QStringList pages = pdfText(path).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 5);
    EXPECT_TRUE(pages[4].contains("K5"));
}

} // namespace
} // namespace tavelorn
