/*
 * Moves the undelivered quantity of a request between four levels, where a change to one level is
 * paid for by the others. VALMNOZ does this for one level the user has edited, ZMENVSREZE raises
 * or lowers many rows at once, and POVODOD permits the current item by choosing a target quantity
 * and handing it to VALMNOZ. All three read the row into a Request, work on that copy and write it
 * back, so the row's other levels change together or not at all. Stock rows are read to set limits
 * and warnings but are not written here; the marks on serial rows follow the permitted level.
 */
#include "documents/checks/reservation_levels.h"

#include "core/messages.h"
#include "documents/fields/edited_item.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "platform/tables/held_reads.h"
#include "platform/values/clock.h"
#include "pricing/card.h"
#include "pricing/lines/line_quantity.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

/// The quantities of a request: ordered, delivered, invoiced and the four levels.
struct Request {
    // The levels o, r, b and p share what is undelivered, q - d. They may add up to less, and the
    // rest is then at no level.
    Decimal q, d, invoiced, o, r, b, p;
};

// The values fill Request by position, so their order has to match the order in which its members
// are declared.
Request read(const Record& row) {
    return {row[skpzhb::mnoz],   row[skpzhb::dodano], row[skpzhb::mnozuc], row[skpzhb::mnobje],
            row[skpzhb::mnreze], row[skpzhb::mnblok], row[skpzhb::mnpovo]};
}

// The ordered and invoiced quantities are not written back, so no level change can alter them. The
// delivered one is, because POVODOD may turn it back into a permitted quantity.
void write(Record& row, const Request& levels) {
    row.set(skpzhb::mnobje, levels.o)
        .set(skpzhb::mnreze, levels.r)
        .set(skpzhb::mnblok, levels.b)
        .set(skpzhb::mnpovo, levels.p)
        .set(skpzhb::dodano, levels.d);
}

/// What must stay permitted when a higher level gives way: what is invoiced and not yet delivered.
Decimal permittedFloor(const Unit& unit, const Request& n) {
    // Production has no floor. Elsewhere 5 invoiced and 2 delivered give 3, and once deliveries
    // reach the invoiced quantity the max holds the floor at 0.
    return isProduction(unit.moduleRow()) ? Decimal(0) : std::max(Decimal(0), n.invoiced - n.d);
}

// The most a lower level can take while the floor stays permitted; it equals q - d -
// permittedFloor. With 10 ordered, 2 delivered and 5 invoiced it is 5.
Decimal ceilingBase(const Unit& unit, const Request& n) {
    return isProduction(unit.moduleRow()) ? n.q - n.d : n.q - std::max(n.d, n.invoiced);
}

bool isStockItem(const Record& item) {
    return typeOf(item) == u"SK";
}

// Only these rows are held to the stock limit and can raise the warning about reserved stock;
// receipts and rows that are no stock item pass both.
bool isIssueOfStock(const Record& item) {
    return isStockItem(item) && !item[skpzhb::skstr];
}

// The switch is a word inside the free text of the firm's comment, so editing that text changes
// how serial numbers are marked.
bool keepsNumbersInLayers(const Unit& unit) {
    return unit.firm().comment().contains("SCROHB");
}

enum class Marks { Keep, Set, SetWithDelivery, Clear };

/// Marks the item's serial numbers permitted, or takes the mark off those not yet invoiced.
void mark(const Unit& unit, Cursor* serials, const QString& itemKey, Marks marks, bool all = false) {
    // A document without serial rows passes null here, so callers need not test for it.
    if (!serials || marks == Marks::Keep)
        return;
    const bool toDelivery = marks == Marks::SetWithDelivery && keepsNumbersInLayers(unit);
    Cursor rows = serials->clone();
    for (bool more = rows.top(); more; more = rows.next()) {
        Record row = rows.record();
        // Without `all`, rows that already carry an invoice key are passed over, on setting the
        // mark as well as on clearing it.
        if (row[skschb::cislopz] != itemKey || (!all && !row[skschb::cislouc].isEmpty()))
            continue;
        row.set(skschb::urrez, marks == Marks::Clear ? "" : "P");
        // A filled cislozb also takes the row out of what SUMSC counts as permitted and not
        // delivered.
        if (toDelivery)
            row.set(skschb::cislozb, row[skschb::cislopz]);
        rows.update(row);
    }
}

/// P, O or any level that gives way when those above take more than the document orders.
void yieldPermitted(const Unit& unit, Request& n, Decimal wanted, Marks& marks) {
    // With q 10, d 2 and 5 invoiced the ceiling is 5: a wanted 4 leaves p = 10 - 2 - 4 = 4, while
    // a wanted 6 exceeds it and p drops to the floor of 3.
    n.p = ceilingBase(unit, n) < wanted ? permittedFloor(unit, n) : n.q - n.d - wanted;
    marks = Marks::Clear;
}

} // namespace

// Case and surrounding blanks do not matter. Callers have to expect an empty result, since a row
// may be at no level.
std::optional<Level> levelNamed(const QString& name) {
    const QString upper = name.trimmed().toUpper();
    if (upper == u"OBJE")
        return Level::Obje;
    if (upper == u"REZE")
        return Level::Reze;
    if (upper == u"BLOK")
        return Level::Blok;
    if (upper == u"POVO")
        return Level::Povo;
    return std::nullopt;
}

QString levelCode(Level level) {
    switch (level) {
    case Level::Obje: return "OBJE";
    case Level::Reze: return "REZE";
    case Level::Blok: return "BLOK";
    case Level::Povo: return "POVO";
    }
    return {};
}

Field<Decimal> levelField(Level level) {
    switch (level) {
    case Level::Obje: return skpzhb::mnobje;
    case Level::Reze: return skpzhb::mnreze;
    case Level::Blok: return skpzhb::mnblok;
    case Level::Povo: return skpzhb::mnpovo;
    }
    return skpzhb::mnobje;
}

Decimal stockForPermitting(const Unit& unit, const Record& item, const Record& stock) {
    if (!isStockItem(item))
        return 0;
    // Reserved stock is not deducted here; callers that need what nobody has reserved subtract
    // rezvyd themselves. With 10 on hand, 2 blocked and 3 permitted the result is 5, and 9 for a
    // consignment item with 4 permitted to come.
    Decimal available = stock[skstlo::stav] - stock[skstlo::blkvyd] - stock[skstlo::povvyd];
    if (cardOf(unit, item).row[skcisl::komise])
        available += stock[skstlo::povprij];
    return available;
}

bool VALMNOZ(const Unit& unit, Record& item, Decimal previous, Level level,
             const std::optional<Record>& stored, const Record& stock, Cursor* serials) {
    // Without the row as it was before the change there is nothing to measure the raise against.
    if (!stored)
        return false;
    Request n = read(item);
    const Request s = read(*stored);
    const Decimal old = previous;
    const bool issue = isIssueOfStock(item);
    const Decimal forPermitting = stockForPermitting(unit, item, stock);
    const Decimal free = isStockItem(item) ? forPermitting - stock[skstlo::rezvyd] : Decimal(0);
    // What the stored row already holds is credited against the new value, so only the increase
    // has to fit the stock. With 3 available and 2 held, a raise to 5 passes and one to 6 is
    // refused.
    const Decimal storedHeld = s.p + s.b;
    // A refusal leaves before `write`, so the item then holds just the caller's change, with its
    // other levels and the serial marks untouched.
    const auto refuse = [&] {
        tellShortage(6, forPermitting, item.has(skpzhb::mjedn) ? item[skpzhb::mjedn] : QString());
        return false;
    };
    // What the change takes from stock that other documents have reserved.
    const auto warnIfReserved = [&] {
        // While q and d stay the same, this is how far the new p + b exceeds the stored p + b + r.
        // The request's own reservation is thus not counted as taken from others.
        if (issue && (s.q - s.d - s.p - s.b - s.r) - (n.q - n.d - n.p - n.b) > free)
            Chyba("POLOZKY", 26);
    };
    Marks marks = Marks::Keep;

    switch (level) {
    case Level::Povo:
        // Blocked units turn into permitted ones first. Only a raise that needs more than these
        // goes to the stock check and the lower levels.
        if (old < n.p && old + n.b < n.p) {
            if (issue && forPermitting < n.p - storedHeld)
                return refuse();
            const Decimal raised = n.p - (old + n.b);
            if (raised > n.r) {
                // With p raised from 2 to 7, b 1, r 1 and o 6, the raise beyond the blocked unit
                // is 4. It uses up r, and o becomes 2 + 1 + 1 + 6 - 7 = 3, so the total stays 10.
                n.o = raised > n.r + n.o ? Decimal(0) : old + n.b + n.r + n.o - n.p;
                n.r = 0;
                warnIfReserved();
            } else {
                n.r = old + n.b + n.r - n.p;
            }
            n.b = 0;
            marks = Marks::Set;
        } else {
            // Serves both directions: lowering p from 5 to 2 with b 1 gives b 4, and raising it
            // from 2 to 4 with b 5 gives b 3. Reserved and ordered stay as they are.
            n.b = old + n.b - n.p;
            // Lowered by hand, the numbers stay marked while anything stays permitted.
            marks = n.p > old ? Marks::SetWithDelivery : n.p == 0 ? Marks::Clear : Marks::Keep;
        }
        break;
    case Level::Blok:
        if (old < n.b) {
            if (issue && forPermitting < n.b - storedHeld)
                return refuse();
            // The raise is taken from r, then from o, and only then from p. With b raised from 1
            // to 5, r 2 and o 3, r falls to 0 and o to 1 + 2 + 3 - 5 = 1.
            if (n.b - old > n.r) {
                if (n.b - (old + n.r) > n.o) {
                    if (n.q - n.d - n.p < n.b)
                        yieldPermitted(unit, n, n.b, marks);
                    else
                        warnIfReserved();
                    n.o = 0;
                } else {
                    warnIfReserved();
                    n.o = old + n.r + n.o - n.b;
                }
                n.r = 0;
            } else {
                n.r = old + n.r - n.b;
            }
        } else {
            // A lowered block falls back to the reserved level, the next one down.
            n.r = old + n.r - n.b;
        }
        break;
    case Level::Reze:
        // A raise that the ordered quantity can cover needs nothing from the levels above and goes
        // to the else branch, which also handles a lowered value.
        if (old < n.r && n.r - old > n.o) {
            if (n.q - n.d - n.p - n.b < n.r) {
                if (n.q - n.d - n.p < n.r) {
                    yieldPermitted(unit, n, n.r, marks);
                    n.b = 0;
                } else {
                    // The blocked level gives way before the permitted one. With q 10, d 0, p 4
                    // and b 3, a reservation of 5 leaves b = 10 - 5 - 4 = 1 and p as it was.
                    n.b = n.q - n.d - n.r - n.p;
                }
            }
            n.o = 0;
        } else {
            n.o = old + n.o - n.r;
        }
        break;
    case Level::Obje:
        // Lowering the lowest level passes nothing on; the difference is then at no level.
        if (n.o <= old)
            break;
        if (n.q - n.d - n.p - n.b - n.r < n.o) {
            if (n.q - n.d - n.p - n.b < n.o) {
                if (n.q - n.d - n.p < n.o) {
                    yieldPermitted(unit, n, n.o, marks);
                    n.b = 0;
                } else {
                    n.b = n.q - n.d - n.o - n.p;
                }
            }
            n.r = 0;
        } else {
            n.r = n.q - n.d - n.p - n.b - n.o;
        }
        break;
    }
    // Reached only when the change is accepted. The serial marks go last, so that a refused change
    // leaves them alone.
    write(item, n);
    mark(unit, serials, item[skpzhb::cislopz], marks);
    return true;
}

namespace {

struct Flags {
    bool partly = false;
    bool reserved = false;
};

/// Takes what a higher level gets from the reserved quantity first, then from the ordered one.
void takeFromBelow(Request& n, Decimal amount) {
    // With an amount of 3, r 2 and o 5, r becomes 0 and o becomes 4. Units that were at no level
    // make the amount larger than both, so o is held at 0.
    const Decimal fromReserved = std::min(amount, n.r);
    n.r -= fromReserved;
    n.o = std::max(Decimal(0), n.o - (amount - fromReserved));
}

// Works on one row and leaves the writing to its caller. Ordered and reserved are filled without
// asking the stock; blocked and permitted go only as far as it reaches, and a shortfall is
// reported through `flags`.
void raise(const Unit& unit, Level level, Request& n, const Record& item, const Record& stock, Flags& flags,
           Cursor* serials) {
    const bool stockItem = isStockItem(item), issue = isIssueOfStock(item);
    const Decimal s = stockForPermitting(unit, item, stock);
    const Decimal f = stockItem ? s - stock[skstlo::rezvyd] : Decimal(0);
    // What the row already has blocked or permitted needs no new stock, so only the remainder is
    // compared. Receipts and rows that are no stock item always count as covered.
    const bool covered = s >= n.q - (n.b + n.p + n.d) || !stockItem || item[skpzhb::skstr];
    const auto partly = [&] {
        // Reserved stock of others is involved only if the reserved total is larger than this
        // row's own reservation. The test must come before takeFromBelow, which lowers n.r.
        if (issue && s != f && stock[skstlo::rezvyd] > n.r)
            flags.reserved = true;
        takeFromBelow(n, s);
        flags.partly = true;
    };
    switch (level) {
    // Takes up just what is at no level yet; quantities already at a higher level stay there.
    case Level::Obje: n.o = n.q - (n.r + n.b + n.p + n.d); break;
    case Level::Reze:
        n.r = n.q - (n.b + n.p + n.d);
        n.o = 0;
        break;
    case Level::Blok:
        if (covered) {
            flags.reserved |= issue && n.q - n.d - n.p > f;
            n.b = n.q - (n.p + n.d);
            n.r = n.o = 0;
        } else {
            n.b += s;
            partly();
        }
        break;
    case Level::Povo:
        // A fully delivered row has nothing to permit. Leaving here also keeps its serial rows
        // from being marked.
        if (n.q - n.d == 0)
            break;
        if (covered) {
            flags.reserved |= issue && n.q - n.d > f;
            n.p = n.q - n.d;
            n.b = n.r = n.o = 0;
            // Only a fully covered raise marks serial numbers, and here the invoiced ones as well.
            if (stockItem)
                mark(unit, serials, item[skpzhb::cislopz], Marks::SetWithDelivery, true);
        } else {
            // The row's blocked units become permitted along with the available stock. With q 10,
            // d 0, p 1, b 2, r 3, o 4 and 5 available, p becomes 8, r 0 and o 2.
            n.p += n.b + s;
            n.b = 0;
            partly();
        }
        break;
    }
}

void lower(const Unit& unit, std::optional<Level> level, Request& n, const Record& item, Cursor* serials) {
    // Rows are left alone when more is invoiced than permitted and delivered together, or when
    // something is invoiced and nothing is permitted.
    if (n.p + n.d - n.invoiced < 0 || (n.p <= 0 && n.invoiced != 0) || level == Level::Povo)
        return;
    // Splits p into a part that may move down and the floor that stays: with p 6, d 2 and 5
    // invoiced, 3 move and 3 remain permitted.
    const Decimal movable = isProduction(unit.moduleRow()) ? n.p : std::min(n.p, n.p + n.d - n.invoiced);
    const Decimal floor = permittedFloor(unit, n);
    // Without a level the quantities are dropped instead of moved, so the row keeps only its
    // permitted floor.
    if (!level) {
        n.b = n.r = n.o = 0;
    } else if (level == Level::Blok) {
        n.b += movable;
    } else if (level == Level::Reze) {
        // Everything above the target level comes down into it; what is below the target is left
        // as it was.
        n.r += n.b + movable;
        n.b = 0;
    } else {
        n.o += n.r + n.b + movable;
        n.r = n.b = 0;
    }
    n.p = floor;
    if (isStockItem(item))
        mark(unit, serials, item[skpzhb::cislopz], Marks::Clear);
}

} // namespace

int ZMENVSREZE(const Unit& unit, Cursor& items, const BulkLevel& change) {
    Flags flags;
    Cursor state = unit.open(skstlo::table, "kod");
    Cursor rows = items.clone();
    // The stock states of all the rows are read at once, not one round trip a row.
    HeldReads states;
    std::vector<std::function<void()>> seeks;
    for (const Record& item : items.clone().all()) {
        // Location and code are captured by value because the seeks run after this loop, when
        // `item` is gone. The row test is the same as in the main loop below.
        if (!change.rows || change.rows(item))
            seeks.push_back([&, location = item[skpzhb::lokace], code = item[skpzhb::kod]] {
                state.seek(location, code);
            });
    }
    states.readAhead(seeks);
    const HoldReads held(states);
    for (bool more = rows.top(); more; more = rows.next()) {
        Record item = rows.record();
        if (change.rows && !change.rows(item))
            continue;
        // A missing stock row counts as none.
        const Record stock =
            state.seek(item[skpzhb::lokace], item[skpzhb::kod]) ? state.record() : state.newRecord();
        // With `raise` set but no level given, neither branch runs and the row stays unchanged.
        Request n = read(item);
        if (change.raise && change.level)
            raise(unit, *change.level, n, item, stock, flags, change.serials);
        else if (!change.raise)
            lower(unit, change.level, n, item, change.serials);
        // Unchanged rows get no stamp and no update. A row that found no stock at all can end here
        // and still count in the result, since `raise` has set its flag already.
        Record changed = item;
        write(changed, n);
        if (changed == item)
            continue;
        changed.set(skpzhb::zmena, true)
            .set(skpzhb::povolil, session().gaktjmeno)
            .set(skpzhb::datpovo, Clock::today());
        if (!change.confirmed.isEmpty())
            changed.set(skpzhb::datdod, change.confirmed);
        // Rows that are no stock item have their target location emptied, not left as it was.
        if (!change.targetLocation.isEmpty())
            changed.set(skpzhb::cillok, isStockItem(item) ? change.targetLocation : QString());
        rows.update(changed);
    }
    if (flags.partly && flags.reserved)
        return 1;
    return flags.partly ? 2 : flags.reserved ? 3 : 0;
}

} // namespace tavelorn

namespace tavelorn {
namespace {

/// Puts the item on the unit's default level, and lets the others follow.
void toDefaultLevel(const Unit& unit, Record& item, Decimal quantity, const Record& before,
                    const Record& stock, Cursor* serials) {
    const std::optional<Field<Decimal>> field = defaultLevel(unit);
    if (!field)
        return;
    // The level is found from the field's name without its first two letters, MNPOVO giving POVO.
    // It is used unchecked, so defaultLevel has to return one of the four level fields.
    const std::optional<Level> level = levelNamed(field->name().mid(2));
    // The old value must be read before the new one is set, because VALMNOZ works out the raise
    // from both.
    const Decimal previous = item[*field];
    item.set(*field, quantity);
    VALMNOZ(unit, item, previous, *level, before, stock, serials);
}

} // namespace

bool componentsDelivered(const Cursor& storedItems, const QString& itemKey) {
    Decimal open;
    bool stored = false;
    for (const Record& row : storedItems.clone().startingWith(DocumentNumber(itemKey.left(12)))) {
        if (row[skpzhb::zruseno])
            continue;
        // Head rows count as stored too, so a document whose live rows are all heads passes, while
        // one with only cancelled rows does not.
        stored = true;
        if (!row[skpzhb::hlav])
            open += row[skpzhb::mnoz] - row[skpzhb::dodano];
    }
    return stored && open == 0;
}

void POVODOD(EditedDocument& document, bool completeSet) {
    Cursor& copy = document.items();
    if (copy.atEnd())
        return;
    const Unit& unit = document.unit();
    Record item = copy.record();
    const QString key = item[skpzhb::cislopz];
    if (completeSet && !componentsDelivered(document.storedItems(), key)) {
        Chyba("POLOZKY", 70);
        return;
    }
    Cursor storedItems = document.storedItems();
    const std::optional<Record> stored =
        storedItems.seek(key) ? std::optional(storedItems.record()) : std::nullopt;
    // An item not stored yet stands in for its own earlier state; otherwise VALMNOZ would return
    // at once. The copy is taken before any change below.
    const Record before = stored.value_or(item);
    Cursor state = unit.open(skstlo::table, "kod");
    const Record stock =
        state.seek(item[skpzhb::lokace], item[skpzhb::kod]) ? state.record() : state.newRecord();
    Request n = read(item);

    // A production work row with a delivered quantity and nothing at any level has its delivery
    // taken back first.
    const bool reportedWork = isProduction(unit.moduleRow()) && item[skpzhb::typ] == u"VK" && n.o == 0 &&
                              n.r == 0 && n.b == 0 && n.p == 0 && n.d != 0;
    if (reportedWork) {
        // With q 8 and d 8, p becomes 8 and d 0. A default level of Obje then takes all 8, and
        // yieldPermitted brings p to 0 and clears the marks. The write comes first because VALMNOZ
        // reads the levels from the item, not from `n`.
        n.p = n.d;
        n.d = 0;
        write(item, n);
        toDefaultLevel(unit, item, n.q, before, stock, document.serialNumbers());
    } else {
        const Decimal open = n.q - n.d;
        const Decimal heldBefore =
            stored ? (*stored)[skpzhb::mnpovo] + (*stored)[skpzhb::mnblok] : Decimal(0);
        // Caps an issue at what VALMNOZ will accept, so it is not refused. With 10 open, 3 held
        // before and 4 available the target is 7.
        const Decimal target =
            isIssueOfStock(item) ? std::min(open, heldBefore + stockForPermitting(unit, item, stock)) : open;
        // Equality means that permitting again would change nothing, so the item goes back to its
        // default level. Outside production the invoiced part is left out of that quantity.
        if (n.p == target) {
            const Decimal toDefault = isProduction(unit.moduleRow()) ? open : n.q - std::max(n.invoiced, n.d);
            toDefaultLevel(unit, item, toDefault, before, stock, document.serialNumbers());
        } else {
            const Decimal previous = n.p;
            item.set(skpzhb::mnpovo, target);
            VALMNOZ(unit, item, previous, Level::Povo, before, stock, document.serialNumbers());
        }
    }
    item.set(skpzhb::povolil, session().gaktjmeno)
        .set(skpzhb::datpovo, session().gdatum)
        .set(skpzhb::zmena, true);
    // Up to here only a local record was changed; this puts the levels and the stamp into the copy
    // together.
    copy.update(item);
}

} // namespace tavelorn
