// What the user does in a grid: moving, and editing its cells.

#include "platform/forms/keys.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/lists/row_window.h"
#include "platform/forms/window.h"

#include <QScopedValueRollback>

namespace tavelorn {

// Cells

Binding Grid::cellBinding(const QString& field) {
    // Made anew for each read, so the cell follows a source that is replaced and a cursor that
    // moves.
    const auto current = [this, field] {
        return cursor() ? Binding::field(*cursor(), field) : Binding::none();
    };
    // The order of the tests in the write matters. An unchanged value ends it at once, without a
    // message. chosenRowGone() comes last because it tells the user and forgets the vanished row,
    // and it must do so only when there is something to refuse.
    return {.read = [current] { return current().read(); },
            .write =
                [this, field](const Value& value) {
                    // What was typed belongs to the row that the user chose, never to one that another
                    // login's write has put in its place.
                    if (cursor() && cursor()->record().value(field) != value && !chosenRowGone())
                        writeCell(*cursor(), Change::named(field, value));
                },
            .definition = [this, field] { return cursor() ? cursor()->record().find(field) : nullptr; },
            .costlyToWrite = true};
}

void Grid::writeCell(Cursor& row, const Change& change) {
    row.update(Changes{change});
}

// One control serves all rows of its column, as its binding looks up the cursor's current row
// whenever it reads or writes.
void Grid::adoptCell(const GridColumn& column, Control& cell) {
    if (cell.name().isEmpty())
        cell.setName(column.name_);
    cell.bind(cellBinding(column.field_));
    add(cell);
}

/// Null for a column that shows anything but a field of the grid's own row.
Control* Grid::cellOf(GridColumn& column) {
    // The definitions are compared by address: a column over a related alias may have a field of
    // the same name as the grid's own row, yet it is another field and must not be edited here.
    if (!column.editable_ || !hasRow() || !cursor()->has(column.field_) ||
        column.fieldIn(*cursor()) != cursor()->record().find(column.field_))
        return nullptr;
    // The first test that passes decides, in the order in which they were added. These controls
    // were adopted with the column.
    for (const auto& [test, cell] : column.otherCells_) {
        if (test(cursor()->record()))
            return cell.get();
    }
    if (!column.cell_) { // only now is the field's type known
        if (column.fieldIn(*cursor())->type == FieldType::Logical)
            column.cell_ = std::make_shared<CheckBox>();
        else
            column.cell_ = make<TextBox>().mask(column.mask_).lines(1).shared_from_this();
    }
    if (column.cell_->parent() != this)
        adoptCell(column, *column.cell_);
    return column.cell_.get();
}

bool Grid::enterCell() {
    // Nothing is entered while the grid is without the focus or while another cell is still open,
    // so callers leave the old cell first.
    Control* cell = entered_ && !editor_ && currentColumn() ? cellOf(*currentColumn()) : nullptr;
    if (!cell || cell->isReadOnly())
        return false;
    const QScopedValueRollback busy(busy_, true);
    // The handlers of the cell may replace the columns, and this pointer keeps the control alive
    // until they are done.
    const std::shared_ptr<Control> held = cell->shared_from_this();
    if (!held->canEnter())
        return false;
    // Set before enter(), so that lendsFocusTo() already recognises the cell while it is being
    // entered.
    editor_ = held;
    held->enter();
    return true;
}

Verdict Grid::validateCell() {
    // busy_ here means that a handler of the cell has led back to the grid; the cell is then not
    // validated a second time from within.
    if (!editor_ || busy_ || !editor_->validatesOnLeaving())
        return true;
    const QScopedValueRollback busy(busy_, true);
    return std::shared_ptr(editor_)->validate();
}

Verdict Grid::leaveCell() {
    const Verdict verdict = validateCell();
    // When the cell refuses, it stays the editor and keeps what was typed.
    if (verdict)
        dropCell();
    return verdict;
}

void Grid::dropCell() {
    const QScopedValueRollback busy(busy_, true);
    // editor_ is emptied before leave() runs, so a nested call finds no cell and does nothing.
    if (const std::shared_ptr<Control> cell = std::exchange(editor_, nullptr))
        cell->leave();
}

/// Puts back the value that the cell had at entry. False when it still has it.
bool Grid::undoCell() {
    const auto* box = dynamic_cast<TextBox*>(editor_.get());
    if (!box)
        return false;
    const QString before = box->text();
    editor_->setValue(editor_->valueAtEntry());
    // The texts are compared so that ESC counts as used only when it has changed something.
    return box->text() != before;
}

/// To the next cell that lets the user in. False when there is none, and the focus is to leave the grid.
bool Grid::stepCell(int direction, bool wrap) {
    // A refusal also answers true: the key has been used and the focus stays in the cell.
    const Verdict verdict = leaveCell();
    if (!verdict)
        return true;
    // The verdict may ask for more than one step, or for steps back. Going backwards, 1 becomes -1
    // and -2 stays -2.
    const int steps = direction < 0 ? std::min(verdict.steps, -1) : verdict.steps;
    const int start = position_;
    // position_ itself is the loop variable, because enterCell() works on the current column. If
    // no cell lets the user in, it goes back to the start, or to the last column if a handler has
    // left fewer of them.
    const auto enterFrom = [&](int first, int step) {
        for (position_ = first; position_ >= 0 && position_ < columnCount(); position_ += step) {
            if (enterCell())
                return true;
        }
        position_ = std::min(start, columnCount() - 1);
        return false;
    };
    rows_->revealCurrent();
    if (enterFrom(start + steps, steps < 0 ? -1 : 1))
        return true;
    if (!wrap || !hasRow())
        return false;
    // After the last row the cursor is brought back to it, and the answer false lets the focus
    // leave the grid.
    if (!cursor()->next()) {
        cursor()->bottom();
        return false;
    }
    // The new row is settled and reported before any of its cells is entered. The answer is true
    // even if none can be, as the row has changed.
    followCursor();
    enterFrom(0, 1);
    return true;
}

bool Grid::commitInput() {
    return bool(validateCell());
}

void Grid::onEnter() {
    // Set first, as enterCell() requires it.
    entered_ = true;
    followCursor();
    if (!isBeingClicked()) // the click is about to choose its own cell
        enterCell();
}

void Grid::onLeave() {
    // Cleared before the cell is dropped, so that nothing called on the way can enter a cell
    // again.
    entered_ = false;
    dropCell();
}

// Moving

bool Grid::moveCursor(const std::function<void(Cursor&)>& move, std::optional<int> position) {
    bool moved = false;
    run([&] {
        if (!leaveCell())
            return;
        if (cursor())
            move(*cursor());
        // A vanished row belongs to the user's previous choice. It is forgotten before
        // followCursor() settles, which may then find a new one.
        rows_->forgetVanished();
        // A position out of range is ignored: LEFT in column 0 asks for -1, so the cell is
        // validated and entered again in place.
        if (position && *position >= 0 && *position < columnCount())
            position_ = *position;
        rows_->revealCurrent();
        followCursor();
        enterCell();
        moved = true;
    });
    return moved;
}

bool Grid::moveBy(int rows) {
    return moveCursor([rows](Cursor& cursor) {
        // A page of 9 with 3 rows left runs past the end, and the cursor is put on the last row.
        if (!cursor.skip(rows) && cursor.atEnd())
            cursor.bottom();
    });
}

bool Grid::moveToFirst() {
    return moveCursor(&Cursor::top);
}

bool Grid::moveToLast() {
    return moveCursor(&Cursor::bottom);
}

bool Grid::moveTo(int recordNumber, int position) {
    // A click into the cell being edited must not validate it or enter it anew.
    if (editor_ && position == position_ && recordNumber == cursor()->recordNumber())
        return true;
    return moveCursor([recordNumber](Cursor& cursor) { cursor.goTo(recordNumber); }, position);
}

bool Grid::moveTo(const StoredRow& shown, int position) {
    if (editor_ && position == position_ && shown.number == cursor()->recordNumber())
        return true;
    const bool moved = moveCursor(
        [&](Cursor& cursor) {
            cursor.goTo(shown.number);
            rows_->choose(shown);
        },
        position);
    rows_->choose(std::nullopt); // for a move that has not come as far as settling
    return moved;
}

// LEFT and RIGHT change the column even while a cell is edited, but plain HOME and END are then
// left to the cell. The answer is true also when the cell refuses the move, since the key has been
// used.
bool Grid::navigate(QKeyCombination key) {
    const QString name = keyName(key);
    // One row less than is visible, so 10 lines give a page of 9; at least 1.
    const int page = std::max(rows_->lines() - 1, 1);
    if (name == u"UP" || name == u"DOWN")
        moveBy(name == u"UP" ? -1 : 1);
    else if (name == u"PGUP" || name == u"PGDN")
        moveBy(name == u"PGUP" ? -page : page);
    else if (name == u"CTRL+HOME" || (name == u"HOME" && !editor_))
        moveToFirst();
    else if (name == u"CTRL+END" || (name == u"END" && !editor_))
        moveToLast();
    else if (name == u"LEFT" || name == u"RIGHT")
        moveCursor([](Cursor&) {}, position_ + (name == u"LEFT" ? -1 : 1));
    else
        return false;
    return true;
}

bool Grid::editingKey(QKeyCombination key) {
    const std::shared_ptr<Control> cell = editor_;
    {
        // This must end before stepCell(), because validateCell() passes everything while busy_ is
        // set and the typed value would go unvalidated.
        const QScopedValueRollback busy(busy_, true);
        if (cell->handleKey(key))
            return true;
        if (isKey(key, "SPACEBAR") && dynamic_cast<CheckBox*>(cell.get()))
            return cell->click(), true;
    }
    // TAB stays within the row and leaves the grid after its last cell, while ENTER goes on to the
    // next row.
    if (isKey(key, "TAB") || isKey(key, "SHIFT+TAB"))
        return stepCell(isKey(key, "TAB") ? 1 : -1, false);
    if (isKey(key, "ENTER"))
        return stepCell(1, true);
    return isKey(key, "ESC") && undoCell();
}

bool Grid::onKey(QKeyCombination key) {
    // An open list comes before navigate(), which would otherwise take its UP and DOWN to move
    // between rows.
    const auto* combo = dynamic_cast<ComboBox*>(editor_.get());
    if (combo && combo->isDroppedDown())
        return editingKey(key);
    // A read-only cell is never edited, yet it may give keys of its own a meaning, as a cell that presses a
    // button of the window does.
    if (Control* cell = !editor_ && currentColumn() ? cellOf(*currentColumn()) : nullptr;
        cell && cell->isReadOnly() && cell->handleKey(key))
        return true;
    if (navigate(key))
        return true;
    if (editor_)
        return editingKey(key);
    const auto isEditable = [](const auto& column) { return column->editable_; };
    return isKey(key, "ENTER") &&
           (runActivation() ||
            (!isReadOnly() && std::ranges::any_of(columns_, isEditable) && stepCell(1, true)));
}

// Events

bool Grid::runActivation() {
    if (!hasRow())
        return false;
    const bool used = onActivate();
    if (activated_)
        activated_();
    // A handler counts as use whatever it does, so ENTER does not then go on to a cell.
    return used || activated_;
}

void Grid::activate() {
    run([this] {
        if (!validateCell())
            return;
        // A double click may belong to the cell, as Enter does while the cell is edited.
        Control* cell = currentColumn() ? cellOf(*currentColumn()) : nullptr;
        if (!cell || !cell->activateCell())
            runActivation();
    });
}

void Grid::rightClick() {
    run([this] {
        onRightClick();
        if (rightClicked_)
            rightClicked_();
    });
}

void Grid::clickHeader(int position, Qt::MouseButton button) {
    // Keeps the column alive for the hook and the handler, which may replace the columns.
    const std::shared_ptr<GridColumn> column = columns_.at(position);
    run([&] {
        if (!leaveCell())
            return;
        // Set directly, without entering a cell, so the handlers find the column current and
        // nothing being edited.
        position_ = position;
        const bool left = button == Qt::LeftButton;
        left ? onHeaderClick(*column) : onHeaderRightClick(*column);
        // The handler is copied, so it may set another in its own place while it runs.
        if (const HeaderHandler handler = left ? headerClicked_ : headerRightClicked_)
            handler(*column);
    });
}

void Grid::dragColumn(int from, int to) {
    run([&] {
        moveColumn(from, to);
        onColumnsArranged();
    });
}

void Grid::resizeColumn(int position, int pixels, int characters) {
    run([&] {
        // A stretched column takes the room that is left over, so the dragged width holds only
        // once that is switched off.
        columnAt(position).pixels(pixels).width(characters).stretched_ = false;
        onColumnsArranged();
    });
}

} // namespace tavelorn
