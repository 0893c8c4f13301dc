/*
 * Adjusts reserved quantities once an order or service document has been saved. The two entry
 * points read the number from a variable and do nothing unless it belongs to a unit of a fitting
 * type. One way recomputes the linked rows from scratch; the other walks the item table and lowers
 * matching rows of other units step by step. Both touch a row only on the default level of the
 * unit its own key names, apart from the levels that the recomputation clears.
 */
#include "trade/orders/reservation_release.h"

#include "core/writes/guarded_transaction.h"
#include "handles/skpzhb.h"
#include "handles/symods.h"
#include "platform/formula/variables.h"
#include "pricing/lines/line_quantity.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

const std::array levels{mnobje, mnreze, mnblok, mnpovo};

/// The saved document, when it is one of an order or service unit.
std::optional<std::pair<Unit, DocumentNumber>> savedDocument() {
    const std::optional<Value> saved = variables::find("_Ulozeny_Doklad");
    const DocumentNumber number(saved ? saved->toDisplay().trimmed() : QString());
    if (number.isEmpty())
        return std::nullopt;
    std::optional<Unit> unit = Unit::of(session().firm(), number);
    // An empty string is contained in every string, so a blank typm would pass the first test; the
    // second one turns it away.
    if (!unit || !QString("OS").contains(unit->moduleRow()[symods::typm].trimmed()) ||
        unit->moduleRow()[symods::typm].trimmed().isEmpty())
        return std::nullopt;
    return std::pair{*unit, number};
}

/// The level that new quantity of the unit that a row's key names goes to.
std::optional<Field<Decimal>> defaultLevelOf(const Unit& anyUnit, const QString& key) {
    // The key starts with two characters of module and two of unit number: "AB01..." looks for
    // unit "01" of module "AB".
    const std::optional<Unit> owner = Unit::find(anyUnit.firm(), key.left(2), key.mid(2, 2));
    return owner ? defaultLevel(*owner) : std::nullopt;
}

void write(Cursor& items, const Record& row) {
    GuardedTransaction transaction(items.database());
    items.update(row);
    transaction.commit();
}

/// What the live rows linked to `linked` have ordered of it.
Decimal takenFrom(const Unit& unit, const QString& linked) {
    Decimal taken;
    for (const Record& row : unit.open(skpzhb::table, "aradek").startingWith(linked)) {
        // startingWith goes by the beginning of the key, so the link is compared whole to leave
        // out longer keys.
        if (row[aradek] == linked && !row[zruseno])
            taken += row[mnoz];
    }
    return taken;
}

void recomputeLinked(const Unit& unit, const QString& linked) {
    Cursor items = unit.open(skpzhb::table, "cislopz");
    if (!items.seek(linked))
        return;
    Record row = items.record();
    // All four levels are cleared first, so whatever stood on a level other than the default is
    // dropped. A unit without a default level leaves the row with nothing reserved.
    for (const Field<Decimal> level : levels)
        row.set(level, 0);
    // With 10 ordered, 3 delivered and 5 taken by linked items, 2 stay reserved. With 9 taken the
    // result would be -2 and is raised to 0.
    if (const auto level = defaultLevelOf(unit, linked))
        row.set(*level, std::max(row[mnoz] - row[dodano] - takenFrom(unit, linked), Decimal()));
    write(items, row);
}

} // namespace

void releaseLinkedReservations(const Unit& unit, const DocumentNumber& saved) {
    // Cancelled items have lowered keys; the rows they were linked to no longer count them.
    for (const QString& prefix : {saved.text(), saved.text().toLower()}) {
        // The keys are collected before any row is written, so the walk does not run over a table
        // being changed. A key listed twice does no harm, since the recomputation gives the same
        // result again.
        QStringList linked;
        for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(Prefix{prefix})) {
            if (!item[aradek].isEmpty())
                linked << item[aradek];
        }
        for (const QString& key : linked)
            recomputeLinked(unit, key);
    }
}

// Unlike the recomputation for linked rows, this subtracts from what it finds, so every call for a
// document takes its quantities again.
void releaseOtherUnitsReservations(const Unit& unit, const DocumentNumber& saved) {
    const QString module = saved.text().left(2), own = saved.text().left(4);
    const std::vector<Record> ordered = unit.open(skpzhb::table, "cislopz").startingWith(saved).records();
    for (const Record& item : ordered) {
        Decimal remainder = item[mnoz];
        Cursor rows = unit.open(skpzhb::table);
        for (bool on = rows.top(); on && remainder > 0; on = rows.next()) {
            const Record& row = rows.record();
            const QString key = row.padded(cislopz);
            // Passes over other modules and the saved document's own unit, then asks for the same
            // partner, type, location and goods.
            if (!key.startsWith(module) || key.startsWith(own) || row[prkod] != item[prkod] ||
                row[typ] != item[typ] || row[lokace] != item[lokace] || row[kod] != item[kod])
                continue;
            const auto level = defaultLevelOf(unit, key);
            if (!level)
                continue;
            // If an item orders 8 and the matching rows hold 5 and 6, the first drops to 0 and the
            // second to 3, after which the walk ends. A remainder that no row can cover is simply
            // left.
            const Decimal taken = std::min(row[*level], remainder);
            if (taken <= 0)
                continue;
            remainder -= taken;
            // `row` refers to the cursor's own record, so the change is made on a copy.
            Record lowered = row;
            lowered.set(*level, row[*level] - taken);
            write(rows, lowered);
        }
    }
}

void ARSNIZREZE() {
    if (const auto saved = savedDocument())
        releaseLinkedReservations(saved->first, saved->second);
}

void EVVSNIZREZ() {
    if (const auto saved = savedDocument())
        releaseOtherUnitsReservations(saved->first, saved->second);
}

} // namespace tavelorn
