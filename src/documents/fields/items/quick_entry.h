#pragma once

#include "documents/framework/edited_document.h"

#include <functional>

namespace tavelorn {

/// Goods added to a document by their codes, one scan after another, without an item window: the quick-entry
/// page's code and quantity boxes.
struct QuickEntry {
    explicit QuickEntry(EditedDocument& document) : document(document) {}

    EditedDocument& document;
    /// Equal goods at one location are summed into one item (`polakt`).
    bool sumsEqualGoods = true;
    /// The code of the goods added or raised last (`poslkod`), which the quantity box goes on with.
    QString poslkod;
    /// Opens the item window for an item that quick entry could not price, prefilled with it; it closes
    /// after saving. Without one such an item is dropped.
    std::function<void(const Record& prepared)> openItem;

    /// How the quantity box goes on with the last goods. The quick-entry page of the documents raises an
    /// item within the free stock of its location, blocked issues left out, as the box tests a new one; the
    /// counter of the direct sale holds a raised item, as a new one, to all free stock, the consignment
    /// location's too, and calls its hook KONTRMNOZ only from the keypad screen.
    struct QuantityRules {
        bool freeStockInFull = false;
        bool callsHook = true;
    } quantityRules;
};

enum class QuickResult {
    Nothing,  ///< an empty box
    Added,    ///< a new item
    Raised,   ///< more of an item that was there
    Refused,  ///< told why; the document is as it was
    NotFound, ///< the code is nowhere; the picker may be offered
    Handed,   ///< to the item window, prefilled
};

/// The code box (`dokpolkod`): adds `quantity` of the goods that `typed` stands for.
QuickResult enterCode(QuickEntry& entry, const QString& typed, Decimal quantity = 1);
/// The quantity box (`dokpolmnoz`): makes the last goods `quantity`, of which the code box has added one.
QuickResult enterQuantity(QuickEntry& entry, Decimal quantity);

} // namespace tavelorn
