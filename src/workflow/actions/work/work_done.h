#pragma once

#include "core/context/unit.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {

/// Whether work is recorded as a quantity priced from the work-item list, or as a lump price.
enum class WorkMeasure { Quantity, Price };

/// The work item and the amount of work to record on one document.
struct WorkShare {
    QString vykon;
    Decimal amount;
};

/// The document's share of what a bulk change spreads: its KSSEST against those still to come, taken from
/// what is left, so that the last document gets the rest. None while nothing is spread, or for a document
/// whose KSSEST is 0; `spread` keeps what is left.
std::optional<WorkShare> takeShare(SpreadValues& spread, WorkMeasure measure, const Decimal& kssest);

/// The unit price of a work item for the document's price type, at the working date in the home currency.
Decimal workItemPrice(const Unit& unit, const Record& header, const Record& workItem);

/// Records the work on the document: its live work item of that code gets the quantity (or the price), or a
/// new one is added. A quantity below what is invoiced already empties the invoice line made from the item.
void recordWork(const Unit& unit, const Record& header, WorkMeasure measure, const Record& workItem,
                const Decimal& amount);

} // namespace tavelorn
