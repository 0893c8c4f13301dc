#include "support/pdf_text.h"

#include "core/context/session.h"
#include "core/open_tables.h"
#include "documents/module.h"
#include "handles/syrepo.h"
#include "output/manager/print_manager.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/variables.h"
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

/// A report of the firm's own over a list of three codes, with a label variant and a chained one, and the
/// user before its print manager.
class PrintManagerWindow : public testing::Test {
protected:
    PrintManagerWindow() {
        Cursor codes = makeScratchTable({FieldDefinition::parse("KOD", "C 6")});
        for (const QString code : {"K1", "K2", "K3"})
            codes.insert(codes.newRecord().setValue("kod", code));
        workAreas::add("kody", std::move(codes));
        workAreas::add("zkjina", makeScratchTable({FieldDefinition::parse("KOD", "C 6")}));

        const QString folder = asFolder(session().gpathw);
        const QByteArray report = "band objcode=detail height=2500\n"
                                  "field vpos=0 width=9000 height=2000 expr=\"kod\"\n";
        writeBytes(folder + "ZKKODY01.FRX", report);
        writeBytes(folder + "ZKKODY02.LBX", "band objcode=detail height=5000\n"
                                            "field vpos=0 hpos=0 width=30000 height=2000 expr=\"kod\"\n");
        writeBytes(folder + "ZKKODY03.FRX", report);
        writeBytes(folder + "ZKKODY04.FRX", report);
        add("ZKKODY01", "R");
        add("ZKKODY02", "L");
        add("ZKKODY03", "R", {{syrepo::nextrepo, "ZKKODY01"}});
        add("ZKKODY04", "R", {{syrepo::pristup, ".F."}});
    }

    ~PrintManagerWindow() override {
        workAreas::close("kody");
        workAreas::close("zkjina");
    }

    static void add(const QString& modif, const QString& typ, const Changes& more = {}) {
        Record row = openTable(syrepo::table).newRecord();
        row.set({{syrepo::report, "ZKKODY01"},
                 {syrepo::modif, modif},
                 {syrepo::popis, "Kódy " + modif},
                 {syrepo::typ, typ}});
        row.set(more);
        openTable(syrepo::table).insert(row);
    }

    /// Opens the manager as a tool window does, with another work area than the printed one selected.
    User& print(const QString& code = "ZKKODY01") {
        return user.start([code] {
            workAreas::select("zkjina");
            if (const auto manager = Window::create<tisk8>(code, "kody", "", "", false))
                manager->show();
        });
    }

    static std::shared_ptr<tisk8> manager() { return Window::named<tisk8>("tisk8"); }

    QString file(const QString& name) const { return firm.path() + "/" + name; }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerReport, registerOutput}};
    User user;
};

TEST_F(PrintManagerWindow, ItsControlsStandAsItsTableSaysAndFollowTheOutputChosen) {
    print();
    EXPECT_EQ(user.title(), "Správce tisku");
    user.sees("Výběr formuláře proveďte dvojím kliknutím na příslušném řádku")
        .sees("Výstup")
        .sees("typ souboru")
        .sees("Automatický tisk na výchozí tiskárnu");
    EXPECT_EQ(user.text("vystup"), "tiskárna");
    EXPECT_TRUE(user.isEnabled("vychozi"));
    EXPECT_FALSE(user.isEnabled("sbtyp"));
    EXPECT_EQ(user.text("sbtyp"), "PDF");
    for (const QString hidden : {"strany", "odstr", "dostr", "labelod"})
        EXPECT_FALSE(user.isVisible(hidden)) << hidden.toStdString();

    user.click("soubor").sees("Rozsah tisku");
    EXPECT_FALSE(user.isEnabled("vychozi"));
    EXPECT_TRUE(user.isEnabled("sbtyp"));
    EXPECT_EQ(user.text("strany"), "Vše");
    EXPECT_EQ(user.text("odstr"), "1");
    EXPECT_EQ(user.text("dostr"), "999");
    // The last page alone changed chooses the range too.
    user.type("dostr", "5").press("TAB");
    EXPECT_EQ(user.text("strany"), "od");
    user.type("odstr", "0").press("TAB");
    EXPECT_EQ(user.notice(), "Zadejte číslo od 1 do 999.");
    user.type("odstr", "1").press("TAB");

    // A signature belongs to a PDF alone.
    for (const QString kind : {"TIF", "+TIF", "HTML", "XML", "RTF"}) {
        user.pick("sbtyp", kind);
        EXPECT_FALSE(user.isVisible("podpis")) << kind.toStdString();
        EXPECT_FALSE(user.isVisible("videt")) << kind.toStdString();
    }

    user.click("tiskárna");
    EXPECT_TRUE(user.isEnabled("vychozi"));
    EXPECT_FALSE(user.isEnabled("sbtyp"));

    // Esc is "Skončit": nothing printed, the manager gone, and the caller's work area selected again.
    user.press("ESCAPE");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));
    EXPECT_FALSE(manager());
    EXPECT_EQ(workAreas::selected(), "ZKJINA");
}

TEST_F(PrintManagerWindow, AOnePagePreviewLeavesBothPageButtonsDisabled) {
    print().sees("Strana 1 z 1");
    EXPECT_FALSE(user.isEnabled("Předchozí strana"));
    EXPECT_FALSE(user.isEnabled("Další strana"));
    user.click("Skončit");
}

// The zoomed preview's page buttons as well, though its window is of this system's own design.
TEST_F(PrintManagerWindow, AOnePageZoomedPreviewLeavesItsPageButtonsDisabled) {
    print().sees("Strana 1 z 1");
    user.click("lupa");
    ASSERT_TRUE(user.title().startsWith("Náhled tisku"));
    user.sees("Strana 1 z 1");
    for (const QString button : {"První", "Předchozí", "Další", "Poslední"})
        EXPECT_FALSE(user.isEnabled(button)) << button.toStdString();
    user.press("ALT+Z");
    user.click("Skončit");
}

// Enter on a row chooses it as a double click does; a label variant asks from which label, 1 to 999, and a
// report variant after it does not.
TEST_F(PrintManagerWindow, EnterOnAVariantChoosesItAndOnlyALabelVariantAsksForItsFirstLabel) {
    print();
    ASSERT_TRUE(manager());
    EXPECT_EQ(manager()->job(), QStringList({"ZKKODY01"}));
    user.pickRow("format", 1).press("ENTER");
    EXPECT_EQ(manager()->job(), QStringList({"ZKKODY02"}));
    ASSERT_TRUE(user.isVisible("labelod"));
    EXPECT_EQ(user.text("labelod"), "1");
    user.sees("tisknout od štítku");
    user.type("labelod", "0").press("TAB");
    EXPECT_EQ(user.notice(), "Zadejte číslo od 1 do 999.");
    user.type("labelod", "999").press("TAB");

    user.pickRow("format", 2).press("ENTER");
    EXPECT_EQ(manager()->job(), QStringList({"ZKKODY03", "ZKKODY01"}));
    EXPECT_FALSE(user.isVisible("labelod"));
    user.click("Skončit");
}

// A refused creation leaves the caller's work area selected too.
TEST_F(PrintManagerWindow, ACodeNotInTheCatalogueMakesNoManagerAndLeavesTheCallersWorkArea) {
    print("ZKNENI01").sees("ZKNENI01 není v katalogu").click("OK");
    EXPECT_FALSE(manager());
    EXPECT_EQ(workAreas::selected(), "ZKJINA");
}

// Asked straight for a PDF of a variant that its access formula refuses, the manager makes none; of an
// allowed one it makes it without showing itself.
TEST_F(PrintManagerWindow, AStraightPdfOfARefusedVariantIsNotMade) {
    const QString refused = file("odmitnuta.pdf");
    const QString allowed = file("povolena.pdf");
    for (const auto& [code, pdf] :
         {std::pair{QString("ZKKODY04"), refused}, {QString("ZKKODY01"), allowed}}) {
        const Scope lent{{"_PDF_JMENO_SOUBORU", pdf}};
        user.start([code] { Window::create<tisk8>(code, "kody", "", "", true); });
        EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));
    }
    EXPECT_FALSE(fileExists(refused));
    ASSERT_TRUE(fileExists(allowed));
    EXPECT_TRUE(pdfText(allowed).contains("K3"));
}

} // namespace
} // namespace tavelorn
