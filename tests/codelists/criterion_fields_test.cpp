#include "code_lists_test.h"
#include "handles/sysest.h"
#include "handles/syspol.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

struct CriterionFields : CodeListsTest {
    CriterionFields() { openTable(sysest::table).insert({{sysest::sestkod, "PRODEJ"}}); }
    User& openCriteria() { return user.choose("Správa", "Definice", "Položky sestav"); }
};

// The editor's fields as its list gives them: the item in capitals up to 10, the heading up to 50, the
// default value, the access, the check and the search formula up to 100 each.
TEST_F(CriterionFields, KeepTheirCaptionsWidthsAndCase) {
    openCriteria().click("Nový");
    EXPECT_EQ(user.title(), "Definice položky sestavy");
    for (const char* caption :
         {"Kód sestavy", "Položka sestavy", "Pořadí", "Typ položky", "Implicitní výběr", "Návěští položky",
          "Implicitní vazba", "Implicitní hodnota", "Definice přístupu", "Definice ověření", "Dílčí pořadí",
          "Vyhledávací výraz", "Transformační klíč", "Opak podmínky"})
        user.sees(caption);
    user.pick("sestkod", "PRODEJ");
    const QString fifty(50, u'n'), hundred(100, u'v');
    expectBoxesTakeTheirWidths(user, {{"sestpol", 10, "prkodnazev", "PRKODNAZEV"},
                                      {"nazev", 50, fifty},
                                      {"vyber", 100, hundred},
                                      {"pristup", 100, hundred},
                                      {"overeni", 100, hundred},
                                      {"ivyraz", 100, hundred}});
    user.click("Uložit");
    Cursor criteria = openTable(syspol::table);
    ASSERT_TRUE(criteria.locate([](const Record& row) { return row[syspol::sestkod] == u"PRODEJ"; }));
    EXPECT_EQ(criteria[syspol::sestpol], "PRKODNAZEV");
    EXPECT_EQ(criteria[syspol::nazev], fifty);
    EXPECT_EQ(criteria[syspol::ivyraz], hundred);
}

// Who may only look gets the stored criterion with neither combo open to a choice.
TEST_F(CriterionFields, TheCombosCannotBeEnteredReadOnly) {
    openTable(syspol::table)
        .insert({{syspol::sestkod, "PRODEJ"},
                 {syspol::sestpol, "PRKOD"},
                 {syspol::typvyber, "C"},
                 {syspol::typzprac, "="}});
    firm.set("EDIT", false, {"SY", "SPOL"});
    openCriteria().pick("polozky", "PRKOD").click("Detail");
    for (const char* combo : {"typvyber", "typzprac"})
        EXPECT_TRUE(!user.isEnabled(combo) || user.isReadOnly(combo)) << combo;
    EXPECT_FALSE(user.isVisible("Command2"));
}

// Both order numbers take 0 to 99: 100 keeps the user in the field, 99 and 0 go on, and a minus sign is not
// taken, so "-1" is 1.
TEST_F(CriterionFields, TheOrderNumbersTakeNoughtToNinetyNine) {
    openCriteria().click("Nový").pick("sestkod", "PRODEJ");
    for (const char* field : {"poradi", "dilci"}) {
        SCOPED_TRACE(field);
        user.type(field, "100").press("TAB");
        EXPECT_EQ(user.focus(), field) << "a value beyond the bound is let through";
        user.type(field, "99").press("TAB");
        EXPECT_NE(user.focus(), field) << "the bound itself is refused";
        user.type(field, "-1");
        EXPECT_EQ(user.text(field).trimmed(), "1");
        user.type(field, "0").press("TAB");
        EXPECT_NE(user.focus(), field) << "the bound itself is refused";
    }
}

} // namespace
} // namespace tavelorn
