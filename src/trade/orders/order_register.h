#pragma once

#include "documents/registers/stock_register.h"

namespace tavelorn {

/// The register of the orders of a unit (`evspmodul`): under the list, the order's items, deliveries, invoice
/// rows and payments; its reservations in the reservation window, its invoice and its export.
class evspmodul : public evsmodul {
public:
    using evsmodul::evsmodul;

    /// "Rezervace": the reservation window of the selected order (`doklreze`).
    void doklreze();
    /// "Fakturace": a new invoice of the unit's series, filled from the selected order (`dokluct`).
    void dokluct();
    /// Only the orders that are not invoiced whole ("Nevyfakturované").
    bool nevyfakturovane = false;

private:
    Layout actions() override;
    std::vector<LinkedPage> pages() override;
    Formula restriction(const LinkedPage& page) const override;
    bool initmodul() override;
    void readRights() override;
    void genfiltr() override;
    void doklexp();

    bool mayReserve_ = false, mayInvoice_ = false, showsUninvoiced_ = false;
};

} // namespace tavelorn
