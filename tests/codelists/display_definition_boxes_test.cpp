// The editors of grid views, their columns and base fields as the administrator fills them in: captions,
// widths and case, and the limits of a column's order and width.

#include "code_lists_test.h"
#include "handles/syfdef.h"
#include "handles/syfpdf.h"
#include "handles/syfpol.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

// An entry for fill gives the box, its width, the text to type and, where the case changes, the
// text expected back, such as "skjelo09" giving "SKJELO09".
struct DisplayDefinitionBoxes : CodeListsTest {
    User& open(const QString& list) { return user.choose("Správa", "Definice", list); }
    void fill(const std::vector<BoxWidth>& boxes) { expectBoxesTakeTheirWidths(user, boxes); }
};

TEST_F(DisplayDefinitionBoxes, AViewTakesItsCodesInCapitals) {
    open("Zobrazení").click("Nový");
    EXPECT_EQ(user.title(), "Definice zobrazení");
    for (const char* caption : {"Kod zobrazení", "Popis zobrazení", "Kód předka", "Typ souboru"})
        user.sees(caption);
    // The texts are exactly as long as their boxes: 8 characters for the view, 100 for the
    // description, 4 for the file.
    fill({{"zobrazeni", 8, "skjelo09", "SKJELO09"},
          {"popis", 100, QString(100, u'p'), ""},
          {"soubor", 4, "jelo", "JELO"}});
    user.click("Uložit");
    Cursor views = openTable(syfdef::table, "zobrazeni");
    ASSERT_TRUE(views.seek("SKJELO09"));
    EXPECT_EQ(views[syfdef::soubor], "JELO");
}

TEST_F(DisplayDefinitionBoxes, ABaseFieldTakesItsCodesInCapitals) {
    open("Základní položky").click("Nový");
    EXPECT_EQ(user.title(), "Definice zobrazovaných položek");
    for (const char* caption :
         {"Typ souboru", "Kód položky", "Popis položky", "Definice položky", "Zobraz. maska"})
        user.sees(caption);
    // The definition is a 13-character beginning plus 87 times x, which makes exactly the 100 that
    // the box takes; "adresa_lok" likewise fills its 10.
    fill({{"soubor", 4, "jelo", "JELO"},
          {"systpole", 10, "adresa_lok", "ADRESA_LOK"},
          {"definice", 100, "&.loknazev + " + QString(87, u' ').replace(u' ', u'x'), ""},
          {"maska", 50, QString(50, u'X'), ""}});
    user.click("Uložit");
    // The row is searched for by file and field together, since either value alone could belong to
    // another base field.
    bool found = false;
    for (const Record& row : openTable(syfpdf::table).all())
        found = found || (row[syfpdf::soubor] == u"JELO" && row[syfpdf::systpole] == u"ADRESA_LOK");
    EXPECT_TRUE(found);
}

// A column's order and width run from 0 to 999: 1000 is not stored.
TEST_F(DisplayDefinitionBoxes, AColumnsOrderAndWidthEndAt999) {
    // Gives the file ERHL the base field DELKA, so that the column typed below names a field known
    // for its view SYERHL01.
    openTable(syfpdf::table).insert({{syfpdf::soubor, "ERHL"}, {syfpdf::systpole, "DELKA"}});
    open("Sloupce zobrazení").click("Nový");
    EXPECT_EQ(user.title(), "Definice položky zobrazení");
    for (const char* caption : {"Kód zobrazení", "Kód položky", "Pořadí položky", "Zobrazit implicitně",
                                "Šířka položky", "Definice položky", "Návěští položky", "Zobraz. maska"})
        user.sees(caption);
    user.pick("zobrazeni", "SYERHL01").type("systpole", "delka");
    for (const char* box : {"poradi", "sirka"}) {
        user.type(box, "1000").press("TAB");
        // The box may either hold the user at 1000 or let the user go on. Only when the focus
        // stays is 999 typed instead; in both cases the stored value is what counts.
        if (user.focus() == box)
            user.type(box, "999").press("TAB");
    }
    user.click("Uložit");
    bool found = false;
    for (const Record& row : openTable(syfpol::table).all()) {
        if (row[syfpol::zobrazeni] == u"SYERHL01" && row[syfpol::systpole] == u"DELKA") {
            // Without this flag the test would pass when no column was stored at all, because the
            // two limits would never be checked.
            found = true;
            EXPECT_LE(int(row[syfpol::poradi]), 999);
            EXPECT_LE(int(row[syfpol::sirka]), 999);
        }
    }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace tavelorn
