/*
 * Decides whether a reservation level or a delivered quantity typed for a request item may stand,
 * and adjusts the rest of the row to it. checkLevel tests permission and credit first, then sign,
 * open quantity and invoiced quantity, and calls the move last, so the other levels shift only for
 * an admitted value. The row in the entry is changed in place, and `puvodni` advances on success,
 * ready for the next edit.
 */
#include "documents/details/reservation_levels.h"

#include "documents/checks/credit.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/symods.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

// The comma drops the result of Chyba, so `return notice(n)` refuses whatever the message returns.
bool notice(int number) {
    return Chyba("POLOZKY", number, {.notice = true}), false;
}

/// The module of the item's own document, whose kind may differ from the current module's.
Record moduleOf(const Unit& unit, const QString& cislopz) {
    Cursor modules = openTable(symods::table, "kod");
    // The first two characters of the item number are the key of its module.
    return modules.seek(cislopz.left(2)) ? modules.record() : unit.moduleRow();
}

bool isProductionModule(const Unit& unit) {
    return isProduction(unit.moduleRow());
}

/// A product may be permitted only when its document's components are all delivered.
bool mayPermitProduct(const LevelEntry& entry) {
    const QString cislopz = entry.item[skpzhb::cislopz];
    if (!isProduction(moduleOf(entry.unit, cislopz)) || !entry.item[skpzhb::hlav])
        return true;
    return componentsDelivered(entry.unit.open(skpzhb::table, "cislopz"), cislopz);
}

// Zero agrees with both signs. A level of 5 on a quantity of -10 gives -50 and is refused.
bool signAgrees(Decimal level, Decimal previous, Decimal quantity) {
    return level * previous >= 0 && level * quantity >= 0;
}

/// Steps 3 and 4 of every level: the invoiced quantity, then the move.
bool invoicedAndMove(LevelEntry& entry, Level level, const LevelMove& move) {
    const Decimal l = entry.item[levelField(level)];
    // With mnoz 10 and mnozuc 4, a level of 7 exceeds 6 and is refused, unless the current module
    // is a production one.
    if (l > entry.item[skpzhb::mnoz] - entry.item[skpzhb::mnozuc] && !isProductionModule(entry.unit))
        return notice(29);
    // The move needs the value from before the edit, so `puvodni` may take the new one only
    // afterwards.
    if (!move(entry, level, entry.puvodni))
        return false;
    entry.puvodni = l;
    return true;
}

/// The stock row of the item's location and code, blank when there is none.
Record stockOf(const LevelEntry& entry) {
    Cursor state = entry.unit.open(skstlo::table, "kod");
    return state.seek(entry.item[skpzhb::lokace], entry.item[skpzhb::kod]) ? state.record()
                                                                           : state.newRecord();
}

} // namespace

Decimal withoutLevel(const Record& item) {
    return item[skpzhb::mnoz] - item[skpzhb::dodano] - item[skpzhb::mnpovo] - item[skpzhb::mnblok] -
           item[skpzhb::mnreze] - item[skpzhb::mnobje];
}

bool moveLevels(LevelEntry& entry, Level level, Decimal previous) {
    Cursor stored = entry.unit.open(skpzhb::table, "cislopz");
    // An item that is not stored yet has no earlier row to compare with, and nullopt is passed on.
    const std::optional<Record> before =
        stored.seek(entry.item[skpzhb::cislopz]) ? std::optional(stored.record()) : std::nullopt;
    return VALMNOZ(entry.unit, entry.item, previous, level, before, stockOf(entry), entry.serials);
}

bool checkLevel(LevelEntry& entry, Level level, const LevelMove& move) {
    Record& item = entry.item;
    const Decimal l = item[levelField(level)];
    if (level == Level::Povo) {
        // Setting the permitted level back to 0 skips this test.
        if (l != 0 && !mayPermitProduct(entry))
            return Chyba("POLOZKY", 70), false;
        if (!item[skpzhb::skstr] && Ispris("KREDITINFO", {entry.unit.module()})) {
            const DocumentNumber document(item[skpzhb::cislopz].left(12));
            if (!KONTRDOKLKREDIT(entry.unit.firm(), entry.unit.sets().documents, document, {}, {},
                                 {.reservation = true}))
                return false;
        }
    }
    if (!signAgrees(l, entry.puvodni, item[skpzhb::mnoz]))
        return notice(28);
    const Decimal open = item[skpzhb::mnoz] - item[skpzhb::dodano];
    if (l > open) {
        if (level != Level::Povo || !Ispris("NADCELKMN", {entry.unit.module()}))
            return notice(27);
        if (!Chyba("POLOZKY", 103))
            return false;
        // The quantity grows until the level just fits: with mnoz 10 and dodano 4, a confirmed
        // level of 8 exceeds the open 6 and makes mnoz 12.
        item.set(skpzhb::mnoz, l + item[skpzhb::dodano]);
    }
    return invoicedAndMove(entry, level, move);
}

bool checkDeliveredQuantity(Record& item, Decimal& puvodni) {
    const Decimal q = item[skpzhb::mnoz];
    if (q == puvodni)
        return true;
    if (q * puvodni < 0)
        return notice(33);
    const Decimal d = item[skpzhb::dodano];
    // dodano and the old quantity together are the most that can be taken. With dodano 6 and
    // puvodni 4, a new quantity of 7 leaves dodano 3, while 11 is refused.
    if (q > d + puvodni)
        return notice(32);
    item.set(skpzhb::dodano, d + puvodni - q);
    puvodni = q;
    return true;
}

} // namespace tavelorn
