/*
 * Finds the card behind a line by placing a cursor and reading its record in cardIn. A stock line
 * with a location first has its list chosen by stockListAt; other lines use the unit's own tables.
 */
#include "pricing/card.h"

#include "core/access/rights.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/vkcisl.h"

namespace tavelorn {
namespace {

Card cardIn(Cursor cards, const QString& type, const QString& code) {
    // At the end the record is blank, which is what free lines and empty codes must give.
    if (Card{type}.isFree() || code.isEmpty())
        cards.goToEnd();
    else
        cards.seek(code);
    return {type, cards.record()};
}

Cursor stockListAt(const Unit& unit, const QString& location) {
    RightPlace place = placeOf(unit, "SK");
    place.list = "CISL";
    place.location = location;
    // The first two characters of the location's setting name the set to read; without a setting
    // the unit's own stock set serves.
    const QString shared = IsprisText("CISLJEDN", place).left(2);
    return unit.firm().open(skcisl::table.inSet(shared.isEmpty() ? unit.sets().stock : shared), "kod");
}

} // namespace

QString Card::code() const {
    return row[skcisl::kod];
}

QString typeOf(const Record& line) {
    return line.has(skpzhb::typ) ? line[skpzhb::typ] : "SK";
}

Card cardOf(const Unit& unit, const QString& type, const QString& code) {
    return cardIn(unit.open(type == u"VK" ? vkcisl::table : skcisl::table, "kod"), type, code);
}

Card cardOf(const Unit& unit, const Record& line) {
    const QString type = typeOf(line), code = line[skpzhb::kod];
    if (type == u"SK" && line.has(skpzhb::lokace))
        return cardIn(stockListAt(unit, line[skpzhb::lokace]), type, code);
    return cardOf(unit, type, code);
}

} // namespace tavelorn
