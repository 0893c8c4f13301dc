#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `szcisl` of serviced devices, found by the beginning of their type, customer or serial number,
/// each beside the latest service document that names it. Documents pick their device from it.
class DeviceList : public sycisl {
public:
    explicit DeviceList(const ListCall& call);

    // What the rows are chosen by
    bool ikod = false;
    QString kod;
    bool iprkod = false;
    QString prkod;
    bool isn = false;
    QString sn;

private:
    bool offersUpdates() const override;
    Layout searchBar() override;
    Formula condition() const override;
    void opensoub(maingrid& grid) override;
};

} // namespace tavelorn
