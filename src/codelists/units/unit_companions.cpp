#include "codelists/units/unit_companions.h"

#include "core/context/unit_tables.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/ucmeny.h"
#include "platform/tables/database.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

const QString firmTable = "00";

QString deliveryNoteModule(Database& firm) {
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
    if (units.seek(module, number))
        return false;
    Record companion = units.newRecord().set({{syjedn::modul, module},
                                              {syjedn::jednno, number},
                                              {syjedn::ucno, number},
                                              {syjedn::wdno, unit[syjedn::wdno]},
                                              {syjedn::nazev, unit[syjedn::nazev]}});
    if (unit[syjedn::modul] == u"SK")
        companion.set(syjedn::skno, number);
    GuardedTransaction transaction(firm);
    MainIns(units, companion);
    transaction.commit();
    createUnitTables(firm, module, number);
    return true;
}

void passBankDetails(Database& firm, const Record& bankUnit) {
    Cursor units = firm.open(syjedn::table.inSet(firmTable), "jednno");
    const auto namesIt = [&](const Record& row) {
        return row[syjedn::omodul] == bankUnit[syjedn::modul] && row[syjedn::ojednno] == bankUnit[syjedn::jednno];
    };
    if (!units.locate(namesIt))
        return;
    Record drawing = units.record();
    for (const Field<Decimal> part : {syjedn::ucet1, syjedn::ucet2, syjedn::ucet3})
        drawing.set(part, bankUnit[part]);
    for (const Field<QString> detail : {syjedn::banazev, syjedn::mena, syjedn::fob})
        drawing.set(detail, bankUnit[detail]);
    GuardedTransaction transaction(firm);
    MainEdit(units, drawing);
    transaction.commit();
}

void addFirstCurrency(Database& firm, const QString& set, const QString& currency) {
    Cursor currencies = firm.open(ucmeny::table.inSet(set), "mena");
    GuardedTransaction transaction(firm);
    MainIns(currencies, currencies.newRecord().set(ucmeny::mena, upper(currency)));
    transaction.commit();
}

} // namespace tavelorn
