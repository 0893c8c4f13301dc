#pragma once

#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "support/test_firm.h"

namespace tavelorn {

/// A second unit of received orders, OP02, and of issued invoices, FV02, each a copy of its unit 01 on the
/// same sets; OP02 reserves what its orders take.
inline void addReservingUnits(TestFirm& firm) {
    Cursor units = firm.unit("OP").open(syjedn::table, "jednno");
    for (const QString module : {"OP", "FV"}) {
        units.seek(module, "01");
        Record copy = units.record();
        units.insert(copy.set(syjedn::jednno, "02").set(syjedn::urrez, module == u"OP" ? "REZE" : ""));
    }
}

} // namespace tavelorn
