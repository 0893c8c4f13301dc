#pragma once

#include "cards/records/operation_records.h"
#include "cards/records/order_lines.h"

namespace tavelorn {

/// The print type of a run: on clean sheets, which consumes the order's material, or on sheets printed in
/// an earlier run, which consumes none.
enum class PrintType { CleanSheets = 1, PrintedSheets = 2 };

/// ZADAVAL of a print run: the type's digit, "-" and the logged-in user, within the field's 15 characters.
QString printRunEnteredBy(int typeDigit);

/// The good sheets of a run and the waste that the material issue counts with them.
struct PrintedRun {
    Decimal fronts;
    Decimal backs;
    /// Added to the front material, or to the back one where only that is planned, for a product of the
    /// plastic kinds ("KP", "KS"): the offset press takes the two-sided waste off (negative), the digital
    /// press adds its one-sided waste.
    Decimal waste;
};

/// A material that one run consumes.
struct SheetIssue {
    QString code;
    Decimal quantity;
};

/// The material that a run consumes of the order's plan: the front material (plastic, else paper cut into
/// the parts that PORIDENT names), then the back plastic, which a plastic of the same code adds to the front;
/// none where the order plans none.
std::vector<SheetIssue> sheetIssues(const Unit& unit, const Record& header, const PrintedRun& run);

/// Issues them from the order's planned lines at the lines' location. A quantity that the waste leaves at
/// or below zero issues nothing. Answers the codes that found no planned line there: nothing of them was
/// issued, and nothing issued in advance was drawn on or given back.
QStringList addSheetIssues(OrderLines& lines, const std::vector<SheetIssue>& issues);

/// Tells the user, after a saved run, that its `codes` found no planned line at `location`.
void tellUnmatchedSheets(const QStringList& codes, const QString& location);

/// The run that an order of unit 05 takes from the sheets its runs have printed, this save's included: the
/// fronts, or the backs where no front was printed. Nothing for an order of another unit, or while no sheet
/// is printed, whose run stays.
std::optional<Decimal> printedRun(const DocumentNumber& order, const PrintedSheets& printed);

} // namespace tavelorn
