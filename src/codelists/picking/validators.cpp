#include "codelists/picking/validators.h"

#include "core/messages.h"
#include "handles/skjelo.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

/// False for a range that is reversed.
template <class Bound>
bool completeRange(Bound& lower, Bound& upper) {
    if (upper == Bound())
        upper = lower;
    else if (lower == Bound())
        lower = upper;
    return lower <= upper;
}

/// The headers of the current module by their visible numbers: those of a register of asset cards or travel
/// orders are its cards and orders, which no document header carries.
Cursor headersByNumber(const Unit& unit) {
    const QString own = unit.moduleRow()[symods::soubor].trimmed();
    if (own.isEmpty())
        return unit.open(sypohb::table, "cislodokl");
    return unit.firm().open(own + unit.sets().documents, "cislodokl");
}

} // namespace

bool OVERSKLOK(const Unit& unit, const QString& location) {
    Cursor locations = unit.open(skjelo::table, "lokace");
    return locations.seek(location) && locations[skjelo::uzzamek].isEmpty();
}

bool V_CISLA(const Unit& unit, Decimal& lower, Decimal& upper, bool leavingUpper) {
    if (lower == 0 && upper == 0)
        return true;
    if (!headersByNumber(unit).seek(leavingUpper ? upper : lower))
        return !Chyba("SYMODS", 1);
    return completeRange(lower, upper) || !Chyba("SYMODS", 2);
}

bool V_DATA(Date& lower, Date& upper) {
    return completeRange(lower, upper) || !Chyba("SYMODS", 3);
}

} // namespace tavelorn
