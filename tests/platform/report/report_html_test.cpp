/*
 * Prints two table rows onto two A5 pages, writes them as one HTML file and compares its lines
 * with the expected tags, which fixes places, sizes, fonts, colours and borders.
 */
#include "report_fixture.h"

#include "platform/files/files.h"
#include "platform/report/html.h"
#include "platform/values/code_page.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

class ReportHtml : public ReportFixture {
protected:
    TemporaryFolder folder;
};

TEST_F(ReportHtml, PlacesEachObjectInPixelsWithThePagesOneBelowTheOther) {
    goods({"A:A1:1", "A:A2:2"});
    // A5 is 82677 high, 794 pixels at 96 dpi; one row a page.
    const report::Document document = render(R"~(settings expr="PAPERSIZE=11"
band objcode=detail height=80000
field expr="'Kód <' + ALLTRIM(kod) + '> & spol.'" vpos=1000 hpos=2000 width=30000 height=2000 fontface="Noto Sans" fontsize=9 fontstyle=7 penred=255 pengreen=255 penblue=255 offset=1
line vpos=5000 width=50000 height=300 pensize=1 penpat=8
box vpos=8000 hpos=1000 width=20000 height=10000 pensize=2 penpat=1 penred=16 pengreen=32 penblue=48
field expr="''" vpos=20000 width=1000 height=1000
)~");
    const QString path = folder.path() + "/sestava.html";
    report::writeHtml(document, path);

    const QStringList lines = decode(readBytes(path)).split("\r\n");
    // The head, three objects for each of two pages, the end, and an empty piece after the last
    // line break make nine; the field with an empty text writes nothing.
    ASSERT_EQ(lines.size(), 9) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0],
              "<html><head><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
              "<title>" +
                  path + "</title></head><body>");
    // The fontstyle 7 sets bold, italic and underline together, and the white pen comes out as
    // transparent.
    EXPECT_EQ(lines[1],
              "<span style=\"position:absolute;left:19px;top:10px;width:288px;text-align:right;"
              "background-color:transparent\"><font face=\"Noto Sans\"><font style=\"font-size:9pt\">"
              "<font style=\"color:transparent\"><b><i><u>Kód &lt;A1&gt; &amp; spol.</u></i></b>"
              "</font></font></font></span>");
    // The line becomes a flat box with only a top border, so its height of 300 does not show.
    EXPECT_EQ(lines[2],
              "<div class=\"base\" style=\"position:absolute;left:0px;top:49px;width:480px;height:0px;"
              "border-width:0px;border-top-width:1px;border-color:#000000;border-style:solid\"></div>");
    // The pen colours 16, 32 and 48 are 10, 20 and 30 in hexadecimal.
    EXPECT_EQ(lines[3],
              "<div class=\"base\" style=\"position:absolute;left:10px;top:77px;width:192px;height:96px;"
              "border-width:2px;border-color:#102030;border-style:dotted\"></div>");
    // The second page starts 794 pixels down, and 794 + 10 = 804.
    EXPECT_TRUE(lines[4].contains("top:804px") && lines[4].contains("Kód &lt;A2&gt;"))
        << lines[4].toStdString();
    EXPECT_EQ(lines[7], "</body></html>");
    EXPECT_EQ(lines[8], "");
}

} // namespace
} // namespace tavelorn
