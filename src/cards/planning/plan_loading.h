#pragma once

#include "cards/planning/plan_values.h"

namespace tavelorn {

/// The page that an order's product is planned on: "KI" and "PT" products on paper, "KS" on the reduced
/// plastics page, any other on the plastics page.
PlanPage pageForProduct(const QString& product);

/// Products whose sheets are counted by the cards on a sheet when the run to process changes.
bool countsSheetsByCards(const QString& product);
/// The same for the whole run, which also counts "FP" and "FI" products by the sheet.
bool countsRunSheetsByCards(const QString& product);
/// The sheets that `cards` need with `perSheet` on a sheet, or one a card where `bySheet` is false; always
/// whole, rounded up.
Decimal minimumSheets(const Decimal& cards, int perSheet, bool bySheet);

/// The plan of an order as the window opens with it: the defaults from its header, its run and the
/// allowances, the shown page as its plan rows left it, and the items that carry the plan with their
/// quantities split back into minimum and allowance.
struct LoadedPlan {
    PlanPage page = PlanPage::Plastics;
    PlanValues values;
    ItemSlots slots;
};

LoadedPlan loadPlan(const Unit& unit, const Record& header);

/// The order's items that carry the lines of the shown page: the first live stock item of the line's code,
/// at the target of its workplace where the line has one.
ItemSlots findItemSlots(const Unit& unit, const DocumentNumber& order, PlanPage page,
                        const PlanValues& values);

} // namespace tavelorn
