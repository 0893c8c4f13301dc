#pragma once

#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"

namespace tavelorn {

// What the print windows' fields share: their messages of the card plant's group, the refusal of an entry
// while no order is chosen, and the counts that are never negative, whatever the user's rights.

namespace printMessages {
constexpr int noOrder = 80;
constexpr int negativeValue = 81;
constexpr int noProcessingTime = 82;
constexpr int noCounters = 83;
constexpr int tooFewSheets = 84;
constexpr int counterBackwards = 85;
constexpr int noPrintedSheets = 86;
constexpr int noPlannedLine = 88;
constexpr int correctionTooLarge = 87;
} // namespace printMessages

/// A card plant's message in a box titled "Chyba".
void tellPrint(int message, MessageIcon icon = MessageIcon::Warning);

/// Lets the focus into an entry field only while the window has an order; else says so, once for all the
/// fields that the focus passes over on its way from one control.
class OrderGuard {
public:
    bool admits(Window& window, bool hasOrder);

private:
    const Control* toldFrom_ = nullptr;
    bool told_ = false;
};

/// A count, waste or drying figure that may be zero but never negative.
Verdict nonNegativeCount(const Decimal& value);

} // namespace tavelorn
