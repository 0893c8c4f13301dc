// The unit wizard's lists of export and import functions and of numbering functions, for a module that has
// functions of its own and for one that has none.

#include "handles/syjedn.h"
#include "handles/sypole.h"
#include "handles/sysprj.h"
#include "unit_wizard_fixture.h"

namespace tavelorn {
namespace {

struct UnitWizardFunctionLists : UnitWizardFixture {
    UnitWizardFunctionLists() {
        // Without these rows the pages ask for no related sets before they let the user on.
        Cursor rows = openTable(sysprj::table, "nazev");
        for (const auto& [field, page] :
             {std::pair{"DONO", 2}, {"SKNO", 6}, {"UCNO", 7}, {"UCETNO", 7}, {"OMODUL", 5}, {"OJEDNNO", 5}}) {
            if (rows.seek(field, page))
                rows.update({{sysprj::fv, false}});
        }
        for (const char* field : {"IMPORT", "EDITVYRNO", "VYRNOFCE"}) {
            if (rows.seek(field, 12))
                rows.update({{sysprj::fv, true}});
            else
                rows.insert({{sysprj::field_name, field}, {sysprj::poradi, 12}, {sysprj::fv, true}});
        }
        Cursor lists = openTable(sypole::table);
        while (lists.locate([](const Record& row) {
            return row[sypole::typpole] == u"FVIMPORT" || row[sypole::typpole] == u"FVSNFCE";
        }))
            lists.remove();
        for (const auto& [type, code, description] : {std::tuple{"XXIMPORT", "XXEX", "Obecný export"},
                                                      {"XXSNFCE", "XXCI", "Obecné číslování"},
                                                      {"SKIMPORT", "SKEX", "Skladový export"},
                                                      {"SKSNFCE", "SKCI", "Skladové číslování"}})
            lists.insert({{sypole::typpole, type}, {sypole::kod, code}, {sypole::popis, description}});
    }
    User& openNewUnit() {
        user.choose("Správa", "Průvodce nastavením jednotky").type("modul", "FV").press("TAB").click("Nový");
        return user.type("jednno", "05").type("nazev", "Zkouška");
    }
};

// By hand: the invoices (FV) have no functions of their own, so page 12 offers the generic "Obecný export"
// and "Obecné číslování" and not those of the stock (SK); the chosen codes XXEX and XXCI are stored.
TEST_F(UnitWizardFunctionLists, AModuleWithoutItsOwnOffersTheGenericOnes) {
    openNewUnit();
    nextTo(12);
    EXPECT_THROW(user.pick("import", "Skladový export"), UserFailure);
    user.pick("import", "Obecný export");
    user.check("editvyrno");
    EXPECT_THROW(user.pick("vyrnofce", "Skladové číslování"), UserFailure);
    user.pick("vyrnofce", "Obecné číslování");
    nextTo(20);
    user.click("Dokončit");
    while (user.isAsked(""))
        user.click("OK");
    const Record unit = firm.unit("FV", "05").row();
    EXPECT_EQ(unit[syjedn::import], "XXEX");
    EXPECT_EQ(unit[syjedn::vyrnofce], "XXCI");
}

// By hand: once the invoices have a function of each kind of their own, page 12 offers those and not the
// generic ones.
TEST_F(UnitWizardFunctionLists, AModuleWithItsOwnOffersOnlyThose) {
    Cursor lists = openTable(sypole::table);
    lists.insert(
        {{sypole::typpole, "FVIMPORT"}, {sypole::kod, "FVEX"}, {sypole::popis, "Fakturační export"}});
    lists.insert(
        {{sypole::typpole, "FVSNFCE"}, {sypole::kod, "FVCI"}, {sypole::popis, "Fakturační číslování"}});
    openNewUnit();
    nextTo(12);
    EXPECT_THROW(user.pick("import", "Obecný export"), UserFailure);
    user.pick("import", "Fakturační export");
    user.check("editvyrno");
    EXPECT_THROW(user.pick("vyrnofce", "Obecné číslování"), UserFailure);
    user.pick("vyrnofce", "Fakturační číslování");
}

} // namespace
} // namespace tavelorn
