#pragma once

#include "accounting/documents/accounting_registers.h"

namespace tavelorn {

/// The register of travel orders: under the list, the trips of the selected order, its ledger lines and its
/// payments, and a button for the travel code lists.
class evcpmodul : public evusmodul {
public:
    evcpmodul(const QString& name, const QString& module, const QString& unit);

    /// The pop-up of the travel code lists.
    QString cislpop = "UCCPCIS";

private:
    Layout actions() override;
    std::vector<LinkedPage> pages() override;
};

} // namespace tavelorn
