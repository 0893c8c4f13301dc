/*
 * Keeps the open work areas of the process and answers which row a bare or an aliased field name
 * reads. areas_ holds the entries, visible_ points from an alias to the area opened last under it,
 * and the focus adds the cursor whose formula is being evaluated. Subject sets that cursor for a
 * scope and then puts the earlier focus back. The pointers in visible_ rely on std::list leaving
 * its nodes in place.
 */
#include "platform/tables/engine/area_list.h"

#include "platform/tables/engine/cursor_state.h"

namespace tavelorn {
namespace {

std::optional<Value> fieldOf(CursorState* cursor, NameId name) {
    // The structure is asked first, so that looking for a variable does not make the cursor read its row.
    if (!cursor || (!cursor->isOnRow() && cursor->table()->shape()->structure()->indexOf(name) < 0))
        return std::nullopt;
    const Record& record = cursor->record();
    // Looked up again in the record itself, since reading may bring a row of another structure.
    const int index = record.structure().indexOf(name);
    return index < 0 ? std::nullopt : std::optional(record.paddedAt(index));
}

} // namespace

AreaList& areaList() {
    static auto* list = new AreaList; // never destroyed, since objects with static lifetime may hold aliases
    return *list;
}

int AreaList::add(const QString& alias, Cursor& cursor, std::shared_ptr<Cursor> owned) {
    const QString name = upper(alias.trimmed());
    if (name.isEmpty())
        throw Error("Alias tabulky nesmí být prázdný.");
    // Counts up to the first gap: with 1, 2 and 4 open, the new area gets 3.
    int number = 1;
    while (std::ranges::find(areas_, number, &Area::number) != areas_.end())
        ++number;
    areas_.push_back({name, number, ++lastSerial_, &cursor, std::move(owned)});
    visible_[nameId(name)] = &areas_.back();
    setSharedRows(this);
    return lastSerial_;
}

void AreaList::remove(int serial) {
    const auto found = std::ranges::find(areas_, serial, &Area::serial);
    if (found == areas_.end())
        return;
    // Moved out before the erase, so that an owned cursor lives until removeRelations() is done
    // with it.
    const Area closed = std::move(*found);
    areas_.erase(found);

    const NameId id = nameId(closed.alias);
    visible_.erase(id);
    // The last match wins, so the latest of the areas hidden under this alias shows again.
    for (const Area& area : areas_) {
        if (area.alias == closed.alias)
            visible_[id] = &area;
    }
    // Checks the present focus anew, which clears its alias when no area of that name is left.
    setFocus(focus_);
    removeRelations(closed);
}

void AreaList::removeRelations(const Area& closed) {
    const std::shared_ptr<CursorState>& state = closed.cursor->state();
    bool hasAnotherAlias = false;
    for (const Area& area : areas_) {
        hasAnotherAlias |= area.cursor->state() == state;
        if (const std::shared_ptr<CursorState>& parent = area.cursor->state()) {
            parent->unlink([&](const CursorState::Link& link) {
                return link.relation.child == closed.alias && link.child.lock() == state;
            });
        }
    }
    // The closed cursor's own links go too, unless another area still shares its state.
    if (state && !hasAnotherAlias)
        state->unlink([](const CursorState::Link&) { return true; });
}

const AreaList::Area* AreaList::area(NameId alias) const {
    const auto found = visible_.find(alias);
    return found == visible_.end() ? nullptr : found->second;
}

Cursor* AreaList::find(NameId alias) const {
    const Area* found = area(alias);
    return found ? found->cursor : nullptr;
}

const AreaList::Area* AreaList::currentArea() const {
    const Area* selected = area(selected_);
    // During an evaluation the selected alias counts just when it stands for that very cursor.
    // Otherwise a visible area of the subject is sought, and null means that it has none.
    if (!focus_.subject || (selected && selected->cursor->state().get() == focus_.subject))
        return selected;
    const auto found = std::ranges::find_if(areas_, [&](const Area& each) {
        return each.cursor->state().get() == focus_.subject && area(nameId(each.alias)) == &each;
    });
    return found == areas_.end() ? nullptr : &*found;
}

CursorState* AreaList::current() const {
    if (focus_.subject)
        return focus_.subject;
    const Cursor* selected = find(selected_);
    return selected ? selected->state().get() : nullptr;
}

void AreaList::setFocus(Focus focus) {
    selected_ = nameId(focus.alias);
    if (!visible_.contains(selected_)) {
        focus.alias.clear();
        selected_ = {};
    }
    // A focus saved earlier may point to a cursor whose evaluation has ended, and that pointer
    // must not be kept.
    if (focus.subject != evaluating_)
        focus.subject = nullptr;
    focus_ = std::move(focus);
}

std::optional<Value> AreaList::field(NameId name) const {
    return fieldOf(current(), name);
}

std::optional<Value> AreaList::field(NameId alias, NameId name) const {
    const Cursor* cursor = find(alias);
    return cursor ? fieldOf(cursor->state().get(), name) : std::nullopt;
}

QString AreaList::tableOf(std::optional<NameId> alias) const {
    if (!alias) {
        CursorState* cursor = current();
        return cursor ? Cursor(cursor->shared_from_this()).tableName() : QString();
    }
    const Cursor* cursor = find(*alias);
    return cursor ? cursor->tableName() : QString();
}

Subject::Subject(CursorState& cursor)
    : previous_(areaList().focus()), outer_(std::exchange(areaList().evaluating_, &cursor)),
      cursor_(cursor.shared_from_this()) {
    // evaluating_ is already set by now; otherwise setFocus() would drop the new subject.
    areaList().setFocus({previous_.alias, &cursor});
}

Subject::~Subject() {
    // Goes back first, so that setFocus() accepts the outer subject: when B is evaluated within A,
    // leaving B makes A the subject again.
    areaList().evaluating_ = outer_;
    areaList().setFocus(std::move(previous_));
}

} // namespace tavelorn
