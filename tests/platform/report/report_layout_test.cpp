/*
 * Takes a layout through its three forms, text, parsed rows and a table that formulas can edit,
 * and checks that nothing is lost on the way round. One sample of six rows goes through the
 * parser, a cursor, a file and the registry's calls, and after an edit only the edited part of the
 * text may differ. The shipped layouts have to match the writer's output exactly.
 */
#include "report_fixture.h"

#include "platform/report/module.h"
#include "platform/tables/cursor.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"

#include <QDir>

namespace tavelorn {
namespace {

using report::Layout;
using report::LayoutRow;
using report::ObjectKind;

// In this raw literal the backslashes belong to the layout text; the parser turns them into line
// breaks and quotes. The properties stand in the writer's own order and spacing, without which the
// comparisons of whole texts would fail.
const QString sample = R"~(settings expr="PAPERSIZE=9\r\nORIENTATION=1" lmargin=5000
band objcode=pageheader height=12000 onentry="priprav()"
band objcode=detail height=2500
field expr="\"Kč\" + nazev" vpos=12500 hpos=500 width=9000 height=1900 fontface="Noto Sans" fontsize=9 stretch=true
line platform="MAC" vpos=14000 width=70000 pensize=1 penpat=8
variable name="celkem" expr="cena" totaltype=2 resettotal=6
)~";

class ReportLayout : public ReportFixture {};

TEST_F(ReportLayout, ItsTextKeepsEveryRowInOrderAndOnlyWhatDiffersFromTheDefaults) {
    const Layout layout = report::parseLayout(sample, "VZOR.FRX");
    ASSERT_EQ(layout.rows.size(), 6u);
    EXPECT_EQ(layout.rows[0].text("expr"), "PAPERSIZE=9\r\nORIENTATION=1");
    EXPECT_EQ(layout.rows[2].number("objcode"), int(report::BandKind::Detail));
    EXPECT_EQ(layout.rows[3].text("expr"), "\"Kč\" + nazev");
    // A property that the row does not give reads as its default, here -1, and is not written out
    // again.
    EXPECT_EQ(layout.rows[3].number("penred"), -1);
    EXPECT_TRUE(layout.rows[3].logical("stretch"));
    // A row for another platform is not printed, yet it is kept and written back.
    EXPECT_FALSE(layout.rows[4].isPrinted());
    EXPECT_EQ(layout.rows[5].kind(), ObjectKind::Variable);
    EXPECT_EQ(report::layoutText(layout), sample);
}

TEST_F(ReportLayout, LoadsAsATableOfRowsAndComesBackTheSame) {
    Cursor rows = report::layoutCursor(report::parseLayout(sample));
    EXPECT_EQ(rows.rowCount(), 6);
    ASSERT_TRUE(rows.locateFor("objtype = 8"));
    // The column is 64 characters wide, so the 9 of the font name are followed by 55 spaces.
    EXPECT_EQ(rows.evaluate("fontface + TRANSFORM(vpos)").text(), "Noto Sans" + QString(55, u' ') + "12500");
    // Changes the row that locateFor stopped at.
    rows.update(Changes{{Field<int>("fontsize"), 10}});
    QString changed = sample;
    changed.replace("fontsize=9", "fontsize=10");
    EXPECT_EQ(report::layoutText(report::layoutFromCursor(rows)), changed);
}

TEST_F(ReportLayout, AFaultyLineIsToldWithTheFileAndItsNumber) {
    // In turn: a quoted number, an unknown property, an unknown object, a text without its closing
    // quote and an unknown band.
    for (const char* faulty : {"field vpos=\"10\"", "field vypos=10", "kruh vpos=10",
                               "field expr=\"bez konce", "band objcode=patka"}) {
        try {
            report::parseLayout(QString("band objcode=detail height=100\n\n") + faulty, "VADNA.FRX");
            ADD_FAILURE() << faulty;
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().startsWith("Sestava VADNA.FRX, řádek 3: "))
                << error.message().toStdString();
        }
    }
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

TEST_F(ReportLayout, ShippedLayoutsAreWrittenAsTheWriterWritesThem) {
    const QDir folder(sourceFolder() + "/data/layouts");
    const QStringList files = folder.entryList({"*.FRX", "*.LBX"}, QDir::Files);
    // Without this check a wrong or empty folder would pass, since the loop would have nothing to
    // compare.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        QFile source(folder.filePath(file));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        EXPECT_EQ(text, report::layoutText(report::parseLayout(text, file))) << file.toStdString();
    }
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

TEST_F(ReportLayout, FormulasOpenALayoutAsATableAndSaveItBack) {
    registerReport(registry());
    const TemporaryFolder folder;
    const QString path = folder.path() + "/VZOR.FRX";
    report::writeLayout(report::parseLayout(sample), path);

    const QString alias = registry().call("openLayout", {path}).text();
    // The reference leads into the work area and must not be used once the alias is closed below.
    Cursor& rows = workAreas::get(alias);
    ASSERT_TRUE(rows.locateFor("objtype = 1"));
    // An lmargin of 0 is the default, so the property disappears from the saved line instead of
    // being written as 0.
    rows.update(Changes{{Field<QString>("expr"), "ORIENTATION=2"}, {Field<int>("lmargin"), 0}});
    registry().call("saveLayout", {alias, path});
    workAreas::close(alias);

    QString changed = sample;
    changed.replace(R"(expr="PAPERSIZE=9\r\nORIENTATION=1" lmargin=5000)", R"(expr="ORIENTATION=2")");
    EXPECT_EQ(report::layoutText(report::readLayout(path)), changed);
}

} // namespace
} // namespace tavelorn
