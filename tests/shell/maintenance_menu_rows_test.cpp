// The care entries of the menus as the administrator takes them: the main menu built again after a menu row
// was added, the user's own settings, and the right definitions spread over the units, their locations and
// the template of the administrator.

#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypopu.h"
#include "handles/syprav.h"
#include "handles/syprfi.h"
#include "handles/sypris.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <map>

namespace tavelorn {
namespace {

using namespace testing;

struct MaintenanceMenuRows : Test {
    MaintenanceMenuRows() { shell.logIn(); }

    /// The units of a module, in the order of their numbers.
    static QStringList unitsOf(const QString& module) {
        QStringList units;
        for (const Record& unit : openTable(syjedn::table, "jednno").startingWith(module))
            units << unit[syjedn::jednno];
        return units;
    }
    /// The locations of a unit of a module, from the unit's own location table.
    static QStringList locationsOf(const QString& module, const QString& unit) {
        QStringList locations;
        for (const Record& location : openTable("DATA\\" + module + "JELO" + unit).all())
            locations << location[skjelo::lokace];
        return locations;
    }
    /// "unit/location" of each catalogue row of the right.
    static QStringList catalogueOf(const QString& module, const QString& right) {
        QStringList rows;
        for (const Record& row : openTable(syprfi::table).all())
            if (row[syprfi::modul] == module && row[syprfi::pravo] == right)
                rows << row[syprfi::jednno] + "/" + row[syprfi::level];
        return rows;
    }
    /// The administrator template's values of the right.
    static QStringList templateValuesOf(const QString& module, const QString& right) {
        QStringList values;
        for (const Record& row : openTable(sypris::table).all())
            if (row[sypris::jmeno] == "- Správce" && row[sypris::modul] == module &&
                row[sypris::pravo] == right)
                values << row[sypris::val];
        return values;
    }
    static void define(const QString& module, const QString& right, const QString& init) {
        openTable(syprav::table)
            .insert({{syprav::modul, module},
                     {syprav::pravo, right},
                     {syprav::typ, "L"},
                     {syprav::init, init},
                     {syprav::popis, "Zkušební právo"},
                     {syprav::zmena, true}});
    }
    /// Marks the module's definitions of the right changed, as an edit of them would, and gives their
    /// initial values.
    static QStringList markChanged(const QString& module, const QString& right) {
        QStringList inits;
        Cursor definitions = openTable(syprav::table);
        for (const Record& definition : definitions.all())
            if (definition[syprav::modul] == module && definition[syprav::pravo] == right) {
                definitions.update({{syprav::zmena, true}});
                inits << definition[syprav::init];
            }
        return inits;
    }
    static void removeFromCatalogue(const QString& module, const QString& right) {
        Cursor rows = openTable(syprfi::table);
        for (const Record& row : rows.all())
            if (row[syprfi::modul] == module && row[syprfi::pravo] == right)
                rows.remove();
    }
    static void removeFromTemplate(const QString& module, const QString& right) {
        Cursor rows = openTable(sypris::table);
        for (const Record& row : rows.all())
            if (row[sypris::jmeno] == "- Správce" && row[sypris::modul] == module &&
                row[sypris::pravo] == right)
                rows.remove();
    }

    TestShell shell;
    User& user = shell.user;
};

// A main menu row that another administrator added shows only once the menu is built again.
TEST_F(MaintenanceMenuRows, TheMenuBuiltAgainShowsARowAddedMeanwhile) {
    openTable(sypopu::table)
        .insert({{sypopu::typ, "MAIN"},
                 {sypopu::poradi, 97},
                 {sypopu::prtext, "Zk\\<ouška"},
                 {sypopu::relpop, "SYPOP"}});
    EXPECT_THAT(user.menu(), Not(Contains("Zkouška"))) << "the bar was built before the row came";
    user.choose("Správa", "Údržba", "Obnova nabídky");
    EXPECT_THAT(user.menu(), Contains("Zkouška"));
    EXPECT_THAT(user.menu("Zkouška"), Contains("Uživatelské nastavení…")) << "its pop-up is the system's";
}

// The user's own settings open as their modal window, and the program goes on when it is closed.
TEST_F(MaintenanceMenuRows, TheUsersSettingsOpenTheirWindow) {
    user.choose("Systém", "Uživatelské nastavení…");
    EXPECT_EQ(user.title(), "Definice uživatelského nastavení");
    user.closeWindow();
    EXPECT_NE(user.title(), "Definice uživatelského nastavení");
}

// Hand working of the spreading, for every definition whose module has units:
// - a row for the whole module (unit and location blank), and one for each unit, except for JEDNAKT;
// - in a module that keeps locations, one for each location of each unit as well, except for LOKAKT;
// - the template "- Správce" gets the right at the module's level with its initial value, unless it has it
//   already (its value then stays) or the right is ZAMEK of SK;
// - a definition of a module that the firm lacks writes nothing; every definition ends unmarked.
TEST_F(MaintenanceMenuRows, TheRightDefinitionsSpreadOverUnitsLocationsAndTheTemplate) {
    Cursor modules = openTable(symods::table, "KOD");
    ASSERT_TRUE(modules.seek("SK"));
    ASSERT_TRUE(modules[symods::isloc]) << "the stock keeps locations";
    ASSERT_TRUE(modules.seek("FV"));
    ASSERT_FALSE(modules[symods::isloc]) << "the invoices keep none";
    ASSERT_FALSE(modules.seek("QQ"));

    define("FV", "ZKOUSKA", ".T.");
    define("SK", "ZKOUSKA2", ".F.");
    define("QQ", "ZKOUSKA3", ".T.");
    // The firm's own definitions of these rights, their rows taken out of the catalogue and the template.
    std::map<QString, QStringList> inits;
    for (const char* right : {"JEDNAKT", "LOKAKT", "ZAMEK"}) {
        removeFromCatalogue("SK", right);
        removeFromTemplate("SK", right);
        inits[right] = markChanged("SK", right);
        ASSERT_EQ(inits[right].size(), 1) << right << " is defined once for the stock";
    }
    // An older catalogue row is written over; a value that the template has already stays.
    openTable(syprfi::table)
        .insert({{syprfi::modul, "FV"},
                 {syprfi::jednno, "01"},
                 {syprfi::pravo, "ZKOUSKA"},
                 {syprfi::typ, "L"},
                 {syprfi::popis, "staré"},
                 {syprfi::init, ".F."}});
    openTable(sypris::table)
        .insert({{sypris::jmeno, "- Správce"},
                 {sypris::modul, "SK"},
                 {sypris::typ, "L"},
                 {sypris::pravo, "ZKOUSKA2"},
                 {sypris::val, ".T."}});

    user.choose("Správa", "Údržba", "Aktualizace přístupových práv");

    const QStringList fvUnits = unitsOf("FV"), skUnits = unitsOf("SK");
    ASSERT_FALSE(skUnits.isEmpty());
    QStringList fv{"/"}, sk{"/"}, withoutLocations{"/"};
    for (const QString& unit : fvUnits)
        fv << unit + "/";
    for (const QString& unit : skUnits) {
        sk << unit + "/";
        withoutLocations << unit + "/";
        for (const QString& location : locationsOf("SK", unit))
            sk << unit + "/" + location;
    }
    ASSERT_GT(sk.size(), withoutLocations.size()) << "the test firm's stock has locations";

    EXPECT_THAT(catalogueOf("FV", "ZKOUSKA"), UnorderedElementsAreArray(fv));
    EXPECT_THAT(catalogueOf("SK", "ZKOUSKA2"), UnorderedElementsAreArray(sk));
    EXPECT_THAT(catalogueOf("SK", "ZAMEK"), UnorderedElementsAreArray(sk));
    EXPECT_THAT(catalogueOf("SK", "JEDNAKT"), ElementsAre("/")) << "the current unit is the module's only";
    EXPECT_THAT(catalogueOf("SK", "LOKAKT"), UnorderedElementsAreArray(withoutLocations))
        << "the current location is the unit's only";
    EXPECT_THAT(catalogueOf("QQ", "ZKOUSKA3"), IsEmpty());

    Cursor catalogue = openTable(syprfi::table, "PRAVO");
    ASSERT_TRUE(catalogue.seek("FV", "01", "", "", "ZKOUSKA", "L"));
    EXPECT_EQ(catalogue[syprfi::popis], "Zkušební právo");
    EXPECT_EQ(catalogue[syprfi::init], ".T.");

    EXPECT_THAT(templateValuesOf("FV", "ZKOUSKA"), ElementsAre(".T."));
    EXPECT_THAT(templateValuesOf("SK", "ZKOUSKA2"), ElementsAre(".T.")) << "not its initial .F.";
    EXPECT_THAT(templateValuesOf("SK", "JEDNAKT"), ElementsAreArray(inits["JEDNAKT"]));
    EXPECT_THAT(templateValuesOf("SK", "LOKAKT"), ElementsAreArray(inits["LOKAKT"]));
    EXPECT_THAT(templateValuesOf("SK", "ZAMEK"), IsEmpty());
    EXPECT_THAT(templateValuesOf("QQ", "ZKOUSKA3"), IsEmpty());

    for (const Record& definition : openTable(syprav::table).all())
        EXPECT_FALSE(definition[syprav::zmena])
            << definition[syprav::modul].toStdString() << " " << definition[syprav::pravo].toStdString();
}

} // namespace
} // namespace tavelorn
