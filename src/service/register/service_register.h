#pragma once

#include "documents/registers/stock_register.h"

namespace tavelorn {

/// The register of a service unit (`evsszmodul`): its interventions or claims, under the list their requests,
/// deliveries, invoice rows, states and payments; the state pop-up, the reservations, the invoicing of the
/// selected document and the pop-up of the module's code lists. Under IKONEC it starts listing only the
/// documents that are not finished.
class evsszmodul : public evsmodul {
public:
    evsszmodul(const QString& name, const QString& module, const QString& unit);

    /// "Fakturace": the selected document invoiced (`UCTUJSERVIS`).
    void fakturace();
    /// The selected document invoiced by its intervention type alone, for the pop-up rows (`dokluct`).
    void dokluct();

    /// The pop-up of the code lists: module + "CISL" once the register has started.
    QString cislpop = "SZCISL";
    /// "Neukončené": only the documents that are not finished.
    bool ikonec = false;

private:
    bool initmodul() override;
    void readRights() override;
    Formula filterCondition() const override;
    Layout actions() override;
    std::vector<LinkedPage> pages() override;
    Formula restriction(const LinkedPage& page) const override;

    bool showsUnfinished_ = false, mayInvoice_ = false;
};

} // namespace tavelorn
