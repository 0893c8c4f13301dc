// The editor of report sets as the administrator fills it in: its pages, and what the code and table boxes
// take.

#include "code_lists_test.h"
#include "handles/sysest.h"

namespace tavelorn {
namespace {

using ReportSetBoxes = CodeListsTest;

TEST_F(ReportSetBoxes, ItsCodesAndTablesTakeTheirWidthsInCapitals) {
    user.choose("Správa", "Definice", "Definice sestav").click("Nový");
    EXPECT_EQ(user.title(), "Definice sestavy");
    const struct {
        const char* page;
        const char* box;
        int width;
        QString typed, shown;
    } boxes[] = {
        {"Základní nastavení", "sestkod", 10, "moje_sesta", "MOJE_SESTA"},
        {"Základní nastavení", "popis", 50, QString(50, u'n'), QString(50, u'n')},
        {"Základní nastavení", "zaklsoub", 12, "sypohb_docsx", "SYPOHB_DOCSX"},
        {"Doplňkové soubory", "rela1soub", 12, "obprtn_partn", "OBPRTN_PARTN"},
        {"Doplňkové soubory", "rela1tag", 20, "partner_a_jeho_kod_x", "PARTNER_A_JEHO_KOD_X"},
        {"Doplňkové soubory", "rela2tag", 20, "partner_a_jeho_kod_y", "PARTNER_A_JEHO_KOD_Y"},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.box);
        ASSERT_EQ(box.typed.size(), box.width);
        user.page(box.page);
        user.type(box.box, box.typed + "w")
            .press("TAB")
            .sees(QString("Nejvyšší počet znaků je %1").arg(box.width));
        user.type(box.box, box.typed).press("TAB");
        EXPECT_EQ(user.text(box.box), box.shown);
    }
    user.page("Specifické nastavení");
    for (const char* caption : {"Spouštěcí funkce", "Rušící funkce", "Povýběrová funkce",
                                "Statistická funkce", "Statistické zobrazení", "Zobrazení detailu",
                                "Funkce podmínky detailu", "Třídění detailu", "Exportní funkce"})
        user.sees(caption);
    user.click("Uložit");
    Cursor sets = openTable(sysest::table, "sestkod");
    ASSERT_TRUE(sets.seek("MOJE_SESTA"));
    EXPECT_EQ(sets[sysest::zaklsoub], "SYPOHB_DOCSX");
    EXPECT_EQ(sets[sysest::rela1tag], "PARTNER_A_JEHO_KOD_X");
}

} // namespace
} // namespace tavelorn
