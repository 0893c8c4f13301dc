/*
 * Keeps a control's value, state and focus protocol in one place. A value lives in the window's
 * record, behind a binding or in the control itself, and reading and storing pick the place by
 * matching tests. Changes to state only mark the window as out of date, while handlers go through
 * run(). An entry begins with enter(), passes through change() and validate(), and ends with
 * leave().
 */
#include "platform/forms/controls/control.h"

#include "platform/forms/access_keys.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/window.h"

namespace tavelorn {

Control::~Control() {
    // Children are shared and may outlive their container, so their bare pointer to it is cleared.
    for (const auto& child : children_)
        child->parent_ = nullptr;
}

// Value

Record* Control::windowRecord() const {
    // A binding that can be read takes precedence over the record, even if the record has a field
    // of the control's name.
    Window* window = binding_.read || name_.isEmpty() ? nullptr : findWindow();
    return window && window->record().has(name_) ? &window->record() : nullptr;
}

Value Control::value() const {
    if (const Record* record = windowRecord())
        return record->value(name_);
    // A binding may have nothing to read at the moment; the control's own value then stands in.
    return binding_.read ? binding_.read().value_or(ownValue_) : ownValue_;
}

void Control::store(const Value& value) {
    // Trailing blanks are cut here only where no field definition applies; text for a defined
    // field is passed on as it is.
    const bool isPaddedText = value.is(ValueType::Text) && !definition();
    const Value trimmed = isPaddedText ? Value(trimmedRight(value.text())) : value;
    if (Record* record = windowRecord())
        record->setValue(name_, trimmed);
    else if (binding_.write && isBound())
        binding_.write(trimmed);
    else
        ownValue_ = trimmed;
    storedSinceEntry_ = true;
    invalidate();
}

void Control::setValue(const Value& value) {
    // Unfinished input is dropped after storing, since it would otherwise compete with the new
    // value. Code that must keep the input calls store() instead.
    store(value);
    dropInput();
}

void Control::bind(Binding binding) {
    binding_ = std::move(binding);
    dropInput();
    invalidate();
}

bool Control::isBound() const {
    return binding_.read ? binding_.read().has_value() : windowRecord() != nullptr;
}

const FieldDefinition* Control::definition() const {
    if (const Record* record = windowRecord())
        return record->find(name_);
    return binding_.definition ? binding_.definition() : nullptr;
}

// State

bool Control::isVisible() const {
    return wantsToShow() && (!parent_ || parent_->isVisible());
}

bool Control::isEnabled() const {
    bool enabled = enabled_.get();
    // A window made read-only shows its record to be read: a text box of it stays enabled, so that its text
    // can still be selected and copied, while every other control bound to the record, which could only
    // change it, is disabled whatever its own rule says.
    if (windowRecord() && window().isReadOnly())
        enabled = dynamic_cast<const TextBox*>(this) && !dynamic_cast<const ComboBox*>(this) &&
                  !dynamic_cast<const Spinner*>(this);
    // A disabled container disables everything inside it, whatever the rule above decided.
    return enabled && (!parent_ || parent_->isEnabled());
}

bool Control::isReadOnly() const {
    // One read-only container is enough, however far out it stands.
    for (const Control* control = this; control; control = control->parent_) {
        if (control->readOnly_.get())
            return true;
    }
    // Outside the record, a control that is bound but has no way to write is read-only; an unbound
    // one can be edited.
    return windowRecord() ? window().isReadOnly() : !binding_.write && isBound();
}

// clang-format off
void Control::setVisible(Live<bool> visible) { visible_ = std::move(visible); invalidate(); }
void Control::setEnabled(Live<bool> enabled) { enabled_ = std::move(enabled); invalidate(); }
void Control::setReadOnly(Live<bool> readOnly) { readOnly_ = std::move(readOnly); invalidate(); }
void Control::setCaption(Live<QString> caption) { caption_ = std::move(caption); invalidate(); }
void Control::setToolTip(Live<QString> toolTip) { toolTip_ = std::move(toolTip); invalidate(); }
void Control::setTextColor(Live<std::optional<Color>> color) { textColor_ = std::move(color); invalidate(); }
void Control::setBackColor(Live<std::optional<Color>> color) { backColor_ = std::move(color); invalidate(); }
void Control::setBold(bool bold) { bold_ = bold; invalidate(); }
void Control::setWidth(int characters) { width_ = characters; invalidate(); }
void Control::setStretch(int share) { stretch_ = share; invalidateLayout(); }
// clang-format on

void Control::refresh() {
    if (Window* window = findWindow())
        window->refreshControls(*this);
}

void Control::invalidate() {
    if (Window* window = findWindow())
        window->invalidate();
}

void Control::invalidateLayout() {
    if (Window* window = findWindow())
        window->layoutChanged();
}

void Control::run(const std::function<void()>& work) {
    if (Window* window = findWindow())
        window->run(work);
    else
        work();
}

// The focus protocol

bool Control::setFocus() {
    return window().focus().set(*this);
}

bool Control::hasFocus() const {
    // A child to which its container lends the focus has it whenever the container does, although
    // the window's Focus names the container.
    if (parent_ && parent_->lendsFocusTo(*this))
        return parent_->hasFocus();
    Window* window = findWindow();
    return window && window->focus().current() == this;
}

bool Control::canEnter() {
    // The order matters: the layout's handler is asked last, and not at all for a control that is
    // hidden, disabled or refused by its own class.
    return isVisible() && isEnabled() && mayEnter() && (!handlers.when || handlers.when());
}

void Control::restartEntry() {
    valueAtEntry_ = value();
    storedSinceEntry_ = false;
}

void Control::enter() {
    // The starting value is taken before the entry handlers run, so a value that they set counts
    // as a modification.
    restartEntry();
    onEnter();
    if (handlers.entered)
        handlers.entered();
}

void Control::change(const Value& value) {
    run([&] {
        // The value is stored first, so that the handlers already read the new one.
        setValue(value);
        notifyChange();
    });
}

void Control::notifyChange() {
    onChange();
    if (handlers.changed)
        handlers.changed();
}

Verdict Control::validate() {
    Verdict verdict = true;
    run([&] {
        if (isReadOnly())
            return;
        // Input that cannot be turned into a value fails at once, and neither check() nor the
        // layout's handler sees it.
        verdict = commitInput() ? check() : Verdict(false);
        if (verdict && handlers.valid) {
            // A handler's verdict of 1 step adds nothing, so that of check() stands: with 2 from
            // check() and 1 from the handler the result is 2, with 3 from the handler it is 3.
            if (const Verdict added = handlers.valid(); added.steps != 1)
                verdict = added;
        }
    });
    return verdict;
}

void Control::leave() {
    // Input not yet committed is lost here, so validate() has to come first if it is to be kept.
    dropInput();
    onLeave();
    if (handlers.left)
        handlers.left();
}

bool Control::enterValue(const Value& value) {
    bool accepted = false;
    run([&] {
        // Without the focus the control goes through a whole visit, from entry to leaving; with
        // it, the entry under way simply continues.
        const bool visiting = !hasFocus();
        if (isReadOnly() || (visiting && !canEnter()))
            return;
        if (visiting)
            enter();
        // Read after enter(), because the entry handlers may have set the value; a refusal goes
        // back to what they left.
        const Value before = this->value();
        change(value);
        accepted = bool(validate());
        if (visiting && !accepted)
            setValue(before);
        if (visiting)
            leave();
        else if (accepted)
            restartEntry();
    });
    return accepted;
}

bool Control::handleKey(QKeyCombination key) {
    // The layout's handler gets the key only if the class has not used it.
    return onKey(key) || (handlers.key && handlers.key(key));
}

void Control::access() {
    window().focus().moveTo(*this);
}

QString Control::keyedCaption(int part) const {
    const std::vector<QString> captions = accessCaptions();
    // A part beyond the captions gives an empty caption.
    const QString caption = part < std::ssize(captions) ? captions[std::size_t(part)] : QString();
    Window* window = findWindow();
    return window ? window->accessKeys().keyed(*this, part, caption) : caption;
}

bool Control::hasAccessKey(QChar letter, int part) const {
    Window* window = findWindow();
    // The typed letter is compared in lower case, so Z and z do the same. A null letter is ruled
    // out first, so that it matches no caption.
    return window && !letter.isNull() && window->accessKeys().letterOf(*this, part) == letter.toLower();
}

std::function<void()> Control::accessedBy(QChar letter) {
    if (!hasAccessKey(letter) || !answersAccessKey())
        return nullptr;
    // The action holds a bare pointer to the control and must not be kept longer than the control
    // lives.
    return [this] { access(); };
}

} // namespace tavelorn
