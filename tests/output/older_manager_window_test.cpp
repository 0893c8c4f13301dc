#include "codelists/launchers/printing.h"
#include "codelists/module.h"
#include "core/context/session.h"
#include "core/open_tables.h"
#include "documents/module.h"
#include "handles/syrepo.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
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

/// A report of the firm's own over three codes with a label and a text-template variant, printed with the
/// older manager from a caller that has another table selected.
class OlderManagerWindow : public testing::Test {
protected:
    OlderManagerWindow() {
        firm.set("OLDTISK", true, {.module = "SY"});
        Cursor codes = makeScratchTable({FieldDefinition::parse("KOD", "C 6")});
        for (const QString code : {"K1", "K2", "K3"})
            codes.insert(codes.newRecord().setValue("kod", code));
        workAreas::add("kody", std::move(codes));
        workAreas::add("zkjina", makeScratchTable({FieldDefinition::parse("KOD", "C 6")}));

        const QString folder = asFolder(session().gpathw);
        writeBytes(folder + "ZKSTAR01.FRX", "band objcode=detail height=2500\n"
                                            "field vpos=0 width=9000 height=2000 expr=\"kod\"\n");
        writeBytes(folder + "ZKSTAR02.LBX", "band objcode=detail height=5000\n"
                                            "field vpos=0 hpos=0 width=30000 height=2000 expr=\"kod\"\n");
        writeBytes(folder + "ZKSTAR03.TXT", "Vážený zákazníku,\r\n");
        add("ZKSTAR01", "R");
        add("ZKSTAR02", "L");
        add("ZKSTAR03", "T");
    }

    ~OlderManagerWindow() override {
        workAreas::close("kody");
        workAreas::close("zkjina");
    }

    static void add(const QString& modif, const QString& typ) {
        openTable(syrepo::table)
            .insert({{syrepo::report, "ZKSTAR01"},
                     {syrepo::modif, modif},
                     {syrepo::popis, "Kódy " + modif},
                     {syrepo::typ, typ}});
    }

    User& print(const QString& code = "ZKSTAR01") {
        return user.start([code] {
            workAreas::select("zkjina");
            showOlderPrintManager(code, "kody", "", "");
        });
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerReport, registerOutput}};
    User user;
};

TEST_F(OlderManagerWindow, ItsControlsTakeTheirRangesAndTheDialogPrintDisablesThePrintersOwn) {
    print();
    EXPECT_EQ(user.title(), "Správce tisku");
    user.sees("Aktuální tiskárna")
        .sees("Počet kopií")
        .sees("Formát výstupu")
        .sees("Tiskni vše")
        .sees("Stránky od")
        .sees("Výběr tiskárny v rámci tisku");
    EXPECT_EQ(user.text("typout"), "Tiskárna");
    EXPECT_FALSE(user.isVisible("labelod"));
    EXPECT_EQ(user.text("odstr"), "1");
    EXPECT_EQ(user.text("dostr"), "9999");

    user.type("kopie", "0").press("TAB");
    EXPECT_EQ(user.notice(), "Zadejte číslo od 1 do 999999.");
    user.type("kopie", "999999").press("TAB");
    EXPECT_EQ(user.text("kopie"), "999999");

    user.click("Stránky od");
    EXPECT_TRUE(user.isEnabled("odstr"));
    EXPECT_TRUE(user.isEnabled("dostr"));
    user.click("Tiskni vše");
    EXPECT_FALSE(user.isEnabled("odstr"));
    EXPECT_FALSE(user.isEnabled("dostr"));

    user.check("dlgtisk");
    for (const QString control : {"aktprint", "kopie", "strany", "odstr", "dostr"})
        EXPECT_FALSE(user.isEnabled(control)) << control.toStdString();
    EXPECT_FALSE(user.isVisible("Nastavit"));
    user.check("dlgtisk", false);
    for (const QString control : {"aktprint", "kopie", "strany"})
        EXPECT_TRUE(user.isEnabled(control)) << control.toStdString();

    // Esc is "Skončit": the window goes and the caller's table is selected again.
    user.press("ESCAPE");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));
    EXPECT_EQ(workAreas::selected(), "ZKJINA");
}

// A label variant picked in the list asks from which label, 1 to 999; a text template disables the printer's
// controls; a report variant picked after it enables them again and chooses the first output kind.
TEST_F(OlderManagerWindow, APickedVariantSetsTheControlsOfItsKind) {
    print();
    user.pickRow("aktrepo", 1);
    ASSERT_TRUE(user.isVisible("labelod"));
    EXPECT_EQ(user.text("labelod"), "1");
    user.sees("tisknout od štítku");
    user.type("labelod", "0").press("TAB");
    EXPECT_EQ(user.notice(), "Zadejte číslo od 1 do 999.");
    user.type("labelod", "2").press("TAB");

    user.pickRow("aktrepo", 2);
    EXPECT_FALSE(user.isVisible("labelod"));
    for (const QString control : {"aktprint", "kopie", "strany", "odstr", "dostr"})
        EXPECT_FALSE(user.isEnabled(control)) << control.toStdString();
    EXPECT_FALSE(user.isVisible("Nastavit"));

    user.pickRow("aktrepo", 0);
    EXPECT_FALSE(user.isVisible("labelod"));
    EXPECT_EQ(user.text("typout"), "Tiskárna");
    for (const QString control : {"aktprint", "kopie", "strany"})
        EXPECT_TRUE(user.isEnabled(control)) << control.toStdString();
    user.click("Skončit");
}

// Entering the first page its highest value is the last page, and entering the last page its lowest is the
// first: a value beyond is refused as any number out of its range is, and the other page stays.
TEST_F(OlderManagerWindow, ThePageSpinnersRefuseAFirstPageAboveTheLast) {
    print().click("Stránky od");
    user.type("dostr", "5").press("TAB").type("odstr", "7").press("TAB");
    EXPECT_EQ(user.notice(), "Zadejte číslo od 1 do 5.");
    EXPECT_EQ(user.focus(), "odstr");
    user.type("odstr", "3").press("TAB");
    EXPECT_EQ(user.text("dostr"), "5");
    user.type("dostr", "2").press("TAB");
    EXPECT_EQ(user.notice(), "Zadejte číslo od 3 do 9999.");
    EXPECT_EQ(user.focus(), "dostr");
    user.type("dostr", "4").press("TAB");
    EXPECT_EQ(user.text("odstr"), "3");
    user.click("Skončit");
}

// A preview leaves the print window open and the caller's table selected.
TEST_F(OlderManagerWindow, APreviewLeavesTheWindowOpenAndTheCallersTableSelected) {
    print().click("Ukázka");
    EXPECT_TRUE(user.title().endsWith("Ukázka před tiskem")) << user.title().toStdString();
    user.press("ESCAPE");
    EXPECT_EQ(user.title(), "Správce tisku");
    EXPECT_EQ(workAreas::selected(), "ZKJINA");
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
