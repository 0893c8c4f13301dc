#pragma once

#include "core/context/unit.h"

namespace tavelorn {

struct CreditCheck {
    /// Counts the advances asked for on orders and service documents too.
    bool withAdvances = false;
    /// Shows the figures even under the limit; over it, refuses.
    bool inform = false;
    /// Before quantities are permitted for delivery: KREDREZBLK decides whether to refuse or to ask.
    bool reservation = false;
};

/// Whether a customer may be given more while he owes money (`KONTRDOKLKREDIT`): his overdue invoices are
/// compared with his credit limit, and over it the user is refused or asked. `set` is the set of the headers
/// and partners. A stored document is checked for its own partner, or for the one passed when that differs,
/// as after the partner of a stored document was changed; a document not stored yet for the one passed.
bool KONTRDOKLKREDIT(Database& firm, const QString& set, const DocumentNumber& document,
                     const QString& partnerCode, const QString& partnerUnit, const CreditCheck& mode = {});

} // namespace tavelorn
