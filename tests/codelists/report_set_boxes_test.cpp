// The editor of report sets as the administrator fills it in: its pages, and what the code and table boxes
// take.

#include "code_lists_test.h"
#include "handles/sysest.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

using ReportSetBoxes = CodeListsTest;

TEST_F(ReportSetBoxes, ItsCodesAndTablesTakeTheirWidthsInCapitals) {
    user.choose("Správa", "Definice", "Definice sestav").click("Nový");
    EXPECT_EQ(user.title(), "Definice sestavy");
    // Each row gives a box, its width, the text typed, the text expected back and the page the box
    // is on. Every typed text fills its box exactly: "moje_sesta" has 10 characters for a width of
    // 10. The codes come back in capitals, while the fifty small letters of "popis" must stay
    // small.
    expectBoxesTakeTheirWidths(
        user, {
                  {"sestkod", 10, "moje_sesta", "MOJE_SESTA", "Základní nastavení"},
                  {"popis", 50, QString(50, u'n'), QString(50, u'n'), "Základní nastavení"},
                  {"zaklsoub", 12, "sypohb_docsx", "SYPOHB_DOCSX", "Základní nastavení"},
                  {"rela1soub", 12, "obprtn_partn", "OBPRTN_PARTN", "Doplňkové soubory"},
                  {"rela1tag", 20, "partner_a_jeho_kod_x", "PARTNER_A_JEHO_KOD_X", "Doplňkové soubory"},
                  {"rela2tag", 20, "partner_a_jeho_kod_y", "PARTNER_A_JEHO_KOD_Y", "Doplňkové soubory"},
              });
    user.page("Specifické nastavení");
    for (const char* caption : {"Spouštěcí funkce", "Rušící funkce", "Povýběrová funkce",
                                "Statistická funkce", "Statistické zobrazení", "Zobrazení detailu",
                                "Funkce podmínky detailu", "Třídění detailu", "Exportní funkce"})
        user.sees(caption);
    // None of the functions on this page is filled in, so the set has to be storable without them.
    // The seek then uses the capitals, and one value from each of the two earlier pages is
    // compared in the stored row.
    user.click("Uložit");
    Cursor sets = openTable(sysest::table, "sestkod");
    ASSERT_TRUE(sets.seek("MOJE_SESTA"));
    EXPECT_EQ(sets[sysest::zaklsoub], "SYPOHB_DOCSX");
    EXPECT_EQ(sets[sysest::rela1tag], "PARTNER_A_JEHO_KOD_X");
}

} // namespace
} // namespace tavelorn
