/*
 * Keeps the stored list of what a firm's closing may carry over in line with the firm's present
 * modules, units, stock locations and accounts. Functions in the unnamed namespace work out which
 * rows ought to exist, as maps from padded key to state and description. reconcile compares those
 * maps with the stored rows, deletes what is no longer expected and inserts what is lacking;
 * otherwise it changes a state only for the first step and for stock locations. Keys are compared
 * in padded form, so a trimmed key has to go through padded before a seek or a map lookup.
 */
#include "maintenance/closing/checklist.h"

#include "core/context/unit.h"
#include "core/writes/row_writes.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/syuzav.h"
#include "handles/uctype.h"
#include "ui/windows/progress.h"

#include <map>

namespace tavelorn {
namespace {

constexpr int keyWidth = 14;

// Cuts as well as fills, because the last argument truncates: the result has exactly 14
// characters. "SY1FI" gets nine spaces, while "UC" with a two-character unit and a ten-character
// account fills the width with none to spare.
QString padded(const QString& key) {
    return key.leftJustified(keyWidth, ' ', true);
}

// What a row gets when reconcile has to insert it. For a row that is stored already, the
// description here is not used.
struct Expected {
    QString state;
    QString description;
};
using ExpectedRows = std::map<QString, Expected>;

// None of these keys begins with a prefix that reconcile cleans up, so it adds these rows but does
// not delete them.
const std::vector<std::pair<QString, QString>> steps{{"SY1FI", "Uzavření dat a přenos souborů"},
                                                     {"SY2UZ", "Přenos uživatelů"},
                                                     {"SY3OB", "Přenos partnerů"},
                                                     {"SY4CI", "Přenos číselníků"}};

/// The units of the modules that the test picks, in module code and unit order.
template <class Test>
std::vector<Record> unitsOf(Database& firm, Test picks) {
    std::vector<Record> units;
    for (const Record& module : firm.open(symods::table.inSet("00"), "kod").all()) {
        if (!picks(module))
            continue;
        // The "jednno" order begins with the module code, so the prefix walk yields just the units
        // of the picked module.
        for (const Record& unit :
             firm.open(syjedn::table.inSet("00"), "jednno").startingWith(module[symods::kod]))
            units.push_back(unit);
    }
    return units;
}

QString unitText(const Record& unit) {
    return unit[syjedn::modul] + " " + unit[syjedn::jednno] + " " + unit[syjedn::nazev].trimmed();
}

/// Units whose documents stay open across the year: orders, requests and service.
ExpectedRows orderUnits(Database& firm, const QString& prefix, const QString& state, const QString& before) {
    ExpectedRows rows;
    // With ucno "01", modul "SK" and jednno "02", the prefix "OBJ" gives "OBJ01SK02" and five
    // spaces. The same units are listed again under "KOM", so the prefix alone keeps the two rows
    // apart.
    for (const Record& unit : unitsOf(firm, [](const Record& module) {
             return module[symods::jenpozad] || module[symods::typm] == "O" || module[symods::typm] == "S";
         }))
        rows[padded(prefix + unit[syjedn::ucno] + unit[syjedn::modul] + unit[syjedn::jednno])] = {
            state, before + unitText(unit)};
    return rows;
}

ExpectedRows productionUnits(Database& firm) {
    ExpectedRows rows;
    for (const Record& unit : unitsOf(firm, [](const Record& module) { return module[symods::typm] == "V"; }))
        rows[padded("VYR" + unit[syjedn::ucno] + unit[syjedn::modul] + unit[syjedn::jednno])] = {
            "ANO", unitText(unit)};
    return rows;
}

std::vector<Record> unitsOfModule(Database& firm, const QString& module) {
    return unitsOf(firm, [&](const Record& row) { return row[symods::kod] == module; });
}

/// A location is offered once its stock-taking has closed it.
QString locationState(const Record& location) {
    return location[skjelo::uzzamek].trimmed().isEmpty() ? "LOCK" : "ANO";
}

// Also fills states with the state of each location by padded key, which reconcile needs to
// refresh rows that exist already.
ExpectedRows stockLocations(Database& firm, std::map<QString, QString>& states) {
    ExpectedRows rows;
    for (const Record& unit : unitsOfModule(firm, "SK")) {
        const Unit stock(firm, "SK", unit[syjedn::jednno]);
        // A unit without the table adds nothing here, so reconcile deletes the location rows that
        // the checklist still holds for it.
        if (!stock.has(skjelo::table))
            continue;
        for (const Record& location : stock.open(skjelo::table, "lokace").all()) {
            const QString key = padded("SKL" + unit[syjedn::jednno] + location[skjelo::lokace]);
            rows[key] = {locationState(location), unit[syjedn::jednno] + " " + location[skjelo::lokace] +
                                                      " " + location[skjelo::loknazev].trimmed()};
            states[key] = rows[key].state;
        }
    }
    return rows;
}

ExpectedRows balanceAccounts(Database& firm) {
    ExpectedRows rows;
    for (const Record& unit : unitsOfModule(firm, "UC")) {
        const Unit accounting(firm, "UC", unit[syjedn::jednno]);
        if (!accounting.has(uctype::table))
            continue;
        for (const Record& account : accounting.open(uctype::table, "ucetno").all()) {
            // Accounts of other types get no row, and an account whose type changes from "A" or
            // "P" to another loses its row at the next reconcile.
            if (account[uctype::ucettyp] == "A" || account[uctype::ucettyp] == "P")
                rows[padded("UC" + unit[syjedn::jednno] + account[uctype::ucetno])] = {
                    "ANO", unit[syjedn::jednno] + " " + account[uctype::ucetno].trimmed() + " " +
                               account[uctype::popis].trimmed()};
        }
    }
    return rows;
}

ExpectedRows results(Database& firm) {
    ExpectedRows rows;
    for (const Record& unit : unitsOfModule(firm, "UC"))
        rows[padded("HVUC" + unit[syjedn::jednno])] = {"ANO", unit[syjedn::jednno] + " " +
                                                                  unit[syjedn::nazev].trimmed()};
    return rows;
}

} // namespace

// Keeps a pointer without owning the database, which must outlive the checklist.
ClosingChecklist::ClosingChecklist(Database& firm) : firm_(&firm) {}

QString ClosingChecklist::state(const QString& key) const {
    Cursor rows = firm_->open(syuzav::table.inSet("00"), "uzakce");
    return rows.seek(padded(key)) ? rows[syuzav::uzstav].trimmed() : QString();
}

std::vector<ClosingChecklist::Row> ClosingChecklist::rows(const QString& prefix) const {
    std::vector<Row> found;
    // Collects copies of the rows, so a caller may delete or edit rows while it goes through the
    // result.
    for (const Record& row : firm_->open(syuzav::table.inSet("00"), "uzakce").all()) {
        if (row[syuzav::uzakce].startsWith(prefix))
            found.push_back(
                {row[syuzav::uzakce].trimmed(), row[syuzav::uzstav].trimmed(), row[syuzav::popis].trimmed()});
    }
    return found;
}

void ClosingChecklist::setState(const QString& key, const QString& state) const {
    Cursor rows = firm_->open(syuzav::table.inSet("00"), "uzakce");
    // A row that already has the state is not written again. The edit works on a copy of the
    // record, found through a cursor of its own, so a caller's cursor keeps its place.
    if (rows.seek(padded(key)) && rows[syuzav::uzstav].trimmed() != state)
        MainEdit(rows, Record(rows.record()).set(syuzav::uzstav, state));
}

void ClosingChecklist::reconcile(bool hasNextFirm) const {
    // Nine is four steps plus five advances for the six kinds below, as "OBJ" and "KOM" share one.
    // A new step or kind changes this number.
    sybott progress("Inicializace uzávěrky", 9);
    Cursor rows = firm_->open(syuzav::table.inSet("00"), "uzakce");
    for (const auto& [key, description] : steps) {
        progress.advance();
        if (!rows.seek(padded(key)))
            MainIns(rows, rows.newRecord().set({{syuzav::uzakce, padded(key)},
                                                {syuzav::uzstav, "ANO"},
                                                {syuzav::popis, description}}));
        else if (key == "SY1FI" && hasNextFirm)
            setState(key, "LOCK");
    }
    // Has to stand before kinds, since stockLocations fills it while that list is being built.
    std::map<QString, QString> locationStates;
    // All the expected rows are read before the first deletion, so an error while reading units or
    // accounts leaves the rows of these kinds as they were. The result rows begin with "HVUC" and
    // so do not fall under "UC".
    const std::vector<std::pair<QString, ExpectedRows>> kinds{
        {"OBJ", orderUnits(*firm_, "OBJ", "ANO", "")},
        {"KOM", orderUnits(*firm_, "KOM", "NE", "Komise - ")},
        {"SKL", stockLocations(*firm_, locationStates)},
        {"UC", balanceAccounts(*firm_)},
        {"HV", results(*firm_)},
        {"VYR", productionUnits(*firm_)}};
    for (const auto& [prefix, expected] : kinds) {
        if (prefix != "KOM")
            progress.advance();
        // The local cursor named rows hides the method, hence this->.
        for (const Row& row : this->rows(prefix)) {
            const QString key = padded(row.key);
            // Rows come back with trimmed keys and are padded again to match the map. Of the rows
            // that stay, only locations have their state refreshed: "LOCK" becomes "ANO" once
            // uzzamek is filled, and goes back if it is emptied, but a "NE" stands.
            if (!expected.contains(key) && rows.seek(key))
                MainDele(rows);
            else if (prefix == "SKL" && row.state != "NE" && row.state != locationStates[key])
                setState(key, locationStates[key]);
        }
        for (const auto& [key, row] : expected) {
            // Only missing rows are inserted; one that is found keeps its state and description
            // even if the unit has been renamed since.
            if (!rows.seek(key))
                MainIns(rows, rows.newRecord().set({{syuzav::uzakce, key},
                                                    {syuzav::uzstav, row.state},
                                                    {syuzav::popis, row.description}}));
        }
    }
}

} // namespace tavelorn
