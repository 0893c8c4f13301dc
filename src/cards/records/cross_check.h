#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// The comparison that a window makes after its save, when it has a task recipient: what the order has
/// recorded of this operation against what the operation before it delivered.
struct CrossCheck {
    QString recipient; ///< user name; empty for no check
    QString message;   ///< the task's text
    Decimal own;
    Decimal before;
};

/// Raises a task for the recipient, in the order's unit, when more was processed than the operation before
/// delivered. Answers whether it raised one.
bool raiseCrossCheck(const Unit& unit, const Record& header, const CrossCheck& check);

} // namespace tavelorn
