/*
 * Renders a layout to RTF and compares the file line by line, so a change in the order or spelling
 * of control words shows up here. The fixture's helper does the rendering, writing and reading
 * back.
 */
#include "report_fixture.h"

#include "platform/files/files.h"
#include "platform/report/rtf.h"
#include "platform/values/code_page.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

class ReportRtf : public ReportFixture {
protected:
    QStringList written(const QString& layout) {
        report::writeRtf(render(layout), folder.path() + "/sestava.rtf");
        // The file is in a Windows code page, as its ansicpg1250 says, so its bytes are decoded
        // before they are split.
        return decode(readBytes(folder.path() + "/sestava.rtf")).split("\r\n");
    }

    TemporaryFolder folder;
};

TEST_F(ReportRtf, LevelTextsShareAParagraphInTheOrderOfTheirTabStops) {
    goods({"A:A1:1"});
    const QStringList lines = written(R"~(band objcode=detail height=20000
field expr="'vpravo {x}'" vpos=1000 hpos=30000 width=10000 height=2000 fontface="Noto Sans" fontsize=9 fontstyle=7 offset=1
field expr="'vlevo'" vpos=1100 hpos=1000 width=10000 height=2000 fontface="Noto Sans" fontsize=10
line vpos=4000 width=40000 height=100 pensize=1 penpat=8
field expr="'níže'" vpos=8000 width=10000 height=2000 fontface="Noto Serif" fontsize=10
)~");
    ASSERT_EQ(lines.size(), 8) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0],
              "{\\rtf\\ansicpg1250\\lang1029 {\\fonttbl{\\f1 Noto Sans;}{\\f2 Noto Serif;}}\\f1\\fs20");
    EXPECT_EQ(lines[1], "") << "black alone needs no colour table";
    EXPECT_EQ(lines[2], "\\marglsxn850\\margrsxn850\\margtsxn850\\margbsxn850");
    EXPECT_EQ(lines[3],
              "{\\*\\do\\dobxcolumn\\dobypara\\dodhgt0\\dpline\\dpptx5266\\dppty0\\dpx0\\dpy0\\dpxsize5266"
              "\\dpysize0\\dplinesolid\\dplinew1}");
    // Two fields at nearly the same height form one paragraph, ordered by hpos and not by their
    // place in the layout. The left tab stands at the field's left edge, 1000 becoming 132; the
    // right tab of the field with offset=1 stands at its right edge, 30000 + 10000 becoming 5267.
    // Font sizes are in half points, so 9 gives fs18.
    EXPECT_EQ(lines[4], "\\tql\\tx132\\tqr\\tx5267\\tab{\\f1\\fs20\\cf0\\cb0\\lang1029 vlevo}"
                        "\\tab{\\f1\\fs18\\cf0\\cb0\\b\\i\\ul\\lang1029 vpravo \\{x\\}}\\par\\pard");
    EXPECT_EQ(lines[5], "{\\f2\\fs20\\cf0\\cb0\\lang1029 níže}\\par\\pard");
    EXPECT_EQ(lines[6], "\\par}");
}

} // namespace
} // namespace tavelorn
