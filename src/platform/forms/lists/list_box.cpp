/*
 * Keeps track of the current, selected and checked rows of a list and turns keys and other row
 * actions into changes of them. The value decides which row is current. onKey() and typeAhead()
 * work out a target row and leave the rest to moveTo(), which updates the selection and current_
 * before it hands the new value to change(). moveTo(), toggle() and dragRow() do nothing for an
 * index without a row, so their callers need not check it.
 */
#include "platform/forms/lists/list_box.h"

#include "platform/forms/keys.h"

namespace tavelorn {

ListBox::ListBox() {
    setStretch(1);
}

ListBox& ListBox::items(Items items) {
    items_ = std::move(items);
    // The value itself stays, so currentIndex() looks it up among the new rows.
    current_ = -1;
    anchor_ = 0;
    invalidate();
    return *this;
}

// clang-format off
ListBox& ListBox::columns(std::vector<ListColumn> columns) { columns_ = std::move(columns); return *this; }
ListBox& ListBox::boundColumn(int column) { boundColumn_ = column; return *this; }
ListBox& ListBox::multiple() { multiple_ = true; return *this; }
ListBox& ListBox::checkable() { checkable_ = true; return *this; }
ListBox& ListBox::flippedByClick() { checkable_ = flippedByClick_ = true; return *this; }
ListBox& ListBox::movable() { movable_ = true; return *this; }
ListBox& ListBox::lines(int count) { lines_ = count; return *this; }
ListBox& ListBox::activated(std::function<void()> handler) { activated_ = std::move(handler); return *this; }
ListBox& ListBox::toggled(std::function<void(int)> handler) { toggled_ = std::move(handler); return *this; }
// clang-format on

int ListBox::currentIndex() const {
    // current_ counts only while its row still holds the value. With the values 5, 5, 7 and
    // current_ at 1 the answer is 1, not 0; once the value is set to 7, it is 2.
    if (items_.has(current_) && items_[current_].cell(boundColumn_) == value())
        return current_;
    return items_.indexOf(value(), boundColumn_);
}

void ListBox::setCurrentIndex(int index) {
    current_ = index;
    setValue(index < 0 ? Value::blank(value().type()) : items_[index].cell(boundColumn_));
}

bool ListBox::isSelected(int index) const {
    return multiple_ ? items_[index].selected : index == currentIndex();
}

std::vector<int> ListBox::indexesWith(bool Item::*mark) const {
    std::vector<int> indexes;
    for (int index = 0; items_.has(index); ++index) {
        if (items_[index].*mark)
            indexes.push_back(index);
    }
    return indexes;
}

std::vector<int> ListBox::selectedIndexes() const {
    if (multiple_)
        return indexesWith(&Item::selected);
    return currentIndex() < 0 ? std::vector<int>() : std::vector{currentIndex()};
}

std::vector<int> ListBox::checkedIndexes() const {
    return indexesWith(&Item::checked);
}

void ListBox::extendSelection(int index, Qt::KeyboardModifiers modifiers) {
    // The anchor stays while Shift is held: after a click on row 2, Shift with row 5 selects 2 to
    // 5, and Shift with row 1 then selects 1 to 2.
    if (!(modifiers & Qt::ShiftModifier))
        anchor_ = index;
    if (modifiers == Qt::ControlModifier) {
        items_[index].selected = !items_[index].selected;
        return;
    }
    // Without Shift the anchor is the row itself, so this leaves just that row selected.
    for (int other = 0; items_.has(other); ++other)
        items_[other].selected = other >= std::min(anchor_, index) && other <= std::max(anchor_, index);
}

void ListBox::moveTo(int index, Qt::KeyboardModifiers modifiers) {
    // With multiple selection the current row is let through, since a click on it can still change
    // what is selected.
    if (isReadOnly() || !items_.has(index) || (!multiple_ && index == currentIndex()))
        return;
    if (multiple_)
        extendSelection(index, modifiers);
    current_ = index;
    change(items_[index].cell(boundColumn_));
}

void ListBox::toggle(int index) {
    if (!checkable_ || isReadOnly() || !items_.has(index))
        return;
    run([&] {
        items_[index].checked = !items_[index].checked;
        onToggle(index);
        if (toggled_)
            toggled_(index);
    });
}

void ListBox::dragRow(int from, int to) {
    if (!movable_ || isReadOnly() || from == to || !items_.has(from) || !items_.has(to))
        return;
    items_.move(from, to);
    // Items::move() leaves the row at exactly this index, whichever way it went.
    current_ = anchor_ = to;
    change(items_[to].cell(boundColumn_));
}

void ListBox::typeAhead(QChar character) {
    // The first column of a width other than 0 is searched: widths 0, 0, 20 give column 2. Without
    // any columns set it is column 0.
    const auto shown = std::ranges::find_if(columns_, &ListColumn::width);
    moveTo(typeAhead_.find(items_, shown == columns_.end() ? 0 : shown - columns_.begin(), character));
}

bool ListBox::activate() {
    bool used = false;
    run([&] {
        if (currentIndex() < 0)
            return;
        // The handler runs even when onActivate() has used the activation.
        used = onActivate() || activated_;
        if (activated_)
            activated_();
    });
    return used;
}

bool ListBox::onKey(QKeyCombination key) {
    const int current = currentIndex();
    if (isKey(key, "ENTER"))
        return isFlippedByClick() ? (toggle(current), true) : activate();
    if (isKey(key, "SPACEBAR") && checkable_)
        return toggle(current), true;
    // Must come before the test below, which turns away every key with Ctrl. At either end of the
    // list the row stays, yet the key counts as used.
    if (movable_ && (isKey(key, "CTRL+UP") || isKey(key, "CTRL+DOWN")))
        return dragRow(current, current + (isKey(key, "CTRL+UP") ? -1 : 1)), true;
    if (key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;

    int target = 0;
    switch (key.key()) {
    case Qt::Key_Up: target = current - 1; break;
    case Qt::Key_Down: target = current + 1; break;
    case Qt::Key_PageUp: target = current - lines_; break;
    case Qt::Key_PageDown: target = current + lines_; break;
    case Qt::Key_End: target = items_.count(); break;
    case Qt::Key_Home: break;
    default: return false;
    }
    // With 10 rows, 6 lines and row 7 current, Page Down aims at 13 and lands on 9. The lower
    // bound is applied last because an empty list gives -1 as its last row; moveTo(0) then does
    // nothing.
    moveTo(std::max(std::min(target, items_.count() - 1), 0), key.keyboardModifiers() & Qt::ShiftModifier);
    return true;
}

} // namespace tavelorn
