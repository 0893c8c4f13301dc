// The last checks of the unit wizard's save, and the companion units that it adds.

#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "unit_wizard_fixture.h"

namespace tavelorn {
namespace {

struct UnitWizardSave : UnitWizardFixture {
    User& newUnit(const QString& module, const QString& number, const QString& name) {
        user.choose("Správa", "Průvodce nastavením jednotky").type("modul", module).press("TAB");
        return user.click("Nový").type("jednno", number).type("nazev", name);
    }
    /// Picks on each page as it comes, with Next, up to the last page.
    void walk(const std::vector<std::tuple<int, QString, QString>>& picks) {
        for (int page = step();; page = step()) {
            for (const auto& [on, field, value] : picks) {
                if (on == page)
                    user.pick("strana" + QString::number(on) + "." + field, value);
            }
            if (page == 20)
                return;
            user.click("Další");
        }
    }
};

// A unit of the same module and number that another administrator saved while this one filled the wizard is a
// duplicate at the save; that unit stays as its author saved it and no companion is added.
TEST_F(UnitWizardSave, AUnitSavedMeanwhileUnderTheSameNumberIsADuplicate) {
    newUnit("UC", "08", "Moje");
    walk({{2, "dono", "01"}, {6, "skno", "01"}, {9, "prno", "01"}});
    openTable(syjedn::table).insert({{syjedn::modul, "UC"}, {syjedn::jednno, "08"}, {syjedn::nazev, "Cizí"}});
    user.click("Dokončit").sees(messageText("XXCISL", 2)).click("OK");
    EXPECT_EQ(unit("UC", "08")[syjedn::nazev], "Cizí");
    EXPECT_EQ(unit("DO", "08"), Record());
}

// The delivery-note companion of a new stock unit is of the first module, in code order, whose item table
// type is ZBHB; it is blank but for its module, numbers, layout and name, and carries no stamps.
TEST_F(UnitWizardSave, AStockUnitsCompanionIsOfTheFirstDeliveryNoteModule) {
    Cursor modules = openTable(symods::table);
    for (const Record& row : modules.all()) {
        if (row[symods::skltyp] == u"ZBHB")
            modules.update({{symods::skltyp, ""}});
    }
    modules.insert({{symods::kod, "ZD"}, {symods::jmeno, "Dodací listy Z"}, {symods::skltyp, "ZBHB"}});
    modules.insert({{symods::kod, "ZY"}, {symods::jmeno, "Dodací listy Y"}, {symods::skltyp, "ZBHB"}});
    newUnit("SK", "04", "Sklad Ostrava");
    walk({{2, "dono", "01"}, {7, "ucno", "01"}, {9, "prno", "01"}});
    user.click("Dokončit");
    const Record companion = unit("ZD", "04");
    ASSERT_NE(companion, Record());
    EXPECT_EQ(companion[syjedn::skno], "04");
    EXPECT_EQ(companion[syjedn::nazev], "Sklad Ostrava");
    EXPECT_EQ(companion[syjedn::zadaval], "");
    EXPECT_NE(unit("SK", "04")[syjedn::zadaval], "") << "the saved unit itself is stamped";
    EXPECT_EQ(companion[syjedn::mena], "");
    EXPECT_EQ(unit("ZY", "04"), Record());
    EXPECT_EQ(unit("DL", "04"), Record());
}

} // namespace
} // namespace tavelorn
