/*
 * Finds the EditedItem behind a window or a path and shows the item messages. A path is cut down
 * to the name of its window set, and from there the lookup goes on as for a window of that set.
 * The returned pointer is borrowed from the window that holds the item.
 */
#include "documents/fields/edited_item.h"

#include "core/look_ups/available_stock.h"
#include "core/messages.h"
#include "platform/formula/variables.h"
#include "platform/forms/window.h"

namespace tavelorn {

namespace {
const QString itemWindowMember = "polobj";
}

QString itemWindowPath(const EditedDocument& document) {
    return document.windowName + "." + itemWindowMember;
}

EditedItem* editedItemOf(Window& window) {
    if (auto* holder = dynamic_cast<ItemHolder*>(&window))
        return &holder->itemEntry();
    // The cast of a null detail gives null as well, so a set without an open item window needs no
    // test of its own.
    const std::shared_ptr<Window> items = window.mainOfSet().detail(itemWindowMember);
    auto* holder = dynamic_cast<ItemHolder*>(items.get());
    return holder ? &holder->itemEntry() : nullptr;
}

EditedItem* editedItemOf(const QString& path) {
    const std::shared_ptr<Window> set = Window::named(path.section('.', 0, 0));
    return set ? editedItemOf(*set) : nullptr;
}

void tellShortage(int message, Decimal free, const QString& unitOfMeasure, const MessageOptions& options) {
    // Must stay a named local: `volno` is lent until the function ends, so it is there while the
    // message is put together.
    const Scope lent{{"volno", quantityInUnit(free, unitOfMeasure)}};
    Chyba("POLOZKY", message, options);
}

bool refuseItem(int message) {
    Chyba("POLOZKY", message, {.notice = true});
    return false;
}

} // namespace tavelorn
