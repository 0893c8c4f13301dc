/*
 * Drives the layout designer as a user does, with keys, clicks, typing and mouse, and checks the
 * texts in the window, the LayoutDesign behind it and the saved file. The fixture writes a small
 * layout to a temporary folder before each test, and the test then starts the code that opens the
 * window. Keys, property fields and mouse change one shared design with one history of steps, so
 * that a drag can be taken back with Ctrl+Z.
 */
#include "report_fixture.h"

#include "platform/files/files.h"
#include "platform/report/designer/design_sheet.h"
#include "platform/report/designer/layout_designer.h"
#include "platform/report/module.h"
#include "platform/report/preview.h"
#include "support/temporary_folder.h"
#include "support/user.h"

namespace tavelorn {
namespace {

using report::LayoutDesigner;

// The tests use its row numbers directly: 0 the settings, 1 the page header, 2 the detail, 3 the
// label and 4 the field. A row put in between would shift them.
const QString designedList = "settings lmargin=5000 tmargin=5000\n"
                             "band objcode=pageheader height=3000\n"
                             "band objcode=detail height=2000\n"
                             "label expr=\"'Ceník'\" vpos=500 width=20000 height=2000 fontsize=12\n"
                             "field expr=\"kod\" vpos=3000 width=10000 height=1800\n";

class DesignerWindow : public ReportFixture {
protected:
    DesignerWindow() {
        // Makes designLayout known to the registry, through which the first test calls it; the
        // base class clears the registry again at the end.
        registerReport(registry());
        writeBytes(path + ".FRX", designedList.toUtf8());
    }

    LayoutDesigner& designer() {
        // Looks up the active window at every call, so it is to be called while the designer is in
        // front and not, say, the preview.
        const auto window = std::dynamic_pointer_cast<LayoutDesigner>(Window::active());
        EXPECT_TRUE(window);
        return *window;
    }
    QString saved() const { return QString::fromUtf8(readBytes(path + ".FRX")); }

    TemporaryFolder folder;
    // Has no extension: the designer adds .FRX for "R" and .LBX for "L". It is built from the
    // folder, which has to be declared first.
    const QString path = folder.path() + "/CENIK";
    User user;
};

TEST_F(DesignerWindow, TheKeysMoveResizeDeleteUndoAndSave) {
    user.start([this] { registry().call("designLayout", {path, "R", "Úprava tiskového formuláře"}); });
    EXPECT_EQ(user.title(), "Úprava tiskového formuláře – CENIK.FRX");
    EXPECT_EQ(user.focus(), "stranka");
    report::LayoutDesign& design = designer().design();
    EXPECT_EQ(user.text("vyber"), "Stránka (vyberte pás nebo objekt)");
    EXPECT_EQ(user.text("lmargin"), "5000");

    user.press("PGDN", "PGDN", "PGDN", "PGDN"); // past the bands and the title to the field
    ASSERT_EQ(design.selected(), 4);
    EXPECT_EQ(user.text("expr"), "kod");
    user.press("ENTER");
    // Leaving a property with Tab is what takes its value over, so passing through unchanged ones
    // must not leave a step to undo.
    for (int step = 0; step < 16; ++step)
        user.press("TAB");
    user.press("F6");
    EXPECT_FALSE(design.canUndo()) << "going through the properties changes nothing";
    // An arrow moves by 100 and with Ctrl by 1000, so hpos becomes 100 + 100 + 1000 = 1200 and
    // vpos 3000 − 100 = 2900. Shift changes the size instead of the place.
    user.press("RIGHT", "RIGHT", "CTRL+RIGHT", "UP", "SHIFT+RIGHT");
    EXPECT_EQ(design.row(4).number("hpos"), 1200);
    EXPECT_EQ(design.row(4).number("vpos"), 2900);
    EXPECT_EQ(design.row(4).number("width"), 10'100);
    EXPECT_EQ(user.title(), "Úprava tiskového formuláře – CENIK.FRX *");
    user.press("CTRL+Z");
    EXPECT_EQ(design.row(4).number("width"), 10'000);
    user.press("CTRL+S");
    EXPECT_TRUE(saved().endsWith("field expr=\"kod\" vpos=2900 hpos=1200 width=10000 height=1800\n"));
    EXPECT_TRUE(saved().startsWith(designedList.section(u'\n', 0, 3) + "\n"))
        << "the other rows as they were";

    user.press("ENTER");
    EXPECT_EQ(user.focus(), "expr");
    // An expression that cannot be parsed is told in a message, and the focus goes back to the
    // property, so the user can mend it there.
    user.type("expr", "ALLTRIM(kod").press("TAB").sees("Výraz nelze přečíst").click("OK");
    EXPECT_EQ(user.focus(), "expr");
    user.type("expr", "ALLTRIM(kod)").press("TAB");
    EXPECT_EQ(design.row(4).text("expr"), "ALLTRIM(kod)");
    user.press("F6", "PGUP", "SHIFT+PGUP");
    EXPECT_EQ(design.selection(), (std::vector<int>{3, 2})) << "the label, and the detail band with it";
    // The step starts from the row selected last, the detail in row 2, and selects row 3 alone.
    // The label's text is shown without the quotes that its expression has.
    user.press("PGDN");
    EXPECT_EQ(user.text("text"), "Ceník");
    user.press("DEL");
    EXPECT_EQ(design.rowCount(), 4);
    // The deleted label comes back under its old number 3, in front of the field that had moved
    // up.
    user.click("zpet");
    EXPECT_EQ(design.row(3).text("expr"), "'Ceník'");

    // Answering no drops everything since Ctrl+S, so the file still has the plain expression.
    user.closeWindow().sees("Uložit změny?").click("Ne");
    EXPECT_TRUE(saved().endsWith("field expr=\"kod\" vpos=2900 hpos=1200 width=10000 height=1800\n"));
}

TEST_F(DesignerWindow, AddsObjectsAndBandsAndMakesAMissingLayout) {
    user.start([this] { report::designLayout(folder.path() + "/NOVY", "L", "Úprava"); });
    EXPECT_TRUE(fileExists(folder.path() + "/NOVY.LBX")) << "made when it is missing";
    report::LayoutDesign& design = designer().design();
    // New objects are appended, so they get the numbers rows, rows + 1 and rows + 2, whatever the
    // new layout starts with.
    const int rows = design.rowCount();

    user.click("Pole").type("expr", "'Dobrý den'").press("TAB");
    EXPECT_EQ(design.rowCount(), rows + 1);
    EXPECT_EQ(design.row(rows).text("expr"), "'Dobrý den'");
    user.click("Čára");
    EXPECT_EQ(design.row(rows + 1).kind(), report::ObjectKind::Line);
    user.click("Obrázek");
    EXPECT_EQ(user.focus(), "souborobrazku");
    user.type("souborobrazku", "'logo.png'").press("TAB");
    EXPECT_EQ(design.row(rows + 2).text("picture"), "'logo.png'");
    user.click("Proměnná").type("name", "celkem").type("hodnota", "1").pick("vypocet", "součet").press("TAB");
    const int variable = design.variables().front();
    EXPECT_EQ(design.row(variable).text("name"), "celkem");
    EXPECT_EQ(design.row(variable).number("totaltype"), 2);
    user.click("smazat");
    EXPECT_TRUE(design.variables().empty());
    // Brings the deleted variable back as a step of its own before the group is added.
    user.click("zpet");
    user.pick("novypas", "Skupina").click("Přidat pás").type("skupina", "kod").press("TAB");
    // The group brings a header and a footer, so the new layout had three bands before.
    EXPECT_EQ(design.bands().size(), 5u);
    // A second detail is refused with a message and adds no band.
    user.pick("novypas", "Detail").click("Přidat pás").sees("už sestava má");
    user.click("Uložit");
    EXPECT_THAT(QString::fromUtf8(readBytes(folder.path() + "/NOVY.LBX")).toStdString(),
                testing::HasSubstr("band objcode=groupheader expr=\"kod\" height=2000"));

    user.click("Náhled");
    EXPECT_EQ(user.title(), "Náhled tisku – NOVY.LBX bez dat") << "no table is selected to print over";
    EXPECT_THAT(user.notice().toStdString(), testing::HasSubstr("není vybrána žádná tabulka"));
    const auto preview = std::dynamic_pointer_cast<report::Preview>(Window::active());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->pageCount(), 1);
}

TEST_F(DesignerWindow, TheMouseDragsObjectsTheirSizeAndBandsOnTheGrid) {
    user.start([this] { report::designLayout(path, "R", "Úprava"); });
    report::DesignSheet& sheet = designer().sheet();
    report::LayoutDesign& design = sheet.design();
    const int reach = 100;

    sheet.press({1000, 3500}, {}, reach); // on the field
    // Drags snap to the nearest 100: hpos 0 + 2449 becomes 2400 and vpos 3000 + 520 becomes 3500.
    sheet.dragTo({3449, 4020});
    EXPECT_EQ(design.row(4).number("hpos"), 0) << "nothing moves before the button is let go";
    sheet.release();
    EXPECT_EQ(design.row(4).number("hpos"), 2400);
    EXPECT_EQ(design.row(4).number("vpos"), 3500);

    // The corner is at 2400 + 10000 = 12400 across and 3500 + 1800 = 5300 down; pulling it 2000 to
    // the right makes the width 12000.
    sheet.press({12'400, 5300}, {}, reach); // its lower right corner
    sheet.dragTo({14'400, 5300});
    sheet.release();
    EXPECT_EQ(design.row(4).number("width"), 12'000);

    sheet.press({-500, 3000}, {}, reach); // the lower edge of the page header, in the strip
    // 3000 + 960 = 3960 snaps up to 4000, and the field below goes from 3500 to 4500.
    sheet.dragTo({-500, 3960});
    sheet.release();
    EXPECT_EQ(design.bands()[0].height, 4000);
    EXPECT_EQ(design.row(4).number("vpos"), 4500) << "the detail's field goes down with its band";

    sheet.press({3000, 4600}, {}, reach);
    sheet.release();
    sheet.press({30'000, 500}, Qt::ControlModifier, reach); // nothing there but the band
    sheet.press({1000, 1000}, Qt::ControlModifier, reach);  // the title joins
    // The selection keeps the order in which the rows were picked, not the order of the layout.
    EXPECT_EQ(design.selection(), (std::vector<int>{4, 1, 3}));
    // Three drags make three steps; the presses that only selected something left none.
    user.press("CTRL+Z", "CTRL+Z", "CTRL+Z");
    EXPECT_EQ(design.text(), designedList);
}

TEST_F(DesignerWindow, APrintManagerWaitsUntilTheDesignerIsClosed) {
    bool returned = false;
    writeBytes(folder.path() + "/VADNY.FRX", "band height=100\nfield vpos=\"nahoře\"\n");
    user.start([this] { report::designLayoutAndWait(folder.path() + "/VADNY", "R", "Úprava"); });
    user.sees("řádek 2").click("OK");

    // The call returns only when the designer is closed, while start comes back as soon as the
    // window waits for the user; the flag tells the two apart. The path already ends in .FRX, and
    // the title shows that it is not added twice.
    user.start([&] {
        report::designLayoutAndWait(path + ".FRX", "R", "Úprava tiskového formuláře CENIK - Ceník");
        returned = true;
    });
    EXPECT_EQ(user.title(), "Úprava tiskového formuláře CENIK - Ceník – CENIK.FRX");
    EXPECT_FALSE(returned);
    // Nothing was changed, so the window closes without asking whether to save.
    user.press("ESC");
    EXPECT_TRUE(returned);
}

} // namespace
} // namespace tavelorn
