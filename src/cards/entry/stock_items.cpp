/*
 * Looks up a stock card by its code and opens the list from which a code field is filled.
 */
#include "cards/entry/stock_items.h"

#include "handles/skcisl.h"
#include "platform/forms/controls/control.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {

std::optional<Record> stockItem(const Unit& unit, const QString& code) {
    // A code of spaces alone counts as empty and never reaches the seek.
    if (code.trimmed().isEmpty())
        return std::nullopt;
    Cursor cards = unit.open(skcisl::table, "kod");
    if (!cards.seek(code))
        return std::nullopt;
    return cards.record();
}

void showStockItems(const Unit& unit, Control& field, const StockItemList& list) {
    // The field is handed over as a path in text, its own path with ".value" added, besides its
    // present value as the start.
    showItemList({.code = "SKCISL",
                  .caption = list.caption,
                  .unit = unit.sets().items,
                  .tag = "KOD",
                  .editor = "SKCZED",
                  .filter = list.filter,
                  .target = field.path() + ".value",
                  .start = field.value(),
                  .location = list.location});
}

} // namespace tavelorn
