/*
 * Leads from a unit's module to the kind of its items, and from the kind to their table and key,
 * so that saving code need not name tables itself.
 */
#include "documents/saving/item_kind.h"

#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/uccppl.h"
#include "rules/module_kinds.h"

namespace tavelorn {

ItemKind itemKindOf(const Unit& unit) {
    const Record& module = unit.moduleRow();
    // Tested first, because the chain below ends in Delivery and would take a module without items
    // for one.
    if (!hasItems(module))
        throw Error("Doklady modulu " + unit.module() + " nemají položky.");
    return isTravel(module)            ? ItemKind::Travel
           : keepsRequests(module)     ? ItemKind::Request
           : keepsInvoiceItems(module) ? ItemKind::Invoice
                                       : ItemKind::Delivery;
}

Field<QString> keyOf(ItemKind kind) {
    // Travel shares the last branch with Invoice: openItems passes on only the name of the field,
    // and both tables are keyed by CISLOUC.
    return kind == ItemKind::Request    ? skpzhb::cislopz
           : kind == ItemKind::Delivery ? skzbhb::cislozb
                                        : skuchb::cislouc;
}

Cursor openItems(const Unit& unit, ItemKind kind) {
    const TableStem table = kind == ItemKind::Request    ? skpzhb::table
                            : kind == ItemKind::Invoice  ? skuchb::table
                            : kind == ItemKind::Delivery ? skzbhb::table
                                                         : uccppl::table;
    return unit.open(table, keyOf(kind).name());
}

Cursor openHeaders(const Unit& unit) {
    return unit.open(headerStem(unit.moduleRow()), "doklad");
}

} // namespace tavelorn
