#pragma once

#include "field_service/overviews/partner_overview_window.h"

namespace tavelorn {

/// The extended partner overview `obprtnkelm1`: the partner overview with the partner's service
/// interventions, orders, invoices, production orders and business cases (the service documents of the
/// units 9x), each with a new document for the partner, and the devices serviced for it with the
/// competitors' equipment found there.
class obprtnkelm1 : public obprtnkelm {
public:
    obprtnkelm1(const QString& name, const QString& unit);

private:
    Layout infoPages() override;
    void restrictLists() override;

    Layout devicesPage();
    /// The code that the partner's devices are registered under: its group code, else its own.
    QString deviceOwner() const;

    void addCompetitor();
    void editCompetitor();
    void cancelCompetitor();
    void addDevice();
    void editDevice();
    void cancelDevice();
    /// Retires the chosen device (`VYRAZFCE` of SZ CISL, else as the firm has always done it).
    void retireDevice();
    void openDeviceEditor(Cursor row, bool isNew, bool readOnly);

    Cursor cisl_;
    Cursor konk_;
    std::optional<Cursor> devices_;
    std::optional<Cursor> competitors_;
};

/// Opens the extended partner overview, or brings it forward.
void GENPREHLSERVIS();

} // namespace tavelorn
