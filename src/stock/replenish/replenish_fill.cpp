/*
 * Turns stock levels, open orders and issue requests into proposed document items. PLNPZSTAV,
 * PLNPZOPSTAV and PLNPZPOZAD each work out a quantity per item and hand it to PLNPZSTPOL, which
 * alone builds and appends rows. It drops quantities of zero or less, so callers may pass such
 * results on. The kind of module, the unit's rights and its default level decide how far the
 * source location limits a proposal. The cursors for cards and source stock are opened once per
 * run and moved by seek(), so what they show belongs to the code last sought.
 */
#include "stock/replenish/replenish_fill.h"

#include "core/access/rights.h"
#include "documents/filling/request_items.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skpkod.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/forms/prompter.h"
#include "pricing/lines/line_defaults.h"

#include <map>

namespace tavelorn {
namespace {

bool isTransferModule(const Unit& unit) {
    return unit.moduleRow()[symods::typm] == u"P";
}

bool has(const Unit& unit, const QString& right) {
    return Ispris(right, placeOf(unit));
}

/// The default level of the unit, on which a transfer's source holds what it can give.
bool leavesFreeStock(const Unit& unit) {
    const QString level = unit.row()[syjedn::urrez].trimmed();
    return level == u"POVO" || level == u"BLOK";
}

// Deducts povvyd and blkvyd but not rezvyd and objvyd, which Levels does count as outgoing. With
// 10 in stock, 3 povvyd and 2 blkvyd, 5 are free. The result can be negative, so callers test it
// against 0 or clamp it.
Decimal freeStock(const Record& state) {
    return state[skstlo::stav] - state[skstlo::povvyd] - state[skstlo::blkvyd];
}

/// The pieces of a comma list, trimmed; a row belongs when its key begins with one of them, and an empty
/// list takes every row.
QStringList pieces(const QString& list) {
    QStringList result;
    // Blank pieces must go, since an empty prefix would match every key: "a1, ,b" gives A1 and B.
    // The pieces are put in upper case but the keys in listed() are not, and the comparison there
    // is case-sensitive.
    for (const QString& piece : list.split(u','))
        if (!piece.trimmed().isEmpty())
            result << piece.trimmed().toUpper();
    return result;
}

bool listed(const QStringList& prefixes, const QString& key) {
    return prefixes.isEmpty() ||
           std::ranges::any_of(prefixes, [&](const QString& prefix) { return key.startsWith(prefix); });
}

/// One state row as the rules read it.
struct Levels {
    Decimal stav, minstav, maxstav, incoming, outgoing;

    Decimal available() const { return stav + incoming - outgoing; }
    // This is the target less available(): with 4 in stock, 3 incoming and 5 outgoing, 2 are
    // available and a target of 10 needs 8. Above the target it turns negative, so modeNeed()
    // tests the level first.
    Decimal needFor(Decimal target) const { return target + outgoing - stav - incoming; }
    // A maxstav of 0 counts as no maximum set, and the minimum stands in; otherwise the mode MAX
    // would aim at an empty location.
    Decimal maximum() const { return maxstav.isZero() ? minstav : maxstav; }
};

Levels levelsOf(const Record& state, bool ignoreOrdered) {
    const Decimal incoming =
        state[skstlo::povprij] + state[skstlo::blkprij] + state[skstlo::rezprij] + state[skstlo::objprij];
    // ignoreOrdered clears all four incoming kinds together, while the outgoing ones still count.
    // In the example of needFor(), the 3 incoming would no longer help and the need would be 11.
    return {.stav = state[skstlo::stav],
            .minstav = state[skstlo::minstav],
            .maxstav = state[skstlo::maxstav],
            .incoming = ignoreOrdered ? Decimal(0) : incoming,
            .outgoing = state[skstlo::povvyd] + state[skstlo::blkvyd] + state[skstlo::rezvyd] +
                        state[skstlo::objvyd]};
}

/// The state rows of the listed locations totalled per code, each carrying the target location and, beside
/// the sums, the settings of the code's first row.
std::vector<Record> totalledState(const Unit& unit, const QString& target, const QString& locations) {
    const QStringList prefixes = pieces(locations);
    std::map<QString, Record> totals;
    for (const Record& state : unit.open(skstlo::table, "zbkod").all()) {
        if (!listed(prefixes, state.padded(skstlo::lokace)))
            continue;
        // The first row of a code is copied whole and later rows only add to its quantities, so
        // neobj and nadmin, which PLNPZSTAV reads under itemSettings, are those of the first row
        // met. Rows with 4 and 6 in stock give one row with 10.
        const auto [total, first] = totals.try_emplace(state.padded(skstlo::kod), state);
        if (first) {
            total->second.set(skstlo::lokace, target);
            continue;
        }
        // The limits are summed along with the stock, so that a total is compared with a total.
        for (const Field<Decimal> sum : {skstlo::stav, skstlo::minstav, skstlo::maxstav, skstlo::objprij,
                                         skstlo::rezprij, skstlo::blkprij, skstlo::povprij, skstlo::objvyd,
                                         skstlo::rezvyd, skstlo::blkvyd, skstlo::povvyd})
            total->second.set(sum, total->second[sum] + state[sum]);
    }
    std::vector<Record> rows;
    for (auto& [code, total] : totals)
        rows.push_back(std::move(total));
    return rows;
}

std::vector<Record> scannedState(const Unit& unit, const QString& location, const StockRule& rule) {
    // Here rule.locations alone chooses the rows; the target location is merely stamped on the
    // totals and need not be among them.
    if (rule.overLocations)
        return totalledState(unit, location, rule.locations);
    return unit.open(skstlo::table, "kod").startingWith(location).records();
}

/// What the transfer's source can give, when it limits the proposal at all.
std::optional<Decimal> capOf(const Unit& unit, Cursor& reference, const ReplenishPlace& place,
                             const QString& code) {
    // No value means no limit, while 0 means that the source can give nothing, so the two must
    // stay distinct. The missing row is tested before the level: a code that the source does not
    // hold is capped at 0 even on a level that would set no cap.
    if (!isTransferModule(unit) || has(unit, "PODSTAV"))
        return std::nullopt;
    if (!reference.seek(place.reference, code))
        return Decimal(0);
    if (!leavesFreeStock(unit))
        return std::nullopt;
    return std::max(Decimal(0), freeStock(reference.record()));
}

QString shortfallLine(const Record& card, Decimal missing) {
    return "Nebylo možno doplnit " + QString(card[skcisl::kod]) + " " + QString(card[skcisl::popis]) +
           " možství " + missing.toString(3).trimmed() + " " + QString(card[skcisl::mjedn]) + "\r\n";
}

/// The shortfall list goes to NEDODANO.TXT in the start folder, which the user sees at once.
void reportShortfalls(const Unit& unit, const QString& shortfalls) {
    // Without the right ZOBRREP the proposals are cut just the same, only without a list.
    if (shortfalls.isEmpty() || !has(unit, "ZOBRREP"))
        return;
    const QString path = "NEDODANO.TXT";
    try {
        writeText(path, shortfalls);
    } catch (const Error&) {
        // The proposals stand without the list when the file cannot be written.
        return;
    }
    prompter().editText({.title = path, .text = shortfalls.trimmed(), .readOnly = true});
}

/// What the plain top-up without a mode proposes, and whether the supplier filter then holds against the
/// document's partner: it does only where no transfer's source is read.
struct TopUp {
    Decimal quantity;
    bool filtered = false;
};

TopUp plainTopUp(const Unit& unit, Cursor& reference, const ReplenishPlace& place, const Record& state,
                 const Levels& levels, Decimal threshold) {
    // Measured from the bare stock, without incoming or outgoing quantities. Under PODSTAV it can
    // be zero or negative, since that branch tests available() instead; PLNPZSTPOL then drops the
    // result.
    const Decimal toMinimum = levels.minstav - levels.stav;
    const auto sourceGives = [&]() -> TopUp {
        if (!reference.seek(place.reference, state[skstlo::kod]) || freeStock(reference.record()) <= 0)
            return {};
        return {std::min(toMinimum, freeStock(reference.record()))};
    };
    // In this branch only the stock on hand counts and threshold is not used. With 4 in stock and
    // a minimum of 10 it proposes 6, or 5 when the source has just 5 free.
    if (!isTransferModule(unit) || !has(unit, "PODSTAV")) {
        if (levels.stav >= levels.minstav)
            return {};
        return place.reference.isEmpty() ? TopUp{toMinimum, true} : sourceGives();
    }
    // With PODSTAV in a transfer the expected stock decides. With 4 in stock, 3 outgoing, nothing
    // incoming and a threshold and minimum of 10, needFor() gives 9. Without a source all 9 are
    // proposed; with one, on a level other than POVO or BLOK, the smaller toMinimum of 6 is.
    if (levels.available() >= threshold)
        return {};
    if (place.reference.isEmpty())
        return {levels.needFor(threshold), true};
    return leavesFreeStock(unit) ? sourceGives() : TopUp{std::min(toMinimum, levels.needFor(threshold))};
}

/// The quantity that a mode proposes before any cap; 0 for none.
Decimal modeNeed(const QString& mode, const Levels& levels, Decimal threshold, bool topUp) {
    // With a minimum of 10 and 5 available, CHYBI and MIN both give 5. Under topUp the threshold
    // is 0, so at 5 both give nothing; at -3 CHYBI gives 3, which reaches 0, and MIN gives 13,
    // which reaches the minimum.
    if (mode == u"CHYBI")
        return levels.available() < threshold ? levels.needFor(threshold) : Decimal(0);
    if (mode == u"MIN")
        return levels.available() < threshold ? levels.needFor(levels.minstav) : Decimal(0);
    // MAX and any other non-empty mode end here. With limits of 10 and 50 and 20 available,
    // nothing is proposed, unless topUp raises the limit to the maximum and makes it 30. At 5
    // available it is 45 either way.
    const Decimal limit = topUp ? levels.maximum() : levels.minstav;
    return levels.available() < limit ? levels.needFor(levels.maximum()) : Decimal(0);
}

bool passes(const Record& card, const QString& supplier) {
    return supplier.isEmpty() || card[skcisl::prkod] == supplier;
}

/// A distribution unit of the supplier's code of the item, and the base units in one of it.
struct OrderUnit {
    QString name;
    Decimal factor; ///< 0 when the item has no such further unit
};

std::optional<OrderUnit> supplierUnit(const Unit& unit, const Record& card, const QString& partner) {
    Cursor codes = unit.open(skpkod::table, "kod");
    const auto find = [&](const QString& supplier) -> std::optional<QString> {
        if (supplier.isEmpty())
            return std::nullopt;
        // Only the first code row under the supplier is read; if its unit is empty, the item stays
        // in its base unit.
        for (const Record& code : codes.startingWith(card[skcisl::kod], supplier))
            return QString(code[skpkod::mjedn]);
        return std::nullopt;
    };
    std::optional<QString> name = find(partner);
    // Only a transfer falls back to the item's main supplier. Elsewhere an item without a code of
    // the partner keeps its base unit.
    if (!name && isTransferModule(unit))
        name = find(card[skcisl::prkod]);
    if (!name || name->isEmpty() || *name == card[skcisl::mjedn])
        return std::nullopt;
    Cursor further = unit.open(skdjed::table, "kod");
    for (const Record& row : further.startingWith(card[skcisl::kod], *name))
        if (!row[skdjed::zruseno] && row[skdjed::mjedn] == *name)
            return OrderUnit{*name, row[skdjed::dmnoz]};
    // The unit's name is kept even without a valid conversion row; the factor 0 tells PLNPZSTPOL
    // to leave the quantity alone and not divide by it.
    return OrderUnit{*name, 0};
}

} // namespace

void PLNPZSTAV(ItemTarget& target, const ReplenishPlace& place, const StockRule& rule) {
    const Unit& unit = target.unit();
    const QString partner = target.header()[sypohb::prkod];
    Cursor cards = unit.open(skcisl::table, "kod");
    Cursor reference = unit.open(skstlo::table, "kod");
    const QString mode = rule.mode.trimmed().toUpper();
    QString shortfalls;
    for (const Record& state : scannedState(unit, place.location, rule)) {
        if (!cards.seek(state[skstlo::kod]))
            continue;
        const Record card = cards.record();
        // Under itemSettings each row brings its own two options, so the levels and the threshold
        // have to be worked out anew for each row.
        const bool ignoreOrdered = rule.itemSettings ? bool(state[skstlo::neobj]) : rule.ignoreOrdered;
        const bool topUp = rule.itemSettings ? bool(state[skstlo::nadmin]) : rule.topUp;
        const Levels levels = levelsOf(state, ignoreOrdered);
        const Decimal threshold = topUp ? Decimal(0) : levels.minstav;
        // Proposes the whole stock on hand, whatever the limits, the source or the outgoing
        // quantities. With a supplier set this mode proposes nothing.
        if (mode == u"NULA") {
            if (place.supplier.isEmpty() && levels.stav > 0)
                PLNPZSTPOL(target, place, card, levels.stav);
            continue;
        }
        if (mode.isEmpty()) {
            const TopUp topped = plainTopUp(unit, reference, place, state, levels, threshold);
            // In this mode place.supplier only switches the filter on; the comparison is with the
            // partner in the header. Where the source was read, filtered is false and goods of
            // every supplier pass.
            if (!topped.filtered || place.supplier.isEmpty() || card[skcisl::prkod] == partner)
                PLNPZSTPOL(target, place, card, topped.quantity);
            continue;
        }
        if (!passes(card, place.supplier))
            continue;
        Decimal quantity = modeNeed(mode, levels, threshold, topUp);
        if (quantity <= 0)
            continue;
        // A need of 30 against a cap of 12 proposes 12 and lists 18; a cap of 0 lists all 30 and
        // proposes nothing. The missing part has to be taken before quantity is overwritten.
        if (const std::optional<Decimal> cap = capOf(unit, reference, place, state[skstlo::kod]);
            cap && quantity > *cap) {
            shortfalls += shortfallLine(card, quantity - *cap);
            quantity = *cap;
        }
        if (quantity > 0)
            PLNPZSTPOL(target, place, card, quantity);
    }
    reportShortfalls(unit, shortfalls);
}

void PLNPZOPSTAV(ItemTarget& target, const ReplenishPlace& place, const QString& documents) {
    const Unit& unit = target.unit();
    const QString partner = target.header()[sypohb::prkod];
    const QStringList prefixes = pieces(documents);
    // Per kind, code and planned date, as the tag DKOD orders them.
    std::map<QString, std::pair<QString, Decimal>> ordered;
    for (const Record& request : unit.open(skpzhb::table, "dkod").all()) {
        if (!listed(prefixes, request.padded(skpzhb::cislopz)))
            continue;
        // Kind and code are padded so that the parts of the key cannot run into each other. Two
        // requests of 4 and 6 for one kind, code and date make one item of 10; another date makes
        // an item of its own.
        const QString key =
            request.padded(skpzhb::typ) + request.padded(skpzhb::kod) + request[skpzhb::datusk].toKey();
        auto& [code, quantity] = ordered[key];
        code = request[skpzhb::kod];
        quantity += request[skpzhb::mnobje];
    }
    Cursor cards = unit.open(skcisl::table, "kod");
    for (const auto& [key, total] : ordered) {
        const auto& [code, quantity] = total;
        // The date only keeps the sums apart and is not handed on. A code without a card is passed
        // over.
        if (quantity > 0 && cards.seek(code) && (place.supplier.isEmpty() || cards[skcisl::prkod] == partner))
            PLNPZSTPOL(target, place, cards.record(), quantity);
    }
}

void PLNPZPOZAD(ItemTarget& target, const ReplenishPlace& place, const QString& mode, Date from, Date to) {
    if (!mode.trimmed().isEmpty())
        return;
    const Unit& unit = target.unit();
    const QString partner = target.header()[sypohb::prkod];
    std::map<QString, Decimal> demand;
    for (const Record& request : unit.open(skpzhb::table, "kod").startingWith("SK", place.location)) {
        const Date day = request[skpzhb::datum];
        // Takes issue requests only, with both end days included; 4 ordered and 3 reserved make a
        // demand of 7. The stock already at the target location is not deducted.
        if (!request[skpzhb::skstr] && day >= from && day <= to)
            demand[request.padded(skpzhb::kod)] += request[skpzhb::mnobje] + request[skpzhb::mnreze];
    }
    Cursor cards = unit.open(skcisl::table, "kod");
    Cursor reference = unit.open(skstlo::table, "kod");
    for (auto code = demand.rbegin(); code != demand.rend(); ++code) {
        Decimal quantity = code->second;
        if (quantity <= 0 || !cards.seek(code->first))
            continue;
        // The supplier is checked only when there is no source. With one, on the levels POVO and
        // BLOK, the demand is cut to the source's free stock; unlike in PLNPZSTAV, what is cut off
        // is not listed.
        if (place.reference.isEmpty()) {
            if (!place.supplier.isEmpty() && cards[skcisl::prkod] != partner)
                continue;
        } else if (leavesFreeStock(unit)) {
            if (!reference.seek(place.reference, code->first) || freeStock(reference.record()) <= 0)
                continue;
            quantity = std::min(quantity, freeStock(reference.record()));
        }
        PLNPZSTPOL(target, place, cards.record(), quantity);
    }
}

void PLNPZSTPOL(ItemTarget& target, const ReplenishPlace& place, const Record& card, Decimal quantity) {
    if (quantity <= 0)
        return;
    const Unit& unit = target.unit();
    const Record& header = target.header();
    Decimal mnoz = quantity, distmnoz = quantity;
    QString distjedn = card[skcisl::mjedn];
    if (has(unit, "NAKDLEPKOD")) {
        if (const std::optional<OrderUnit> order = supplierUnit(unit, card, header[sypohb::prkod])) {
            distjedn = order->name;
            if (!order->factor.isZero()) {
                // Rounds to whole order units and then derives the base quantity from them, so
                // that the two always agree: 26 pieces at 10 to a unit become 3 units and 30
                // pieces.
                distmnoz = (quantity / order->factor).rounded(0);
                mnoz = distmnoz * order->factor;
            }
        }
    }
    // Tested again because the rounding can bring a small quantity to 0, as with 4 pieces at 10 to
    // a unit.
    if (mnoz <= 0)
        return;
    const bool receipt = header[sypohb::skstr];
    const Card stock{.type = "SK", .row = card};
    // Asked for only after both checks, so a dropped proposal requests no key.
    const QString key = target.document.nextItemKey();
    Record row = target.newRecord();
    // The item of a transfer carries the source location; without a source it carries the target
    // location.
    row.set({{skpzhb::cislopz, key},
             {skpzhb::cislopr, unit.moduleRow()[symods::ispres] ? key : QString()},
             {skpzhb::typ, "SK"},
             {skpzhb::lokace, place.reference.isEmpty() ? place.location : place.reference},
             {skpzhb::skstr, receipt},
             {skpzhb::kod, card[skcisl::kod]},
             {skpzhb::popis, card[skcisl::popis]},
             {skpzhb::mjedn, card[skcisl::mjedn]},
             {skpzhb::zeme, card[skcisl::zemep]},
             {skpzhb::mnoz, mnoz},
             {skpzhb::distmnoz, distmnoz},
             {skpzhb::distjedn, distjedn}});
    // The quantities and the header's values are on the row before priceRequest() gets it, and the
    // row is appended last, when it is complete.
    takeFromHeader(row, unit, header, receipt);
    priceRequest(target, row, Record(), stock);
    row.set(skpzhb::stredisko, PLNSTRED(unit, header[sypohb::stredisko], stock));
    const QString supplier = card[skcisl::prkod];
    // The card's akod goes only on a receipt from the item's own main supplier. The test for an
    // empty supplier keeps an item without one from matching a header without a partner.
    row.set(skpzhb::akod, receipt && !supplier.isEmpty() && supplier == header[sypohb::prkod]
                              ? QString(card[skcisl::akod])
                              : QString());
    setLevel(unit, row);
    target.append(row);
}

} // namespace tavelorn
