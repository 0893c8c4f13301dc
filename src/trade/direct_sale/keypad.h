#pragma once

#include "platform/forms/forms.h"

namespace tavelorn {

/// What a digit key makes of a field's value: text with the digit after it, trimmed; a number rounded to a
/// whole one with the digit as its last, so 12 and 1 make 121 and 2.5 and 1 make 31. Of a number only the ten
/// characters of its whole part are kept. Other values stay as they are.
Value withDigit(const Value& value, int digit);
/// What the clear key makes of it: empty text, or 0.
Value cleared(const Value& value);

/// On-screen keys for a touch screen: ten digits, "c" that clears and "e" that confirms, each acting on the
/// entry field that last had the focus (`aktcontrol`). Until one has had it the keys do nothing. The keys
/// never take the focus, so the field being typed in stays where it is and is not validated by a press.
class Keypad {
public:
    explicit Keypad(Window& window) : window_(window) {}

    /// The field becomes the keys' target whenever it gets the focus.
    Control& serve(Control& entry);
    const QString& aktcontrol() const { return target_; }

    /// The keys as a block of four rows, named `lt1`, `tl2` ... `tl9`, `tl0`, `tla` and `tlb`.
    Layout keys();

    void digit(int digit);
    void clear();
    /// The target's validation, as if the user had confirmed it; the focus then stays on the target.
    void confirm();

private:
    Control* target() const;
    Control& key(const QString& name, const QString& caption, std::function<void()> press);

    Window& window_;
    QString target_;
    Control* entry_ = nullptr; // a control of the window, which lives as long as the keypad
};

} // namespace tavelorn
