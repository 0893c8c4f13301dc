/*
 * Holds each item's ordered quantity against what counts as done for it, and stops at the first
 * difference.
 */
#include "workflow/actions/items/delivery_check.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/skpzhb.h"
#include "platform/formula/variables.h"

namespace tavelorn {

bool STKONTRDOD(const Unit& unit, const DocumentNumber& doklad) {
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(doklad)) {
        // With mnoz 5, mnpovo 2 and dodano 3, an item of another type passes (2 + 3), but an "SK"
        // item is refused (3).
        const Decimal done =
            item[skpzhb::typ] == "SK" ? item[skpzhb::dodano] : item[skpzhb::mnpovo] + item[skpzhb::dodano];
        if (item[skpzhb::mnoz] != done) {
            const Scope lent{{"_polozka", item[skpzhb::kod]}};
            Chyba("STAVY", 35);
            return false;
        }
    }
    return true;
}

} // namespace tavelorn
