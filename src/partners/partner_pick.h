#pragma once

#include <QString>

namespace tavelorn {

/// What the list of partners is opened with to pick a code into a box.
struct PartnerPick {
    /// The partner unit whose partners are listed; a unit that does not exist gives the first one.
    QString partnerUnit;
    /// The document set of the partner table.
    QString documentSet;
    /// The property that gets the chosen code: a box's path + ".value".
    QString target;
    QString start;
};

/// Opens the partners of one partner unit, with the card of that unit's layout, for a pick.
void pickPartner(const PartnerPick& pick);

} // namespace tavelorn
