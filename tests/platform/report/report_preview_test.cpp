/*
 * Opens a preview window on a rendered document and checks that page and zoom stay within their
 * limits.
 */
#include "report_fixture.h"

#include "platform/report/preview.h"

namespace tavelorn {
namespace {

class ReportPreview : public ReportFixture {};

TEST_F(ReportPreview, PagesAndZoomsWithinTheDocument) {
    std::vector<QString> rows;
    for (int row = 1; row <= 100; ++row)
        rows.push_back(QString("A:K%1:1").arg(row));
    goods(rows);
    report::Document document = render("band objcode=detail height=30000\n"
                                       "field vpos=0 width=9000 height=2000 expr=\"kod\"\n");
    // Three bands of 30000 fit on a page, so 100 rows take 33 full pages and one more for the last
    // row. The count is checked here because the document is moved into the window next.
    ASSERT_EQ(document.pages.size(), 34u);

    const auto preview = Window::create<report::Preview>(std::move(document), QString("Zkouška"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->caption(), "Náhled tisku – Zkouška");
    EXPECT_EQ(preview->page(), 1);
    preview->goToPage(0);
    EXPECT_EQ(preview->page(), 1);
    preview->goToPage(34);
    preview->goToPage(35);
    EXPECT_EQ(preview->page(), 34);
    EXPECT_EQ(preview->pageCount(), 34);

    EXPECT_EQ(preview->zoom(), 100);
    preview->zoomIn();
    EXPECT_EQ(preview->zoom(), 125);
    // Eight steps down from 125 are more than needed to reach 50, where zooming out stops.
    for (int step = 0; step < 8; ++step)
        preview->zoomOut();
    EXPECT_EQ(preview->zoom(), 50);
    EXPECT_EQ(preview->page(), 34) << "zooming keeps the page";
    preview->close();
}

} // namespace
} // namespace tavelorn
