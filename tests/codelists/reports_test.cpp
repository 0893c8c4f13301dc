/*
 * Drives the administrator's editors of reports and of report set items through the user's clicks,
 * then checks the boxes, the files in the folder of layouts or the stored row. The layout tests
 * press "Úprava" on a definition that was never saved, so the layout's file depends only on the
 * typed code and the chosen type.
 */
#include "code_lists_test.h"
#include "handles/sysest.h"
#include "handles/syspol.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "support/scripted_prompter.h"

namespace tavelorn {
namespace {

struct Reports : CodeListsTest {
    User& addReport() { return user.choose("Správa", "Definice", "Reporty").click("Nový"); }
};

TEST_F(Reports, AModificationHasAKeyOfItsOwnThatStays) {
    EXPECT_EQ(addReport().text("typ"), "Sestava");
    user.type("report", "fvdokl09").type("modif", "fvdokl09").click("Uložit");
    // The first key was typed in small letters and this one in capitals, yet they must collide.
    user.click("Nový")
        .type("report", "FVDOKL09")
        .type("modif", "FVDOKL09")
        .click("Uložit")
        .sees("již existuje");
    // "report" keeps FVDOKL09 and only "modif" changes, so the key is the pair of both codes.
    user.click("OK").type("modif", "FVANGL01").pick("typ", "Štítky").click("Uložit").click("Opravit");
    EXPECT_EQ(user.text("typ"), "Štítky");
    EXPECT_FALSE(user.isEnabled("report"));
    EXPECT_FALSE(user.isEnabled("modif"));
}

TEST_F(Reports, ATextLayoutIsEditedInTheFolderOfLayoutsAndNowhereElse) {
    addReport().pick("typ", "Textová šablona").click("Úprava").sees("kód modifikace").click("OK");
    // A code that climbs out of the folder is refused as a file name before anything is opened.
    user.type("modif", "..\\DOPIS").click("Úprava").sees("názvu souboru").click("OK").type("modif", "DOPIS");
    ScriptedPrompter script;
    // The answer is scripted before the click that asks for it.
    script.expectInput("Úprava tiskového formuláře", "Vážený pane");
    user.click("Úprava");
    EXPECT_EQ(readText(asFolder(session().gpathw) + "DOPIS.TXT"), "Vážený pane");
}

// A layout not made yet is made by the designer, which saves it under the modification's code.
TEST_F(Reports, ALabelLayoutOpensInTheDesignerUnderItsCodeInTheFolderOfLayouts) {
    const struct {
        const char *type, *file;
    } kinds[] = {{"Štítky", "STITEK1.LBX"}, {"Sestava", "STITEK1.FRX"}};
    makeFolder(session().gpathw);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.type);
        // Both kinds share the code STITEK1, so only the extension, LBX or FRX, keeps their files
        // apart.
        addReport().type("report", "stitky").type("modif", "stitek1").pick("typ", kind.type).click("Úprava");
        EXPECT_EQ(user.title(), QString("Úprava tiskového formuláře – ") + kind.file);
        user.press("CTRL+S").closeWindow();
        EXPECT_TRUE(fileExists(asFolder(session().gpathw) + kind.file));
        // The definition itself is left unsaved, and the question about that is answered only if
        // it appears.
        user.click("Skončit");
        if (user.isAsked("nejsou uloženy"))
            user.click("OK");
    }
}

TEST_F(Reports, ANewCriterionTestsATextForEquality) {
    openTable(sysest::table).insert({{sysest::sestkod, "PRODEJ"}});
    user.choose("Správa", "Definice", "Položky sestav")
        .click("Nový")
        .pick("sestkod", "PRODEJ")
        .type("sestpol", "prkod");
    user.click("Uložit");
    Cursor criteria = openTable(syspol::table);
    ASSERT_TRUE(criteria.locate([](const Record& row) { return row[syspol::sestkod] == u"PRODEJ"; }));
    // Neither box was touched before saving, so these are the values a new item starts with.
    EXPECT_EQ(criteria[syspol::typvyber], "C");
    EXPECT_EQ(criteria[syspol::typzprac], "=");

    user.click("Opravit").pick("typvyber", "Datum").click("Uložit").click("Opravit");
    EXPECT_EQ(user.text("typvyber"), "Datum");
}

} // namespace
} // namespace tavelorn
