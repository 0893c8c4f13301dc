#pragma once

#include "documents/framework/edited_document.h"

#include <optional>

namespace tavelorn {

// The advance that an order asks for (`fdevcastka`), and the percentage in which the user may type it.

/// The advance in percent of the base, to two places; 0 for a zero base.
Decimal advancePercent(Decimal advance, Decimal base);

/// The advance for a typed percentage of the base; none when it differs by 0.5 or less from the percentage
/// of the present advance, so that a percentage typed back as shown changes nothing.
std::optional<Decimal> advanceForPercent(Decimal typed, Decimal advance, Decimal base);

/// "Výpočet": what of the items is permitted or delivered, at their prices, leaving out the rounding line;
/// rounded by the unit's rounding when the order rounds its total.
Decimal deliverableAdvance(EditedDocument& document);

/// The variable symbol that a supplier's confirmation number gives: its digits, as many as the symbol takes.
QString symbolOfNumber(const QString& number);

} // namespace tavelorn
