#include "platform/forms/lists/combo_box.h"

#include "platform/forms/window.h"

#include "platform/forms/keys.h"
#include "platform/forms/widgets/control_view.h"

#include <QScopeGuard>

namespace tavelorn {

ComboBox& ComboBox::items(Items items) {
    items_ = std::move(items);
    chosen_ = -1;
    highlighted_ = -1;
    // A box with a value of its own takes the type of its rows.
    if (!isBound() && !editable_ && value().isEmpty() && items_->has(0))
        setValue(Value::blank((*items_)[0].cell(boundColumn_).type()));
    invalidate();
    return *this;
}

ComboBox& ComboBox::items(std::function<Items()> load) {
    load_ = std::move(load);
    releaseItems();
    invalidate();
    return *this;
}

// clang-format off
ComboBox& ComboBox::columns(std::vector<ListColumn> columns) { columns_ = std::move(columns); return *this; }
ComboBox& ComboBox::boundColumn(int column) { boundColumn_ = column; invalidate(); return *this; }
ComboBox& ComboBox::shownColumn(int column) { shownColumn_ = column; invalidate(); return *this; }
ComboBox& ComboBox::editable(bool editable) { editable_ = editable; invalidateLayout(); return *this; }
ComboBox& ComboBox::clearable(bool clearable) { clearable_ = clearable; return *this; }
ComboBox& ComboBox::listButtons(std::vector<ListButton> buttons) { listButtons_ = std::move(buttons); return *this; }
// clang-format on

const Items& ComboBox::items() const {
    if (!items_)
        items_ = load_ ? load_() : Items();
    return *items_;
}

void ComboBox::releaseItems() {
    if (load_) {
        items_.reset();
        chosen_ = -1;
    }
}

const Item* ComboBox::pickedItem() const {
    const bool picked = items_ && items_->has(chosen_) && (*items_)[chosen_].cell(boundColumn_) == value();
    return picked ? &(*items_)[chosen_] : nullptr;
}

int ComboBox::chosenIndex() const {
    return pickedItem() ? chosen_ : items().indexOf(value(), boundColumn_);
}

const Item* ComboBox::chosenItem() const {
    const int index = chosenIndex();
    return index < 0 ? nullptr : &items()[index];
}

QString ComboBox::shownText() const {
    if (!showsValue()) {
        if (const Item* item = chosenItem())
            return item->shown(shownColumn()).text;
        if (value().isEmpty())
            return {};
    }
    return text();
}

// Choosing

bool ComboBox::choose(const Value& chosen) {
    bool accepted = false;
    run([&] {
        closeUpAtOnce();
        if (isReadOnly())
            return;
        const auto undo = qScopeGuard([&, before = value()] {
            if (!accepted && !editable_)
                setValue(before);
        });
        change(chosen);
        accepted = bool(validate());
        if (accepted) {
            accepted_ = value();
            restartEntry();
        }
    });
    return accepted;
}

bool ComboBox::chooseIndex(int index) {
    chosen_ = index;
    return choose(items()[index].cell(boundColumn_));
}

/// Without validating, since the user may only be passing by.
void ComboBox::select(int index) {
    if (isReadOnly() || !items().has(index))
        return;
    chosen_ = highlighted_ = index;
    accepted_.reset();
    change(items()[index].cell(boundColumn_));
}

void ComboBox::typeAhead(QChar character) {
    run([&] { select(typeAhead_.find(items(), shownColumn(), character)); });
}

void ComboBox::edit(const QString& text) {
    run([&] {
        accepted_.reset();
        type(text);
        onTyped();
        if (droppedDown_)
            highlighted_ = indexToHighlight();
    });
}

bool ComboBox::validatesOnLeaving() const {
    return accepted_ != value();
}

// Whatever the verdict, the search by typing ends here: when the value is refused and the focus stays, what
// the user types next is a new code over the refused one, not more of it.
bool ComboBox::commitInput() {
    typeAhead_.reset();
    return TextBox::commitInput();
}

// The list

void ComboBox::dropDown() {
    if (isReadOnly())
        return;
    onDropDown();
    // What the list offers may have changed while the focus stayed in the box, as when a window takes the
    // chosen row out of the offer.
    releaseItems();
    droppedDown_ = true;
    typeAhead_.reset();
    highlighted_ = indexToHighlight();
    if (highlighted_ < 0 && items().has(0))
        highlighted_ = 0;
    invalidate();
}

int ComboBox::indexToHighlight() const {
    return editable_ ? items().indexStartingWith(text(), boundColumn_) : chosenIndex();
}

void ComboBox::closeUp() {
    droppedDown_ = false;
    invalidate();
}

void ComboBox::closeUpAtOnce() {
    closeUp();
    if (view())
        view()->sync();
}

void ComboBox::highlight(int index) {
    highlighted_ = items().has(std::max(index, 0)) ? std::max(index, 0) : items().count() - 1;
    invalidate();
}

void ComboBox::onEnter() {
    accepted_.reset();
    typeAhead_.reset();
    releaseItems();
}

void ComboBox::onLeave() {
    closeUp();
    releaseItems();
}

bool ComboBox::onKeyInList(const QString& key) {
    if (key == u"UP" || key == u"DOWN")
        highlight(highlighted_ + (key == u"UP" ? -1 : 1));
    else if (key == u"PGUP" || key == u"PGDN")
        highlight(highlighted_ + (key == u"PGUP" ? -linesInList : linesInList));
    else if (key == u"ESC" || ((key == u"ENTER" || key == u"TAB") && !items().has(highlighted_)))
        return closeUp(), key != u"TAB";
    else if (key == u"ENTER" || key == u"TAB")
        return !chooseIndex(highlighted_) || key == u"ENTER";
    else
        return false;
    return true;
}

bool ComboBox::onKey(QKeyCombination key) {
    const QString name = keyName(key);
    if (droppedDown_ && onKeyInList(name))
        return true;
    // F4 opens the list as Alt+Down does, unless the window has a command of its own on it.
    const bool opens = (name == u"SPACE" && !editable_ && !typeAhead_.isUnderWay()) ||
                       (name == u"F4" && !window().claimsKey(key));
    if (opens || name == u"ALT+DOWN" || name == u"ALT+UP")
        droppedDown_ ? closeUp() : dropDown();
    else if (name == u"DEL" && clearable_)
        choose(Value::blank(value().type()));
    else if (name == u"DOWN" && editable_)
        dropDown();
    else if (name == u"UP" || name == u"DOWN")
        select(editable_ ? -1 : chosenIndex() + (name == u"UP" ? -1 : 1));
    else
        return false;
    return true;
}

} // namespace tavelorn
