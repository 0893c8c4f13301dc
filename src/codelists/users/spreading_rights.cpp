/*
 * Carries the definitions of rights into a firm's catalogue, one row for each place where a right
 * can be set. Both entry points build the map of units by module inside a transaction and walk the
 * definitions, handing each to list(), which calls listAt() once per place. A definition's mark
 * zmena is cleared once it has been handled. Catalogue rows are added or refreshed here, and none
 * is deleted.
 */
#include "codelists/users/spreading_rights.h"

#include "core/writes/write_context.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/syprav.h"
#include "handles/syprfi.h"
#include "handles/sypris.h"
#include "platform/tables/transaction.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

struct UnitPlaces {
    QString number;
    QStringList locations;
};

QStringList locationsOf(Database& firm, const QString& module, const QString& unit) {
    QStringList locations;
    // The table's name is put together from module and unit: "SK" and "01" give "SKJELO01". Where
    // the firm has no such table, the list stays empty.
    if (const QString table = module + "JELO" + unit; firm.has(table)) {
        for (const Record& location : firm.open(table).all())
            locations << location[skjelo::lokace];
    }
    return locations;
}

/// By module; one without units is left out.
QHash<QString, std::vector<UnitPlaces>> placesOf(Database& firm) {
    QHash<QString, std::vector<UnitPlaces>> places;
    Cursor modules = firm.open(symods::table.inSet("00"), "kod");
    for (const Record& unit : firm.open(syjedn::table.inSet("00"), "jednno").all()) {
        const QString module = unit[syjedn::modul], number = unit[syjedn::jednno];
        // A unit whose module is not found is passed over. The successful seek also leaves the
        // cursor on the module's row, from which isloc is read.
        if (modules.seek(module))
            places[module].push_back(
                {number, modules[symods::isloc] ? locationsOf(firm, module, number) : QStringList()});
    }
    return places;
}

void listAt(Cursor& catalogue, const Record& right, const QString& unit, const QString& location) {
    // The arguments follow the index "pravo" of syprfi, which ends in cisl, pravo, typ. The index
    // of the same name on sypris, used in grant(), has typ before the other two.
    const bool listed = catalogue.seek(right[syprav::modul], unit, location, right[syprav::cisl],
                                       right[syprav::pravo], right[syprav::typ]);
    if (!listed) {
        const Changes place{{syprfi::jednno, unit}, {syprfi::level, location}};
        catalogue.insert(catalogue.newRecord().copyFrom(right).set(place), asSupplied());
    } else if (catalogue[syprfi::popis] != right[syprav::popis] ||
               catalogue[syprfi::init] != right[syprav::init]) {
        catalogue.update({{syprfi::popis, right[syprav::popis]}, {syprfi::init, right[syprav::init]}},
                         asSupplied());
    }
}

/// The choice of a unit cannot depend on the unit, nor that of a location on the location.
void list(Cursor& catalogue, const Record& right, const std::vector<UnitPlaces>& units) {
    // The row with neither unit nor location stands for the whole module. With two units of three
    // locations each, an ordinary right gets 1 + 2 + 6 = 9 rows, LOKAKT gets 3 and JEDNAKT gets 1.
    listAt(catalogue, right, "", "");
    if (right[syprav::pravo] == "JEDNAKT")
        return;
    for (const UnitPlaces& unit : units) {
        listAt(catalogue, right, unit.number, "");
        if (right[syprav::pravo] == "LOKAKT")
            continue;
        for (const QString& location : unit.locations)
            listAt(catalogue, right, unit.number, location);
    }
}

// Looks only at the place of the whole module. A row that the template already has stays as it is,
// whatever its value; a new one starts with the definition's init.
void grant(Cursor& granted, const Record& right) {
    if (right[syprav::modul] == "SK" && right[syprav::pravo] == "ZAMEK")
        return;
    if (granted.seek(administratorTemplate, right[syprav::modul], "", "", right[syprav::typ],
                     right[syprav::cisl], right[syprav::pravo]))
        return;
    const Changes own{{sypris::jmeno, administratorTemplate}, {sypris::val, right[syprav::init]}};
    granted.insert(granted.newRecord().copyFrom(right).set(own), asSupplied());
}

} // namespace

void aktpris(Database& firm, RecordNumber settled) {
    Cursor definitions = firm.open(syprav::table.inSet("00"));
    Cursor catalogue = firm.open(syprfi::table.inSet("00"), "pravo");
    Cursor granted = firm.open(sypris::table.inSet("00"), "pravo");
    sybott progress("Vytvářím uživatelské přístupy", definitions.rowCount());

    Transaction transaction(firm);
    const auto places = placesOf(firm);
    for (const Record& right : definitions.all()) {
        if (const auto units = places.find(right[syprav::modul]); units != places.end()) {
            list(catalogue, right, *units);
            // With `settled` at 120, definition 120 goes no further than the catalogue, while 121
            // is granted as well.
            if (definitions.recordNumber() > settled)
                grant(granted, right);
        }
        if (right[syprav::zmena])
            definitions.update({{syprav::zmena, false}}, asSupplied());
        progress.advance();
    }
    transaction.commit();
}

void AktPrava(Database& firm) {
    Cursor definitions = firm.open(syprav::table.inSet("00"));
    definitions.setFilter(Formula("zmena"));
    // Without a marked definition the work ends here, before the units are read or a transaction
    // is begun.
    if (!definitions.top())
        return;
    Cursor catalogue = firm.open(syprfi::table.inSet("00"), "pravo");

    Transaction transaction(firm);
    const auto places = placesOf(firm);
    for (const Record& right : definitions.all()) {
        if (const auto units = places.find(right[syprav::modul]); units != places.end())
            list(catalogue, right, *units);
        definitions.update({{syprav::zmena, false}}, asSupplied());
    }
    transaction.commit();
}

} // namespace tavelorn
