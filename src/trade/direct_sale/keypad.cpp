/*
 * Turns presses of the on-screen keys into edits of one remembered entry field. serve hooks a
 * field's focus handler so that it becomes the target; digit, clear and confirm then act on that
 * target, asking anew at each press whether it can be edited. A field that was not served is never
 * reached by the keys.
 */
#include "trade/direct_sale/keypad.h"

namespace tavelorn {
namespace {

// Counts the characters kept before the new digit is added, a minus sign included. A result may
// thus have eleven: 12345678901 and 2 make 12345678902, the last digit giving way.
constexpr qsizetype wholeDigits = 10;

} // namespace

Value withDigit(const Value& value, int digit) {
    const QString added = QString::number(digit);
    if (value.type() == ValueType::Text)
        return value.as<QString>().trimmed() + added;
    if (value.type() != ValueType::Number)
        return value;
    const QString whole = value.as<Decimal>().rounded(0).toString(0).left(wholeDigits);
    // A lone zero is replaced, not extended, so 0 and 7 make 7.
    return *Decimal::parse(whole == u"0" ? added : whole + added);
}

Value cleared(const Value& value) {
    if (value.type() == ValueType::Text)
        return QString();
    if (value.type() == ValueType::Number)
        return Decimal();
    return value;
}

Control& Keypad::serve(Control& entry) {
    // The handler already on the field is kept and runs after the target is set, so it sees the
    // new aktcontrol.
    auto previous = entry.handlers.entered;
    entry.handlers.entered = [this, &entry, previous] {
        target_ = entry.path();
        entry_ = &entry;
        if (previous)
            previous();
    };
    return entry;
}

// A field that was disabled or made read-only after it had the focus is left alone but stays
// remembered, so the keys work on it again once it opens.
Control* Keypad::target() const {
    return entry_ && entry_->isEnabled() && !entry_->isReadOnly() ? entry_ : nullptr;
}

void Keypad::digit(int digit) {
    if (Control* entry = target())
        entry->setValue(withDigit(entry->value(), digit));
    window_.refresh();
}

void Keypad::clear() {
    if (Control* entry = target())
        entry->setValue(cleared(entry->value()));
    window_.refresh();
}

void Keypad::confirm() {
    Control* entry = target();
    if (!entry)
        return;
    // The validation's own choice of the next field is not followed: the cashier goes on at the target.
    entry->validate();
    window_.refresh();
    // Asked again after the refresh, since validation may have closed the field; the focus then
    // stays where validation left it.
    if (Control* again = target())
        again->setFocus();
    window_.refresh();
}

Control& Keypad::key(const QString& name, const QString& caption, std::function<void()> press) {
    return button(name, caption, std::move(press)).withoutValidation().tabStop(false).forTouch().bold();
}

Layout Keypad::keys() {
    const auto digitKey = [this](int d) -> Control& {
        // The first key's name is as the screens have always called it.
        const QString name = d == 1 ? QString("lt1") : QString("tl%1").arg(d);
        return key(name, QString::number(d), [this, d] { digit(d); });
    };
    return Column{
        Row{digitKey(7), digitKey(8), digitKey(9)},
        Row{digitKey(4), digitKey(5), digitKey(6)},
        Row{digitKey(1), digitKey(2), digitKey(3)},
        Row{key("tla", "c", [this] { clear(); }), digitKey(0), key("tlb", "e", [this] { confirm(); })},
    };
}

} // namespace tavelorn
