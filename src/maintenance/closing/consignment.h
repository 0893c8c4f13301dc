#pragma once

#include "maintenance/closing/carry_over.h"

#include <functional>

namespace tavelorn {

/// What the closing window hands the consignment carry-over.
struct ConsignmentClosing {
    QString accountingUnit; ///< the accounting unit closed; its order units are carried
    QString kodp;           ///< the accounting group of the consignment issue documents
    QString closingAccount; ///< the account that takes their counter entry where the receipts name none
    /// Whether the row of the closing checklist with this key is marked to carry ("KOM" + unit + module +
    /// unit).
    std::function<bool(const QString& key)> carries;
};

/// Carries the goods that the ticked order units received in the closed year and that are not invoiced yet:
/// each order line with such receipts gets a consignment line in the next firm (its key with "KZ" in place of
/// the 13th and 14th characters), which is received there at once through a delivery note of its location,
/// and the same quantity is issued again by the consignment issue document of the stock unit, "ID" + unit +
/// "0000000_", since the stock itself comes with the opening stock. The order then waits in the next year for
/// the invoice of what it received.
///
/// A second run receives only what the next firm's line still lacks, keeps what the next year delivered
/// against it, and brings the issue lines to the lines' quantities. Receipts that fail are logged to
/// SYCHYB.TXT of the next firm, and the run goes on.
void PRENESKOMISI(const CarryOver& frame, const ConsignmentClosing& closing);

} // namespace tavelorn
