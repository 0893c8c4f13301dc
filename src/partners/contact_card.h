#pragma once

#include "partners/partner_card.h"

namespace tavelorn {

/// The partner contact card `obdoklad04`, the card of partner units of layout 04: a lighter partner with its
/// type, source and area, its contacts and tasks, and the address of its premises. Its contacts are those of
/// the partner card, kept and sealed the same way.
class obdoklad04 : public obdoklad01 {
public:
    using obdoklad01::obdoklad01;

private:
    Layout layout() override;
    bool checkPartner() override;

    Layout identityPage();
    Layout premisesPage();
};

} // namespace tavelorn
