#pragma once

#include "codelists/details/detpol.h"
#include "handles/card_fields.h"

namespace tavelorn {

/// The base of the row dialogs of an item's side lists. Their card() is a stock item or a work item.
class ItemDetail : public detpol {
protected:
    using detpol::detpol;

    /// A new row is the item's. A subclass that overrides this calls it first.
    void initform() override {
        if (novaveta)
            record().set(card_fields::kod, itemCode());
    }

    /// Empty while a new item has not been given one.
    QString itemCode() { return card()[card_fields::kod]; }
    QString baseUnit() { return card()[card_fields::mjedn]; }
};

} // namespace tavelorn
