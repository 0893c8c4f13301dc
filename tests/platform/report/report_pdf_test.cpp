/*
 * Writes a two-page report to PDF and reads it back as text and as a list of fonts, to show that
 * accented Czech text stays searchable and that the fonts are embedded.
 */
#include "report_fixture.h"
#include "support/pdf_text.h"

#include "platform/report/pdf.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

class ReportPdf : public ReportFixture {
protected:
    TemporaryFolder folder;
};

TEST_F(ReportPdf, HasItsPagesWithSearchableTextInEmbeddedFonts) {
    std::vector<QString> rows;
    for (int row = 1; row <= 60; ++row)
        rows.push_back(QString("A:Ř%1:%2").arg(row).arg(row * 10));
    goods(rows);
    // The vpos of an object counts down through the bands stacked in order, and so picks its band:
    // the heading covers 0 to 6000, the detail 6000 to 8500 and the footing 8500 to 11500. A
    // changed band height therefore means moving the objects below it.
    const QString layout = R"~(band objcode=pageheader height=6000
band objcode=detail height=2500
band objcode=pagefooter height=3000
label vpos=1000 hpos=5000 width=60000 height=3000 expr="'Příliš žluťoučký kůň úpěl ďábelské ódy'" fontsize=14 fontstyle=1
line vpos=5000 hpos=5000 width=70000 height=100 pensize=1 penpat=8
field vpos=6000 hpos=5000 width=20000 height=2000 expr="kod"
field vpos=6000 hpos=40000 width=20000 height=2000 expr="cena" picture="'999 999.99'" offset=1
box vpos=8500 hpos=5000 width=70000 height=2500 penpat=8
field vpos=9000 hpos=5000 width=70000 height=2000 expr="'Strana ' + TRANSFORM(_PAGENO) + ' z ' + TRANSFORM(_PAGETOTAL)" offset=2
)~";
    const QString path = folder.path() + "/zkouska.pdf";
    report::writePdf(render(layout), path);

    const QStringList pages = pdfText(path).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Příliš žluťoučký kůň úpěl ďábelské ódy"));
    EXPECT_TRUE(pages[0].contains("Ř1\n"));
    // Row 60 costs 60 * 10, printed with a decimal comma although the picture is written with a
    // point.
    EXPECT_TRUE(pages[1].contains("600,00"));
    EXPECT_TRUE(pages[1].contains("Strana 2 z 2"));
    const QStringList fonts = pdfFonts(path);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
        EXPECT_TRUE(font.endsWith(" yes")) << font.toStdString();
}

} // namespace
} // namespace tavelorn
