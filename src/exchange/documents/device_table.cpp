/*
 * Finds the device table by joining a module, CISL and a unit number, and opens it by vcislo.
 */
#include "exchange/documents/device_table.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "platform/tables/database.h"

namespace tavelorn {

std::optional<Cursor> deviceTable(const Unit& unit, bool orDefault) {
    const RightPlace place{.module = unit.module(), .unit = unit.number(), .firm = &unit.firm()};
    const QString module = IsprisText("CISLMODUL", place).trimmed();
    const QString number = IsprisText("CISLJEDN", place).trimmed();
    // Each right replaces only its own part: with CISLMODUL giving SZ and CISLJEDN blank, unit 01
    // gets SZCISL01.
    QString table =
        (module.isEmpty() ? unit.module() : module) + "CISL" + (number.isEmpty() ? unit.number() : number);
    if (!unit.firm().has(table) && orDefault)
        table = "SZCISL01";
    if (!unit.firm().has(table))
        return std::nullopt;
    return unit.firm().open(table, "vcislo");
}

} // namespace tavelorn
