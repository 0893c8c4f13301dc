#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// The colour-count class of a sum of colours, as the allowances of VYPRID are kept: 0 gives '0', 1 to 2 '1',
/// 3 to 4 '3', 5 '5', 6 '6', and anything else (more than 6, negative, or a fraction between the classes)
/// '9'.
QChar colourClassOf(const Decimal& colours);

/// The side of the order's sheets whose colours are counted.
enum class SheetSide { Front, Back };

/// The colour-count class of one side of an order: the quantities of the components of all its items whose
/// codes begin with "#BOP", "#BM" or "#BUV" for the front, "#BOZ" for the back.
QChar colourClassOf(const Unit& unit, const DocumentNumber& order, SheetSide side);

/// Whether the unit keeps allowances of sheets (VYPRID) at all.
bool keepsSheetAllowances(const Unit& unit);

/// The allowance in sheets for a colour-count class and a run: that of the class's largest run not above
/// `run`, or where the run is below all of them, that of its largest run; 0 for a class without rows or a
/// unit without the table.
Decimal sheetAllowance(const Unit& unit, QChar colourClass, const Decimal& run);

} // namespace tavelorn
