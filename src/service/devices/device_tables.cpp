/*
 * Finds, opens and where needed creates the tables that hold the components and dated price lists
 * of serviced devices. For module SZ the unit comes from the session through one helper, so
 * rights, components and prices all follow the same service unit. ensurePriceTable also takes
 * another module and unit, and builds the table from a definition put together in code.
 */
#include "service/devices/device_tables.h"

#include "core/context/session.h"
#include "handles/szceny.h"
#include "handles/szkomp.h"
#include "platform/tables/database.h"

namespace tavelorn {
namespace {

// A blank unit falls back to 01, so a table name built from it always carries a unit.
QString serviceUnit() {
    const QString unit = session().currentUnit("SZ");
    return unit.trimmed().isEmpty() ? QString("01") : unit;
}

} // namespace

RightPlace devicePlace() {
    return {.module = "SZ", .list = "CISL", .unit = serviceUnit()};
}

int componentSlots(const Record& row) {
    return row.has("KOMP30") ? 30 : 20;
}

Cursor openComponents(Database& firm) {
    return firm.open(szkomp::table.inSet(serviceUnit()), "vcislo", Direction::Descending);
}

Cursor openPriceLists(Database& firm, int slots) {
    ensurePriceTable(firm, "SZ", serviceUnit(), slots);
    return firm.open(priceTableName("SZ", serviceUnit()), "vcislo", Direction::Descending);
}

QString priceTableName(const QString& module, const QString& unit) {
    return module + "CENY" + unit;
}

// The slot count matters only at creation: a table made with 20 slots keeps them even if a later
// call passes 30.
void ensurePriceTable(Database& firm, const QString& module, const QString& unit, int slots) {
    const QString name = priceTableName(module, unit);
    if (!firm.has(name))
        firm.create(priceTableDefinition(name, slots));
}

TableDefinition priceTableDefinition(const QString& name, int slots) {
    const auto field = &FieldDefinition::parse;
    std::vector<FieldDefinition> fields{field(szceny::vcislo.name(), "C 32"),
                                        field(szceny::datum.name(), "D")};
    // With 20 slots this adds KOMP1, CENA1 up to KOMP20, CENA20, which is 40 fields after the
    // serial number and date.
    for (int slot = 1; slot <= slots; ++slot) {
        fields.push_back(field(QString("KOMP%1").arg(slot), "C 20"));
        fields.push_back(field(QString("CENA%1").arg(slot), "N 12,2"));
    }
    for (const auto& [handle, type] : {std::pair<FieldHandle, const char*>{szceny::cenazet, "N 12,2"},
                                       {szceny::zmena, "L"},
                                       {szceny::zruseno, "L"},
                                       {szceny::nrrec, "I 9"}})
        fields.push_back(field(handle.name(), type));
    // DTOS turns the date into sortable text, so the rows of one serial number lie in date order.
    // Read descending, as openPriceLists does, the newest list comes first.
    return {.name = upper(name),
            .fields = std::move(fields),
            .tags = {{"VCISLO", "VCISLO+DTOS(DATUM)"}, {"NRREC", "NRREC"}}};
}

} // namespace tavelorn
