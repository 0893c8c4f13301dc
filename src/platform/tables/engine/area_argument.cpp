/*
 * Turns the area argument of row functions and commands into an Area or a Cursor, after checking
 * whether it means the selected one. findCursor() tries the open areas before it falls back on
 * workAreas::get(), and getCursor() turns its empty result into an Error.
 */
#include "platform/tables/engine/area_argument.h"

#include "platform/formula/formula.h"
#include "platform/tables/engine/cursor_state.h"

namespace tavelorn {
namespace {

using Area = AreaList::Area;

bool meansSelected(const Value& area) {
    return area == Value() || area == Value(0) || area == Value("");
}

} // namespace

const Area* findArea(const Value& area) {
    if (meansSelected(area))
        return areaList().currentArea();
    if (!area.is(ValueType::Number))
        return areaList().area(nameId(area.text().trimmed()));
    // A number is looked for among hidden areas too, while an alias finds just the visible one.
    const std::list<Area>& all = areaList().all();
    const auto found = std::ranges::find(all, area.as<int>(), &Area::number);
    return found == all.end() ? nullptr : &*found;
}

std::optional<Cursor> findCursor(const Value& area) {
    if (meansSelected(area)) {
        // The cursor whose formula is being evaluated may have no Area, so current() is asked here
        // and not findArea().
        CursorState* current = areaList().current();
        if (!current)
            return std::nullopt;
        Cursor cursor(current->shared_from_this());
        if (readsAreChecked())
            checkReadable(areaList().focus().alias, cursor.tableName());
        return cursor;
    }
    const Area* found = findArea(area);
    Cursor cursor((found ? *found->cursor : workAreas::get(area.toDisplay())).state());
    if (readsAreChecked())
        checkReadable(found ? found->alias : area.toDisplay(), cursor.tableName());
    return cursor;
}

Cursor getCursor(const Value& area) {
    if (std::optional<Cursor> cursor = findCursor(area))
        return std::move(*cursor);
    throw Error("Není vybrána žádná tabulka.");
}

} // namespace tavelorn
