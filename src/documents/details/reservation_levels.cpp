#include "documents/details/reservation_levels.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/symods.h"
#include "platform/formula/registry.h"
#include "rules/module_kinds.h"

#include <array>

namespace tavelorn {
namespace {

/// From the top: permitted, blocked, reserved, ordered.
constexpr std::array<Field<Decimal>, 4> ranked{skpzhb::mnpovo, skpzhb::mnblok, skpzhb::mnreze,
                                               skpzhb::mnobje};

int rankOf(Level level) {
    switch (level) {
    case Level::Povo: return 0;
    case Level::Blok: return 1;
    case Level::Reze: return 2;
    case Level::Obje: return 3;
    }
    return 3;
}

Field<Decimal> fieldOf(Level level) {
    return ranked[rankOf(level)];
}

bool notice(int number) {
    return Chyba("POLOZKY", number, {.notice = true}), false;
}

/// The module of the item's own document, whose kind may differ from the current module's.
Record moduleOf(const Unit& unit, const QString& cislopz) {
    Cursor modules = openTable(symods::table, "kod");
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
    bool stored = false;
    Decimal open;
    for (const Record& row :
         entry.unit.open(skpzhb::table, "cislopz").startingWith(Prefix{cislopz.left(12)})) {
        stored = true;
        if (!row[skpzhb::hlav])
            open += row[skpzhb::mnoz] - row[skpzhb::dodano];
    }
    return stored && open == 0;
}

bool signAgrees(Decimal level, Decimal previous, Decimal quantity) {
    return level * previous >= 0 && level * quantity >= 0;
}

/// Steps 3 and 4 of every level: the invoiced quantity, then the move.
bool invoicedAndMove(LevelEntry& entry, Level level, const LevelMove& move) {
    const Decimal l = entry.item[fieldOf(level)];
    if (l > entry.item[skpzhb::mnoz] - entry.item[skpzhb::mnozuc] && !isProductionModule(entry.unit))
        return notice(29);
    if (!move(entry, level, entry.puvodni))
        return false;
    entry.puvodni = l;
    return true;
}

/// What the location can still give out: stock less what is blocked and permitted, with permitted receipts
/// for goods on commission.
Decimal stockToPermit(const LevelEntry& entry) {
    Cursor state = entry.unit.open(skstlo::table, "kod");
    if (!state.seek(entry.item[skpzhb::lokace], entry.item[skpzhb::kod]))
        return 0;
    Decimal free = state[skstlo::stav] - state[skstlo::blkvyd] - state[skstlo::povvyd];
    Cursor card = entry.unit.open(skcisl::table, "kod");
    if (card.seek(entry.item[skpzhb::kod]) && card[skcisl::komise])
        free += state[skstlo::povprij];
    return free;
}

void markPermittedSerials(LevelEntry& entry, bool permitted) {
    if (!entry.serials)
        return;
    const QString line = entry.item[skpzhb::cislopz];
    Cursor rows = entry.serials->clone();
    for (bool more = rows.top(); more; more = rows.next()) {
        if (rows[skschb::cislopz] == line && rows[skschb::cislouc].isEmpty() && !rows[skschb::zruseno])
            rows.update({{skschb::urrez, permitted ? "P" : ""}, {skschb::zmena, true}});
    }
}

} // namespace

QString levelCode(Level level) {
    switch (level) {
    case Level::Obje: return "OBJE";
    case Level::Reze: return "REZE";
    case Level::Blok: return "BLOK";
    case Level::Povo: return "POVO";
    }
    return {};
}

Decimal withoutLevel(const Record& item) {
    Decimal rest = item[skpzhb::mnoz] - item[skpzhb::dodano];
    for (Field<Decimal> level : ranked)
        rest -= item[level];
    return rest;
}

bool moveLevels(LevelEntry& entry, Level level, Decimal previous) {
    Record& item = entry.item;
    if (!entry.unit.open(skpzhb::table, "cislopz").seek(item[skpzhb::cislopz]))
        return false;
    const int rank = rankOf(level);
    const Decimal now = item[ranked[rank]];
    // The row holds the typed value already; what was out before had the previous one.
    const bool goesOut = level == Level::Povo || level == Level::Blok;
    const Decimal outBefore = item[skpzhb::mnpovo] + item[skpzhb::mnblok] - (goesOut ? now - previous : 0_d);

    if (now > previous) {
        Decimal needed = now - previous;
        for (int lower = rank + 1; lower < 4 && needed > 0; ++lower) {
            const Decimal taken = std::min(needed, item[ranked[lower]]);
            item.add(ranked[lower], -taken);
            needed -= taken;
        }
        Decimal excess = -withoutLevel(item);
        for (int higher = rank - 1; higher >= 0 && excess > 0; --higher) {
            Decimal floor = 0;
            if (higher == 0 && !isProductionModule(entry.unit))
                floor = std::max(0_d, item[skpzhb::mnozuc] - item[skpzhb::dodano]);
            const Decimal taken = std::min(excess, std::max(0_d, item[ranked[higher]] - floor));
            item.add(ranked[higher], -taken);
            excess -= taken;
        }
    } else if (now < previous && rank < 3) {
        item.add(ranked[rank + 1], previous - now);
    }

    const Decimal raisedOut = item[skpzhb::mnpovo] + item[skpzhb::mnblok] - outBefore;
    if (!item[skpzhb::skstr] && raisedOut > 0 && raisedOut > stockToPermit(entry))
        return notice(6);
    if (level == Level::Povo && now != previous)
        markPermittedSerials(entry, now > previous);
    return true;
}

bool checkLevel(LevelEntry& entry, Level level, const LevelMove& move) {
    Record& item = entry.item;
    const Decimal l = item[fieldOf(level)];
    if (level == Level::Povo) {
        if (l != 0 && !mayPermitProduct(entry))
            return notice(70);
        if (!item[skpzhb::skstr] && Ispris("KREDITINFO", {entry.unit.module()})) {
            const Value allowed = registry().call(
                "KONTRDOKLKREDIT",
                {entry.unit.sets().documents, item[skpzhb::cislopz].left(12), QString(), QString(), 0, 0, 1});
            if (allowed.isEmpty())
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
    if (q > d + puvodni)
        return notice(32);
    item.set(skpzhb::dodano, d + puvodni - q);
    puvodni = q;
    return true;
}

} // namespace tavelorn
