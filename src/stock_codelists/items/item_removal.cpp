/*
 * Decides whether an item may be deleted, stopping with a message at the first use it finds.
 * Direct lookups come first, the walks through stock states and locations last.
 */
#include "stock_codelists/items/item_removal.h"

#include "core/messages.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"

namespace tavelorn {
namespace {

bool hasStock(const Unit& unit, const QString& code) {
    for (const Record& state : unit.open(skstlo::table, "zbkod").startingWith(code)) {
        // Any state other than zero counts, so 5 at one location and -5 at another still block
        // deletion.
        if (!state[skstlo::stav].isZero())
            return true;
    }
    return false;
}

/// Deliveries name no type; they are found by the locations at which they were made.
bool wasDelivered(const Unit& unit, const QString& code) {
    Cursor deliveries = unit.open(skzbhb::table, "lkod");
    for (const Record& location : unit.open(skjelo::table, "lokace").all()) {
        if (deliveries.seek(location[skjelo::lokace], code))
            return true;
    }
    return false;
}

} // namespace

bool mayDeleteItem(const Unit& unit, const QString& type, const QString& code) {
    if (unit.open(skpzhb::table, "dkod").seek(type, code))
        return Chyba("SKCISL", 5), false;
    if (unit.open(skuchb::table, "dkod").seek(type, code))
        return Chyba("SKCISL", 107), false;
    // The lookups below go by code alone, so for another type they would find the stock item of
    // the same code.
    if (type != u"SK")
        return true;
    if (hasStock(unit, code))
        return Chyba("SKCISL", 105), false;
    if (wasDelivered(unit, code))
        return Chyba("SKCISL", 106), false;
    return true;
}

} // namespace tavelorn
