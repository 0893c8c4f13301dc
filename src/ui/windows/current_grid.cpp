#include "ui/windows/current_grid.h"

#include "core/context/session.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/window.h"

namespace tavelorn {

Grid* currentGrid() {
    // Not as a formula, since a window's name need not be one that a formula can spell.
    const QStringList path = upper(session().ggrid).split(u'.');
    const std::shared_ptr<Window> window = Window::named(path.first());
    Object* found = window.get();
    for (const QString& name : path.mid(1)) {
        const std::optional<Value> member = found ? found->member(name) : std::nullopt;
        found = member && member->is(ValueType::Object) ? member->object() : nullptr;
    }
    return dynamic_cast<Grid*>(found);
}

Cursor* currentGridRows() {
    const Grid* grid = currentGrid();
    return grid ? grid->cursor() : nullptr;
}

bool currentGridRowGone() {
    Grid* grid = currentGrid();
    return grid && grid->chosenRowGone();
}

} // namespace tavelorn
