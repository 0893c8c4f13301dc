#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// What the operations of the card plant recorded for an order, section by section, as the output check
/// shows it, with the cards that its inspections found: first quality and rejected.
struct OutputSummary {
    QString text;
    /// The first-quality cards of the sorting and inspection sections shown, less the cards that the chip
    /// gluing destroyed.
    Decimal firstQuality;
    /// Their rejected cards, and those destroyed by the chip gluing.
    Decimal rejected;
};

OutputSummary outputSummary(const Unit& unit, const DocumentNumber& order);

} // namespace tavelorn
