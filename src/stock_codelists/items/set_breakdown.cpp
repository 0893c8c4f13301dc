/*
 * Answers two questions about sets, one from the breakdown rows and one from the item cards,
 * through a cursor opened for each call.
 */
#include "stock_codelists/items/set_breakdown.h"

#include "handles/skcisl.h"
#include "handles/skvkus.h"

namespace tavelorn {

std::vector<SetComponent> setComponents(const Unit& unit, const QString& set) {
    std::vector<SetComponent> components;
    Cursor rows = unit.firm().open(skvkus::table.inSet(unit.sets().stock), "kod");
    for (const Record& row : rows.startingWith(set)) {
        if (!row[skvkus::zruseno])
            components.push_back({row[skvkus::typ], row[skvkus::kompkod], row[skvkus::mnoz]});
    }
    return components;
}

bool isSet(const Unit& unit, const QString& code) {
    Cursor cards = unit.firm().open(skcisl::table.inSet(unit.sets().items), "kod");
    // The order matters: a blank code is never sought, and `rozklad` is read only after the seek
    // has found the card.
    return !code.trimmed().isEmpty() && cards.seek(code) && cards[skcisl::rozklad];
}

} // namespace tavelorn
