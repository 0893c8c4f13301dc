#pragma once

#include "accounting/documents/accounting_registers.h"
#include "documents/stock/generic_document.h"

namespace tavelorn {

/// The register of a cash unit: the accounting register with two new-document buttons, money in and money
/// out, each allowed by its own right (INSP, INSV).
class evupmodul : public evumodul {
public:
    using evumodul::evumodul;

    /// Opens the unit's new cash document (`doklins`): 0 money in, 1 money out. While a new document of the
    /// unit is open, it is only brought forward, whatever its direction.
    void doklins(int direction);
    void doklins() override { doklins(0); }

private:
    Layout newButtons() override;
    void readRights() override;

    bool mayReceive_ = false, mayPay_ = false;
};

/// The generic document window under the class stem EVUDOKLAD, for a module that names it.
class evudoklad01 : public evdoklad01 {
public:
    using evdoklad01::evdoklad01;
};

} // namespace tavelorn
