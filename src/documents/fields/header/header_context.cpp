/*
 * Looks up what the header hooks need to know about a document: unit and partner rows are sought
 * in their tables at each call, the module's settings come from the unit's module row and the
 * document's own side from its header. A seek that finds nothing gives an empty optional, which
 * the caller must test.
 */
#include "documents/fields/header/header_context.h"

#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn {

std::optional<Record> unitRow(const Unit& unit, const QString& module, const QString& number) {
    Cursor units = unit.open(syjedn::table, "jednno");
    if (!units.seek(module, number))
        return std::nullopt;
    return units.record();
}

// When the table has no such row, the row that the unit already holds stands in, so callers need
// no test.
Record freshUnitRow(const Unit& unit) {
    return unitRow(unit, unit.module(), unit.number()).value_or(unit.row());
}

Record freshFirmRow() {
    return firmRow();
}

QString moduleKind(const EditedDocument& doc) {
    return doc.unit().moduleRow()[symods::typm];
}

bool isStockModule(const EditedDocument& doc) {
    return doc.unit().moduleRow()[symods::issklad];
}

int moduleSide(const EditedDocument& doc) {
    return doc.unit().moduleRow()[symods::skstr];
}

// The module's side may be 2, which leaves the choice to each header, so only the header settles
// it.
bool isSupplierSide(const EditedDocument& doc) {
    return doc.header()[sypohb::skstr];
}

std::optional<Record> partnerCard(const Unit& unit, const QString& partnerUnit, const QString& code) {
    Cursor partners = unit.open(obprtn::table, "partner");
    if (!partners.seek(partnerUnit, code))
        return std::nullopt;
    return partners.record();
}

std::optional<Record> headerPartner(const EditedDocument& doc) {
    const Record& header = doc.header();
    return partnerCard(doc.unit(), header[sypohb::prno], header[sypohb::prkod]);
}

} // namespace tavelorn
