#include "core/context/session.h"
#include "core/open_tables.h"
#include "documents/module.h"
#include "handles/syrepo.h"
#include "output/manager/print_manager.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/report/layout.h"
#include "platform/report/module.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/structure.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A report of the firm's own over three codes, printed through the print manager, with formulas before and
/// after its outputs that note what they see.
class PrintRun : public testing::Test {
protected:
    PrintRun() {
        Cursor codes = makeScratchTable({FieldDefinition::parse("KOD", "C 6")});
        for (const QString code : {"K1", "K2", "K3"})
            codes.insert(codes.newRecord().setValue("kod", code));
        workAreas::add("kody", std::move(codes));
        registry().routine("zaznamenej", [this](const QString& what) { ran << what; });
    }

    ~PrintRun() override { workAreas::close("kody"); }

    static void report(const QByteArray& layout, const QString& before = "zaznamenej('před')",
                       const QString& after = "zaznamenej('po')") {
        writeBytes(asFolder(session().gpathw) + "ZKRUN01.FRX", layout);
        Record row = openTable(syrepo::table).newRecord();
        row.set({{syrepo::report, "ZKRUN01"},
                 {syrepo::modif, "ZKRUN01"},
                 {syrepo::popis, "Běh tisku"},
                 {syrepo::typ, "R"},
                 {syrepo::predtiskem, before},
                 {syrepo::potisku, after}});
        openTable(syrepo::table).insert(row);
    }

    static QByteArray codesLayout() {
        return "band objcode=detail height=2500\n"
               "field vpos=0 width=9000 height=2000 expr=\"kod\"\n";
    }

    User& print(const QString& condition = "") {
        return user.start([condition] {
            if (const auto manager = Window::create<tisk8>("ZKRUN01", "kody", condition, "", false))
                manager->show();
        });
    }

    static std::shared_ptr<tisk8> manager() { return Window::named<tisk8>("tisk8"); }

    static QStringList texts(const report::Document& document) {
        QStringList seen;
        for (const report::Page& page : document.pages)
            for (const report::PageItem& item : page.items)
                if (const auto* text = std::get_if<report::TextItem>(&item))
                    seen << text->text.trimmed();
        return seen;
    }

    QString file(const QString& name) const { return firm.path() + "/" + name; }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerReport, registerOutput}};
    QStringList ran;
    User user;
};

// The before-print formula sees the run in the private variables; a condition that it sets counts from the
// next run on, while the running one keeps the condition it had taken.
TEST_F(PrintRun, TheBeforePrintFormulaSeesTheRunAndItsConditionCountsFromTheNextRun) {
    report(codesLayout(), "priprav()");
    QStringList seen;
    registry().routine("priprav", [&seen] {
        const auto text = [](const char* name) {
            const std::optional<Value> value = variables::find(name);
            return value ? value->text().trimmed() : QString("(není)");
        };
        const std::optional<Value> first = variables::find("_tisk_prvni");
        const std::optional<Value> copies = variables::find("_tisk_kopie");
        seen << QStringList{text("_tisk_report_sb"),
                            text("_tisk_baserepo"),
                            text("_tisk_aktsoubor").toUpper(),
                            text("_tisk_typvystupu"),
                            copies ? copies->number().toString() : "(není)",
                            first ? (first->logical() ? "první" : "další") : "(není)",
                            "[" + text("_tisk_basefor") + "]"}
                    .join(u' ');
        if (first && first->logical())
            variables::assign("_tisk_basefor", Value("FOR kod <> 'K2'"));
    });

    print();
    ASSERT_TRUE(manager());
    EXPECT_EQ(texts(manager()->pages()), QStringList({"K1", "K2", "K3"}));
    user.click("soubor").pick("sbtyp", "HTML").click("Tisk").picksFile(file("kody.html"));
    EXPECT_EQ(seen, QStringList({"ZKRUN01 ZKRUN01 KODY R 1 první []",
                                 "ZKRUN01 ZKRUN01 KODY R 1 další [FOR kod <> 'K2']"}));
    const QString html = QString::fromUtf8(readBytes(file("kody.html")));
    EXPECT_TRUE(html.contains("K1"));
    EXPECT_FALSE(html.contains("K2"));
    EXPECT_TRUE(html.contains("K3"));
}

// An output that fails, here on its condition, is told with the condition, and the after-print formula still
// runs; the window stays for another try.
TEST_F(PrintRun, AFailedOutputNamesItsConditionAndTheAfterPrintFormulaStillRuns) {
    report(codesLayout());
    print("neznama_funkce() = 1")
        .sees("Vznikla chyba při generování sestavy")
        .sees("neznama_funkce() = 1")
        .click("OK");
    EXPECT_EQ(ran, QStringList({"před", "po"}));
    EXPECT_EQ(user.title(), "Správce tisku");
    user.click("Skončit");
}

// A cancelled file names nothing and writes nothing, and the manager stays; the formulas ran around the run
// whose output was given up.
TEST_F(PrintRun, ACancelledFileWritesNothingAndTheManagerStays) {
    report(codesLayout());
    print().click("soubor").pick("sbtyp", "HTML");
    ran.clear();
    user.click("Tisk").cancelsFile();
    EXPECT_EQ(user.title(), "Správce tisku");
    EXPECT_EQ(ran, QStringList({"před", "po"}));
    user.pick("sbtyp", "+TIF");
    ran.clear();
    user.click("Tisk").cancelsFile();
    EXPECT_EQ(user.title(), "Správce tisku");
    EXPECT_EQ(ran, QStringList()) << "the preview's pages are added without preparing them again";
    user.click("Skončit");
}

// A field is widened by 800 layout units in the printed copy: a number keeps its right edge, a text its left
// one; a date is left as it is. Hand working: each is 10,000 units (one inch) wide at two inches from the
// margin, so the number's box starts 0.08 inch further left and both are 1.08 inch wide; measured against
// the date's own width of one inch.
TEST_F(PrintRun, NumberAndTextFieldsAreWidenedByTheirKind) {
    report("band objcode=detail height=8000\n"
           "field vpos=0 hpos=20000 width=10000 height=2000 fillchar=\"N\" expr=\"123\"\n"
           "field vpos=2500 hpos=20000 width=10000 height=2000 fillchar=\"C\" expr=\"kod\"\n"
           "field vpos=5000 hpos=20000 width=10000 height=2000 fillchar=\"D\" expr=\"DATE()\"\n");
    print("kod = 'K1'");
    ASSERT_TRUE(manager());
    std::vector<QRect> boxes;
    for (const report::PageItem& item : manager()->pages().pages.at(0).items)
        if (const auto* text = std::get_if<report::TextItem>(&item))
            boxes.push_back(text->box);
    ASSERT_EQ(boxes.size(), 3u);
    std::sort(boxes.begin(), boxes.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    const QRect number = boxes[0], text = boxes[1], date = boxes[2];
    const double widening = date.width() * 0.08;
    EXPECT_NEAR(number.left(), date.left() - widening, 1.5);
    EXPECT_NEAR(number.right(), date.right(), 1.5);
    EXPECT_NEAR(text.left(), date.left(), 1.5);
    EXPECT_NEAR(text.width(), date.width() + widening, 1.5);
    user.click("Skončit");
}

// The RTF file meets a band's objects by their bottom edge, not in the order of the layout's rows. Hand
// working: VYSOKE stands first in the layout, from the band's top to half an inch (bottom 5,000 units);
// NIZKE, below its top, ends at 2,000 units. So NIZKE is met first and, its bottom being far from VYSOKE's,
// ends its own line before VYSOKE's line.
TEST_F(PrintRun, AnRtfFileMeetsTheObjectsByTheirBottomEdge) {
    report("band objcode=detail height=6000\n"
           "field vpos=0 hpos=0 width=9000 height=5000 expr=\"'VYSOKE'\"\n"
           "field vpos=1000 hpos=20000 width=9000 height=1000 expr=\"'NIZKE'\"\n");
    print("kod = 'K1'").click("soubor").pick("sbtyp", "RTF").click("Tisk").picksFile(file("poradi.rtf"));
    const QString rtf = QString::fromLatin1(readBytes(file("poradi.rtf")));
    ASSERT_TRUE(rtf.contains("VYSOKE"));
    ASSERT_TRUE(rtf.contains("NIZKE"));
    EXPECT_LT(rtf.indexOf("NIZKE"), rtf.indexOf("VYSOKE")) << rtf.toStdString();
}

// A layout saved where a printer driver put its own settings into the settings row loses them in the stored
// file at its first print, so that no other workstation's driver is handed them; the printer record beside
// them and a report variable's initial value stay as they were.
TEST_F(PrintRun, ThePrintedLayoutKeepsNoSettingsOfAPrinterDriver) {
    report("settings expr=\"PAPERSIZE=9\\r\\nORIENTATION=1\" tag=\"ovladač tiskárny\" tag2=\"DEVMODE 01\"\n"
           "variable name=\"pocet\" expr=\"1\" tag=\"10\"\n" +
           codesLayout());
    print().click("soubor").pick("sbtyp", "HTML").click("Tisk").picksFile(file("kody.html"));
    ASSERT_TRUE(fileExists(file("kody.html")));
    const report::Layout stored = report::readLayout(asFolder(session().gpathw) + "ZKRUN01.FRX");
    ASSERT_EQ(stored.rows.size(), 4u);
    const report::LayoutRow& settings = stored.rows[0];
    EXPECT_EQ(settings.kind(), report::ObjectKind::Settings);
    EXPECT_EQ(settings.text("expr"), "PAPERSIZE=9\r\nORIENTATION=1");
    EXPECT_EQ(settings.text("tag"), "");
    EXPECT_EQ(settings.text("tag2"), "");
    EXPECT_EQ(stored.rows[1].text("name"), "pocet");
    EXPECT_EQ(stored.rows[1].text("tag"), "10");
    EXPECT_EQ(stored.rows[3].text("expr"), "kod");
}

} // namespace
} // namespace tavelorn
