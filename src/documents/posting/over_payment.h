#pragma once

#include "core/context/unit.h"

namespace tavelorn {

enum class Settling {
    Pays,  ///< the line is on the other side than its open item
    Draws, ///< it is on the same side
};

enum class OverPayment {
    Tell,  ///< the user is told, and it is refused unless the open item's unit has PREPLATEK
    Limit, ///< nothing is said: a payment passes, and a drawing is cut to what settles the item exactly
};

/// Checks an amount, in the currency of its open item, before it is posted against that item. The answer is
/// the amount to post; 0 refuses it. It may show a message, so it belongs before the transaction.
Decimal Kontrprepl(Database& firm, Decimal amount, const DocumentNumber& openItem, Settling settling,
                   OverPayment overPayment = OverPayment::Tell);

/// Whether Kontrprepl() would refuse the amount, asked silently of the open item as it stands now: inside the
/// transaction that posts it, a payment that another user wrote meanwhile has already moved its paid sums.
bool overPaymentRefused(Database& firm, Decimal amount, const DocumentNumber& openItem, Settling settling);

} // namespace tavelorn
