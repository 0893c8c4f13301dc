/*
 * Finds the item entry of a form set, from one of its windows or from a path.
 */
#include "documents/fields/item_entry.h"

#include "platform/forms/window.h"

namespace tavelorn {

namespace {
const QString itemWindowMember = "polobj";
}

QString itemWindowPath(const EditedDocument& document) {
    return document.windowName + "." + itemWindowMember;
}

ItemEntry* itemEntryOf(Window& window) {
    // A window that holds an entry answers for itself; any other asks its set's `polobj`, giving
    // null when that holds none.
    if (auto* holder = dynamic_cast<ItemHolder*>(&window))
        return &holder->itemEntry();
    const std::shared_ptr<Window> items = window.mainOfSet().detail(itemWindowMember);
    auto* holder = dynamic_cast<ItemHolder*>(items.get());
    return holder ? &holder->itemEntry() : nullptr;
}

ItemEntry* itemEntryOf(const QString& path) {
    // Only the part before the first dot counts: "A.polobj" looks up "A".
    const std::shared_ptr<Window> set = Window::named(path.section('.', 0, 0));
    return set ? itemEntryOf(*set) : nullptr;
}

} // namespace tavelorn
