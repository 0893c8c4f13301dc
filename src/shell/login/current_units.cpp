/*
 * Prepares a login's rights and units in a fixed order. First the user's missing register settings
 * are written to the rights table, then the session's units are cleared and filled from the user's
 * own rights, then from those of the template users, and last from fixed defaults. Each stage
 * fills only what is still empty, so the earlier source wins.
 */
#include "shell/login/current_units.h"

#include "core/access/known_users.h"
#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypris.h"
#include "platform/tables/transaction.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

// One right that a user should have for each unit of a register, with the value it gets when it is
// missing.
struct RegisterSetting {
    const char* right;
    const char* type;
    const char* value;
    bool onlyWithStock = false;
};

constexpr RegisterSetting registerSettings[]{
    {"DLEDATA", "L", "T"},   {"POSUNDATA", "N", "7"},        {"DLEDOKLADU", "L", "F"},
    {"POSUNDOKL", "N", "0"}, {"STRUKTURCI", "L", "F", true},
};

std::vector<Record> missingRegisterSettings(Cursor& rights) {
    const QString& name = session().gaktjmeno;
    std::vector<Record> missing;
    for (const Record& module : openTable(symods::table, "kod").all()) {
        // Only modules kept in SYPOHB have these settings.
        if (module[symods::soubor] != u"SYPOHB")
            continue;
        const QString code = module[symods::kod];
        for (const Record& unit : openTable(syjedn::table, "jednno").startingWith(code)) {
            for (const RegisterSetting& setting : registerSettings) {
                // A module with stock can get five rows for each unit, any other module four: with
                // three units and no rights yet, that makes 12 rows.
                const bool applies = !setting.onlyWithStock || module[symods::issklad];
                if (!applies ||
                    rights.seek(name, setting.type, "", setting.right, code, unit[syjedn::jednno]))
                    continue;
                missing.push_back(rights.newRecord().set({{sypris::jmeno, name},
                                                          {sypris::modul, code},
                                                          {sypris::jednno, unit[syjedn::jednno]},
                                                          {sypris::typ, setting.type},
                                                          {sypris::pravo, setting.right},
                                                          {sypris::val, setting.value}}));
            }
        }
    }
    return missing;
}

/// Most logins add nothing, and then do not wait for the firm's other writers.
void addRegisterSettings() {
    Cursor rights = openTable(sypris::table, "typprav");
    const std::vector<Record> missing = missingRegisterSettings(rights);
    if (missing.empty())
        return;
    // The rows are inserted in one transaction, so a failure halfway does not leave a part of the
    // settings behind.
    Transaction transaction(session().firm());
    for (const Record& setting : missing)
        MainIns(rights, setting);
    transaction.commit();
}

/// Takes from one user's rights the units and locations that the session has none of yet.
void takeUnitsOf(const QString& name) {
    Session& now = session();
    Cursor modules = openTable(symods::table, "kod");
    Cursor locations = openTable(sypris::table, "typprav");
    // The loop reads through a cursor of its own, since the seeks below move locations.
    for (const Record& right : locations.openAgain("typprav").startingWith(name, "C", "", "JEDNAKT")) {
        const QString module = right[sypris::modul];
        if (now.currentUnit(module).isEmpty())
            now.setCurrentUnit(module, right[sypris::val].left(2));

        // Modules without locations are passed over, and so are those that an earlier user in the
        // order has already given one.
        if (!modules.seek(module) || !modules[symods::isloc] || !now.currentLocation(module).isEmpty())
            continue;
        // A location recorded for the current unit comes first; failing that, the search is made
        // by module alone. The unit must therefore be set before this point.
        if (locations.seek(name, "C", "", "LOKAKT", module, now.currentUnit(module)) ||
            locations.seek(name, "C", "", "LOKAKT", module))
            now.setCurrentLocation(module, locations[sypris::val].left(2));
    }
}

void setDefaultUnits() {
    Session& now = session();
    for (QString* each :
         {&now.gdoakt, &now.gobakt, &now.gskakt, &now.gucakt, &now.gsklokace, &now.gvklokace}) {
        if (each->isEmpty())
            *each = "01";
    }
    // The module SY defaults to "00", not to "01" like the units above.
    if (now.currentUnit("SY").isEmpty())
        now.setCurrentUnit("SY", "00");
    const QString itemSet = IsprisText("CISLJEDN", {"SK", "CISL"}).trimmed().left(2);
    // Without a setting of its own, the item set follows gskakt, which has to have its default by
    // now.
    now.gskciakt = itemSet.isEmpty() ? now.gskakt : itemSet;
}

} // namespace

void initpris() {
    Session& now = session();
    sybott progress("Inicializace přístupů", 2);
    addRegisterSettings();
    progress.advance();

    // takeUnitsOf() skips modules that already have a unit, so units left from an earlier login
    // would otherwise stay in force.
    now.setCurrentUnits({});
    now.gvzorpris = templatesOf(now.gaktjmeno, now.gfino);
    // The user comes before the templates, so a template only fills the gaps: if the user has unit
    // 02 for a module and a template 05, 02 stays.
    for (const QString& name : QStringList{now.gaktjmeno} + now.gvzorpris)
        takeUnitsOf(name);
    setDefaultUnits();
    progress.advance();
}

} // namespace tavelorn
