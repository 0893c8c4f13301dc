// The older field list of the modules as the administrator fills a row in: caption, widths and case.

#include "code_lists_test.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

using ModuleFieldListBoxes = CodeListsTest;

// By hand: module 2, file 4, field 10 and definition 100 characters are taken in capitals; unit 2 and
// description 100 as typed. The order and the width take three digits: 999 is stored.
TEST_F(ModuleFieldListBoxes, TakeTheirWidthsAndTheCodesInCapitals) {
    user.choose("Správa", "Definice", "Pole modulů").click("Nový");
    EXPECT_EQ(user.title(), "Detail položky číselníku zobrazení");
    for (const char* caption :
         {"Modul zobrazení", "Soubor zobrazení", "Jednotka zobrazení", "Název pole", "Definice pole",
          "Popis pole", "Defaultní zobrazení", "Pořadí pole", "Šířka pole"})
        user.sees(caption);
    const QString formula = "&.nazev+" + QString(92, u'x');
    expectBoxesTakeTheirWidths(user, {{"modul", 2, "sk", "SK"},
                                      {"soubor", 4, "cisl", "CISL"},
                                      {"jednno", 2, "01"},
                                      {"pole", 10, "nazev_polo", "NAZEV_POLO"},
                                      {"definice", 100, formula, formula.toUpper()},
                                      {"popis", 100, QString(100, u'p')}});
    user.type("poradi", "999").press("TAB").type("sirka", "999").press("TAB");
    user.click("Uložit");
    static constexpr Field<QString> modul{"MODUL"}, pole{"POLE"}, definice{"DEFINICE"};
    static constexpr Field<Decimal> poradi{"PORADI"}, sirka{"SIRKA"};
    bool found = false;
    for (const Record& row : openTable("MAIN\\SYFLTR00").all()) {
        if (row[modul] == u"SK" && row[pole] == u"NAZEV_POLO") {
            found = true;
            EXPECT_EQ(row[definice], formula.toUpper());
            EXPECT_EQ(row[poradi], 999_d);
            EXPECT_EQ(row[sirka], 999_d);
        }
    }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace tavelorn
