/*
 * Settles a choice at the moment it is made. Clicks, arrow keys and access keys all end in
 * Choice::choose(), which sets the value, runs the change handlers, validates and puts the old
 * value back on refusal. An option group stores no index; the chosen option is found by comparing
 * values.
 */
#include "platform/forms/controls/choices.h"

#include "platform/forms/keys.h"
#include "platform/forms/window.h"

#include <QScopeGuard>

namespace tavelorn {

bool Choice::choose(const Value& value) {
    bool accepted = false;
    run([&] {
        if (isReadOnly())
            return;
        restartEntry();
        // The old value is captured before the change. The guard also puts it back when a handler
        // throws, because accepted is then still false.
        const auto undo = qScopeGuard([&, before = this->value()] {
            if (!accepted)
                setValue(before);
        });
        change(value);
        accepted = bool(validate());
    });
    return accepted;
}

void CheckBox::click() {
    // The new value keeps the type of the old one: 1 becomes 0, while true becomes false.
    choose(value().is(ValueType::Number) ? Value(isChecked() ? 0 : 1) : Value(!isChecked()));
}

void CheckBox::access() {
    if (window().focus().moveTo(*this))
        click();
}

OptionGroup& OptionGroup::options(std::vector<Option> options) {
    options_ = std::move(options);
    // A new group holds 1. Options valued "A" and "B" differ from it in type, so "A" is chosen;
    // options without values keep 1, which is the first.
    if (!isBound() && !options_.empty() && value().type() != valueOf(0).type())
        setValue(valueOf(0));
    invalidateLayout();
    return *this;
}

OptionGroup& OptionGroup::horizontal() {
    horizontal_ = true;
    return *this;
}

Value OptionGroup::valueOf(int index) const {
    return options_[index].value.value_or(index + 1);
}

int OptionGroup::chosenIndex() const {
    for (int index = 0; index < std::ssize(options_); ++index) {
        if (valueOf(index) == value())
            return index;
    }
    return -1;
}

bool OptionGroup::chooseIndex(int index) {
    return index == chosenIndex() || (options_.at(index).enabled.get() && choose(valueOf(index)));
}

bool OptionGroup::onKey(QKeyCombination key) {
    const int direction =
        (isKey(key, "DOWN") || isKey(key, "RIGHT")) - (isKey(key, "UP") || isKey(key, "LEFT"));
    if (!direction)
        return false;
    // Disabled options are skipped and the ends do not wrap. With nothing chosen, Down starts at
    // -1 + 1 = 0, while Up starts at -2 and chooses nothing.
    for (int index = chosenIndex() + direction; index >= 0 && index < std::ssize(options_);
         index += direction) {
        if (options_[index].enabled.get()) {
            chooseIndex(index);
            break;
        }
    }
    return true;
}

std::vector<QString> OptionGroup::accessCaptions() const {
    std::vector<QString> captions;
    for (const Option& option : options_)
        captions.push_back(option.caption);
    return captions;
}

std::function<void()> OptionGroup::accessedBy(QChar letter) {
    for (int index = 0; index < std::ssize(options_); ++index) {
        if (hasAccessKey(letter, index)) {
            return [this, index] {
                if (window().focus().moveTo(*this))
                    chooseIndex(index);
            };
        }
    }
    return nullptr;
}

} // namespace tavelorn
