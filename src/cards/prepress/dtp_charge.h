#pragma once

#include "core/context/unit.h"
#include "core/writes/write_back.h"

namespace tavelorn {

/// The DTP hours that the customer pays beyond what the document the cards were ordered by includes, charged
/// on that document as one work line.
struct DtpCharge {
    DocumentNumber document;
    QString workCode; ///< `koddtp`
    QString location;
    Decimal hours;
    /// The minutes that the price engine is asked for, for a price list by quantity.
    Decimal minutes;
};

/// Sets the document's DTP line to the hours: a line of the work item is added, or the one it has takes the
/// hours in place of what it had. Nothing is written for no hours, a document that is not stored or a work
/// item that is not in the list; the answer then is no failure.
SaveResult chargeDtpHours(const Unit& orderUnit, const DtpCharge& charge);

} // namespace tavelorn
