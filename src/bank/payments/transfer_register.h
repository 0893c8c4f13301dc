#pragma once

#include "accounting/documents/accounting_registers.h"

namespace tavelorn {

/// Cancels a payment transfer: its header keeps its place with no amount and the cancel text, and its
/// ledger lines are cancelled, which gives the paying document back what it used and takes from the paid one
/// what it was paid. All in one transaction.
void cancelPaymentTransfer(const Unit& unit, const DocumentNumber& transfer);

/// The register of payment transfers: the register of accounting documents, whose posting button cancels
/// the selected transfer instead.
class evuumodul : public evumodul {
public:
    using evumodul::evumodul;

    /// Cancels the selected transfer, once the user has agreed (`zrusuhradu`).
    void zrusuhradu();

private:
    Layout newButtons() override;
    Layout actions() override;
};

} // namespace tavelorn
