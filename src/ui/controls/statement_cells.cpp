#include "ui/controls/statement_cells.h"

#include "platform/forms/controls/button.h"
#include "platform/forms/keys.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/tables/cursor.h"

namespace tavelorn {
namespace {

/// A line that the user has changed is saved; rows of a query result are not written back.
void markChanged(const Control& cell) {
    const auto* grid = dynamic_cast<const Grid*>(cell.parent());
    Cursor* rows = grid ? grid->cursor() : nullptr;
    if (!rows || grid->alias().isEmpty() || rows->atEnd() || !rows->has("ZMENA"))
        return;
    rows->update({Change::named("ZMENA", true)});
}

template <class Cell>
void cellClass(Registry& names, const QString& name) {
    names.objectClass(name,
                      [] { return Value(std::static_pointer_cast<ScriptObject>(std::make_shared<Cell>())); });
}

} // namespace

Verdict vykaztext::check() {
    if (isModified())
        markChanged(*this);
    return true;
}

Verdict vykazcheck::check() {
    if (isModified())
        markChanged(*this);
    return true;
}

ButtonCell::ButtonCell(QString onActivation, std::vector<KeyButton> keys)
    : onActivation_(std::move(onActivation)), keys_(std::move(keys)) {
    // It only shows its line; what the user does with the line is the buttons' business.
    setReadOnly(true);
}

bool ButtonCell::activateCell() {
    return pressButton(onActivation_);
}

bool ButtonCell::onKey(QKeyCombination key) {
    for (const KeyButton& pair : keys_) {
        if (isKey(key, pair.key))
            return pressButton(pair.button);
    }
    return false;
}

bool ButtonCell::pressButton(const QString& name) {
    auto* button = dynamic_cast<Button*>(window().find(name));
    if (!button)
        return false;
    // The button's own validation and handling run as if the user had gone to it.
    button->setFocus();
    button->press();
    return true;
}

void registerStatementCells(Registry& names) {
    cellClass<vykaztext>(names, "vykaztext");
    cellClass<vykazcheck>(names, "vykazcheck");
    cellClass<upprirazenotext>(names, "upprirazenotext");
    cellClass<upvolnetext>(names, "upvolnetext");
    cellClass<skvkusvnorse>(names, "skvkusvnorse");
}

} // namespace tavelorn
