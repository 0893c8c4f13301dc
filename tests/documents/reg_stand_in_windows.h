#pragma once

#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/tridy.h"

namespace tavelorn {

/// Gives the module's first unit a layout of its own, number 9, and names its document class in the class
/// list, so that a test can register a window under that class whatever the program registers.
inline QString layoutOfItsOwn(const QString& module) {
    Cursor modules = openTable(symods::table, "kod");
    modules.seek(module);
    const QString className = modules[symods::detail].trimmed() + "09";
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek(module, "01");
    units.update({{syjedn::wdno, 9}}, asStored);
    openTable(tridy::table).insert({{tridy::trida, className}});
    return className;
}

} // namespace tavelorn
