#pragma once

#include "documents/fields/header/advance_percent.h"
#include "documents/framework/edited_document.h"

namespace tavelorn {

// The advance that an order asks for (`fdevcastka`), and the percentage in which the user may type it.

/// "Výpočet": what of the items is permitted or delivered, at their prices, leaving out the rounding line;
/// rounded by the unit's rounding when the order rounds its total.
Decimal deliverableAdvance(EditedDocument& document);

/// The variable symbol that a supplier's confirmation number gives: its digits, as many as the symbol takes.
QString symbolOfNumber(const QString& number);

} // namespace tavelorn
