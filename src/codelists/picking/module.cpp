#include "codelists/picking/module.h"

#include "codelists/picking/quick_pick.h"
#include "codelists/picking/validators.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

/// The list is a dialog that places itself, so the screen row and column go unused.
QString pickFromTable(const Value& /*row*/, const Value& /*column*/, const QString& table, const QString& folder,
                      const QString& tag, const QString& entry, const QString& result, const QString& filter) {
    Cursor rows = openTable(asFolder(isBlank(folder) ? session().gpathf : folder) + table.trimmed(), tag.trimmed());
    rows.setFilter(filter);
    return GENVYBER(std::move(rows), entry, result);
}

} // namespace

void registerPicking(Registry& names) {
    names.routine("GENVYBER", &pickFromTable);
    names.routine("OverPred", &OverPred);
    names.routine("VYBERJEDN", &VYBERJEDN);
    names.routine("VYBERLOK", inCurrentUnit(&VYBERLOK));
    names.routine("OVERSKLOK", inCurrentUnit(&OVERSKLOK));
    names.routine("V_CISLA", inCurrentUnit(&V_CISLA));
    names.routine("V_DATA", &V_DATA);
}

} // namespace tavelorn
