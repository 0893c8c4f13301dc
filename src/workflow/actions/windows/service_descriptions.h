#pragma once

#include "documents/details/description_windows.h"

namespace tavelorn {

/// What the technician did on a service document at the end of a state ("Doplňkové popisy dokladu"): the
/// description, stored whole, and the service time, travel time and distance, each non-zero one added to the
/// document as a priced work item.
class doplnpopisyn : public StoredDescriptions {
public:
    /// Shows the window and waits: true when the user saved. Nothing when there is no such document.
    static std::optional<bool> vratpopis(const DocumentNumber& doklad, const QString& type, bool readOnly);

    using StoredDescriptions::StoredDescriptions;

    /// "Uložit": refuses an empty description with STAVY 30.
    void save();

private:
    Layout layout() override;
    void read(const Unit& unit) override;

    Decimal servis_, cesta_, km_;
};

} // namespace tavelorn
