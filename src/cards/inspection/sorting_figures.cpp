/*
 * Translates a kind of sorting and a level into record codes and sums an order's records under
 * them. The window's totals join hand and line sorting, while the check against punching reads
 * hand sorting alone.
 */
#include "cards/inspection/sorting_figures.h"

namespace tavelorn {
namespace {

const SortingKind byHand{"KK"};
const SortingKind onTheLine{"KA"};

QStringList levelsCounted(const QString& level) {
    if (level == u"-" || level == u"0")
        return {"-", "0"};
    return {level};
}

} // namespace

// Kinds from 3 up run on the line, and 2 and 4 are the repeated ones: 2 gives KK out of the waste,
// 3 gives KA as a first sorting.
SortingKind sortingKind(int trid) {
    const SortingKind& kind = trid >= 3 ? onTheLine : byHand;
    return {kind.prefix, trid == 2 || trid == 4};
}

Operation sortingOperation(const SortingKind& kind, const QString& level) {
    return Operation(kind.prefix, level);
}

SortingTotals sortingTotals(const Unit& unit, const DocumentNumber& order, const QString& level) {
    SortingTotals totals;
    // With time columns only the hand sorting's own rows carry its minutes; the inspection line's rows carry
    // the line's.
    const bool timeColumns = hasTimeColumns(unit);
    for (const QString& counted : levelsCounted(level)) {
        for (const SortingKind& kind : {byHand, onTheLine}) {
            const Operation sorting = sortingOperation(kind, counted);
            totals.gradeOne += recordedTotal(unit, order, sorting.code("1JAKOST"));
            totals.waste += recordedTotal(unit, order, sorting.code("ODPAD"));
            // Skips only the line's minutes; its cards and waste are already in the totals.
            if (timeColumns && kind.prefix != byHand.prefix)
                continue;
            const Minutes minutes = recordedMinutes(unit, order, sorting);
            totals.minutes.processing += minutes.processing;
            totals.minutes.preparation += minutes.preparation;
        }
    }
    return totals;
}

SortingCheck sortingCheck(const Unit& unit, const DocumentNumber& order, const QString& level) {
    const Operation sorting = sortingOperation(byHand, level);
    // The punched figure is read for the order as a whole, without a level.
    SortingCheck check{.punched = recordedTotal(unit, order, "VY-VYSEK")};
    for (const char* measure : {"1JAKOST", "2JAKOST", "ODPAD"})
        check.sorted += recordedTotal(unit, order, sorting.code(measure));
    return check;
}

} // namespace tavelorn
