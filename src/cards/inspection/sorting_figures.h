#pragma once

#include "cards/records/operation_records.h"

namespace tavelorn {

// What the sorting of an order's cards has recorded: grade I cards and waste sorted by hand ("KK") or on
// the inspection line ("KA"), at a level of the cards' appearance, and the check of the hand sorting against
// the cards punched out of the sheets.

/// `trid`, from 1: "Základní třídění ruční", "Opakované třídění ruční", "Třídění na inspekční lince",
/// "Opakované třídění na inspekční lince".
struct SortingKind {
    QString prefix;
    /// A repeated sorting takes its grade I cards out of the waste.
    bool fromWaste = false;
};
SortingKind sortingKind(int trid);

/// The sorting's operation at a level: Operation("KK", "H") gives "KKH1JAKOST".
Operation sortingOperation(const SortingKind& kind, const QString& level);

/// What the window shows of the order at a level. The levels "-" and "0" are the same cards, with neither a
/// hot stamp nor a chip, and count together.
struct SortingTotals {
    Decimal gradeOne;
    Decimal waste;
    Minutes minutes;

    bool operator==(const SortingTotals&) const = default;
};
SortingTotals sortingTotals(const Unit& unit, const DocumentNumber& order, const QString& level);

/// The cards sorted by hand at the level exactly as saved, grade I, grade II and waste, against the cards
/// punched out of the sheets.
struct SortingCheck {
    Decimal sorted;
    Decimal punched;
};
SortingCheck sortingCheck(const Unit& unit, const DocumentNumber& order, const QString& level);

} // namespace tavelorn
