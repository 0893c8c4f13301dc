/*
 * Writes the rows that a new unit depends on: a partner unit in another module, the bank details
 * of the unit that draws on it, a first currency and the first locations. Each function opens its
 * tables in the given firm, leaves early where its own check finds nothing to do, and commits its
 * own transaction. A later failure therefore does not undo an earlier step.
 */
#include "codelists/units/unit_companions.h"

#include "core/context/unit_tables.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/ucmeny.h"
#include "platform/tables/database.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

const QString firmTable = "00";

QString deliveryNoteModule(Database& firm) {
    // Searches in order of `kod`, so of several modules with this type the lowest code wins.
    Cursor modules = firm.open(symods::table.inSet(firmTable), "kod");
    return modules.locate([](const Record& module) { return module[symods::skltyp] == u"ZBHB"; })
               ? modules[symods::kod]
               : QString("DL");
}

} // namespace

QString companionModule(Database& firm, const QString& module) {
    if (module == u"UC")
        return "DO";
    if (module == u"SK")
        return deliveryNoteModule(firm);
    return {};
}

bool addCompanionUnit(Database& firm, const Record& unit) {
    const QString module = companionModule(firm, unit[syjedn::modul]);
    if (module.isEmpty())
        return false;
    const QString number = unit[syjedn::jednno];
    Cursor units = firm.open(syjedn::table.inSet(firmTable), "jednno");
    // An existing companion is left as it is, and its tables are not touched.
    if (units.seek(module, number))
        return false;
    // By default the companion posts to the set of its own number: UC 02 gets DO 02 with ucno 02.
    Record companion = units.newRecord().set({{syjedn::modul, module},
                                              {syjedn::jednno, number},
                                              {syjedn::ucno, number},
                                              {syjedn::wdno, unit[syjedn::wdno]},
                                              {syjedn::nazev, unit[syjedn::nazev]}});
    // A stock unit's delivery notes are posted where the stock unit is: an accounting set of the stock's own
    // number may not exist, and the first delivery would fail on its missing tables.
    if (unit[syjedn::modul] == u"SK") {
        // For stock unit SK 03 with ucno 01 the companion gets skno 03 and ucno 01. If the stock's
        // ucno is blank, ucno stays 03.
        companion.set(syjedn::skno, number);
        if (!unit[syjedn::ucno].trimmed().isEmpty())
            companion.set(syjedn::ucno, unit[syjedn::ucno]);
    }
    GuardedTransaction transaction(firm);
    MainIns(units, companion);
    transaction.commit();
    // The tables are created only after the row is committed, outside the transaction.
    createUnitTables(firm, module, number);
    return true;
}

void passBankDetails(Database& firm, const Record& bankUnit) {
    Cursor units = firm.open(syjedn::table.inSet(firmTable), "jednno");
    const auto namesIt = [&](const Record& row) {
        return row[syjedn::omodul] == bankUnit[syjedn::modul] &&
               row[syjedn::ojednno] == bankUnit[syjedn::jednno];
    };
    // Only the first match in order of module and number is filled; with no match nothing is
    // written.
    if (!units.locate(namesIt))
        return;
    Record drawing = units.record();
    for (const Field<Decimal> part : {syjedn::ucet1, syjedn::ucet2, syjedn::ucet3})
        drawing.set(part, bankUnit[part]);
    // A bank unit keeps its IBAN in `fob`, so this copy carries the IBAN and not terms of
    // delivery.
    for (const Field<QString> detail : {syjedn::banazev, syjedn::mena, syjedn::fob})
        drawing.set(detail, bankUnit[detail]);
    GuardedTransaction transaction(firm);
    MainEdit(units, drawing);
    transaction.commit();
}

void addFirstCurrency(Database& firm, const QString& set, const QString& currency) {
    Cursor currencies = firm.open(ucmeny::table.inSet(set), "mena");
    GuardedTransaction transaction(firm);
    // Stored in capitals, so "eur" becomes "EUR".
    MainIns(currencies, currencies.newRecord().set(ucmeny::mena, upper(currency)));
    transaction.commit();
}

void addFirstLocations(Database& firm, const QString& set) {
    Database& templates = Database::at(templateFolder);
    const QString first = skjelo::table.inSet("01");
    // Both the template's table and the new set's must exist; otherwise the set is left without
    // locations.
    if (!templates.has(first) || !firm.has(skjelo::table.inSet(set)))
        return;
    Cursor locations = firm.open(skjelo::table.inSet(set), "lokace");
    // One existing location is enough to stop the copying, so a repeated call adds no duplicates.
    if (locations.rowCount() > 0)
        return;
    GuardedTransaction transaction(firm);
    // Only the code and the name are taken over; the other fields keep the values of a new record.
    for (const Record& model : templates.open(first).all())
        MainIns(locations, locations.newRecord().set({{skjelo::lokace, model[skjelo::lokace]},
                                                      {skjelo::loknazev, model[skjelo::loknazev]}}));
    transaction.commit();
}

} // namespace tavelorn
