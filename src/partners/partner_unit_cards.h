#pragma once

#include "partners/partner_card.h"
#include "platform/forms/controls/text_box.h"

namespace tavelorn {

/// The cards of partner units that serve as code lists of other kinds, chosen by the unit's layout number as
/// every partner card is: each row keeps a code and what the kind needs, in the partner table.
class PartnerUnitCard : public obdoklad01 {
public:
    using obdoklad01::obdoklad01;

protected:
    /// The code, which an existing row keeps.
    TextBox& fixedCodeBox();
    /// Refuses an empty code of a new row or one that the unit has (XXCISL 10, 11).
    bool checkPartner() override;
    Layout withButtons(Layout pages);
};

/// The asset-group card `obdoklad02` of units of layout 02: a code and a description.
class obdoklad02 : public PartnerUnitCard {
public:
    using PartnerUnitCard::PartnerUnitCard;

private:
    Layout layout() override;
};

/// The worker card `obdoklad03` of units of layout 03: a worker's name, address, birth number and
/// connections, and terms for when the worker buys or supplies.
class obdoklad03 : public PartnerUnitCard {
public:
    using PartnerUnitCard::PartnerUnitCard;

private:
    Layout layout() override;
    Layout personPage();
    Layout termsPage();
    /// The code is checked as it is left, as on the partner card.
    Verdict workerCodeEntered();
};

} // namespace tavelorn
