#pragma once

#include "platform/values/decimal.h"
#include "platform/values/document_number.h"

#include <vector>

namespace tavelorn {

class EditedDocument;
class Unit;

/// What a return takes back: the issued component or received product of this item key, in this quantity,
/// into this location (the item's own when empty), such as that of faulty goods.
struct ReturnedItem {
    QString item;
    Decimal quantity;
    QString location;
};

/// Takes issued components (type 1 all of them, types 2 and 3 those that the user chooses in `vratvykomp`) or
/// the received product (type 4) of a production order back
/// (`VRACENI`), when its current state allows: components in a state during their issue (else STAVY 21), the
/// product in one after the issue and the receipt (else STAVY 20). A product no longer free in stock stays.
void VRACENI(const Unit& unit, int type, const DocumentNumber& doklad);

/// Books the returns into the order's working copies and stores them (`VRATKOMP`): each source item counts
/// the quantity as returned, a return row in the opposite direction undoes it, and a repeat request asks for
/// it again on the unit's default level as free stock allows. The source items are read as they are stored
/// now: one that is gone or cancelled is passed over, as is a quantity of 0, and none goes back beyond what
/// of it is still issued and not returned.
void VRATKOMP(const Unit& unit, EditedDocument& document, const std::vector<ReturnedItem>& returns);

} // namespace tavelorn
