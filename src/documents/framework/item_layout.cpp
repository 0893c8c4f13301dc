/*
 * Edits the list of fields that makes up an item window's layout, and registers window classes
 * built on such layouts. Fields are found by name and kept in one list for all pages, so a field's
 * place among those of its page follows from its place in the list.
 */
#include "documents/framework/item_layout.h"

#include "documents/framework/basepol.h"

namespace tavelorn {
namespace {

auto findField(std::vector<ItemField>& fields, const QString& name) {
    return std::ranges::find_if(fields, [&](const ItemField& field) { return field.field == name; });
}

} // namespace

ItemField& ItemLayout::operator[](const QString& field) {
    const auto found = findField(fields, field);
    if (found == fields.end())
        throw Error("Okno položky nemá pole " + field);
    return *found;
}

bool ItemLayout::has(const QString& field) const {
    return std::ranges::any_of(fields, [&](const ItemField& each) { return each.field == field; });
}

// Names that the layout does not have are passed over without an error.
ItemLayout& ItemLayout::remove(const QStringList& names) {
    std::erase_if(fields, [&](const ItemField& field) { return names.contains(field.field); });
    return *this;
}

ItemLayout& ItemLayout::moveTo(const QString& field, const QString& page, const QString& after) {
    // Copied out before the removal, which would invalidate a reference into the list. An unknown
    // field throws here, before anything has changed.
    ItemField moved = (*this)[field];
    remove({field});
    moved.page = page;
    return add(std::move(moved), after);
}

ItemLayout& ItemLayout::add(ItemField field, const QString& after) {
    if (after.isEmpty()) {
        // Searching backwards finds the page's last field, and base() is the place just after it.
        // For pages A, B, A, B a new field of A goes in at index 3. A page with no fields yet
        // gives the beginning of the list.
        const auto last = std::ranges::find_if(
            fields.rbegin(), fields.rend(), [&](const ItemField& each) { return each.page == field.page; });
        fields.insert(last.base(), std::move(field));
        return *this;
    }
    const auto found = findField(fields, after);
    if (found == fields.end())
        throw Error("Okno položky nemá pole " + after);
    fields.insert(std::next(found), std::move(field));
    return *this;
}

void registerItemWindow(Registry& names, const QString& className, std::function<ItemLayout()> layout) {
    // The layout function runs again for every window, so each window starts from a fresh layout.
    // An empty key means a new item, and an empty read-only flag means that the window may be
    // edited.
    names.objectClass(className, [layout](const QString& typpol, const Value& key, const Value& readOnly) {
        return Window::createForName<basepol>(layout(), typpol, key.isEmpty() ? QString() : key.as<QString>(),
                                              !readOnly.isEmpty() && readOnly.as<bool>());
    });
}

} // namespace tavelorn
