/*
 * Turns a press or an access key into the button's action. press() validates the control being
 * typed in and then calls click(), which flips a toggle and runs the given action or, without one,
 * onClick().
 */
#include "platform/forms/controls/button.h"

#include "platform/forms/window.h"

#include <QScopedValueRollback>

namespace tavelorn {

Button::Button() {
    setValue(false);
    bind(Binding::none());
    method("valid", [this] { click(); });
}

// clang-format off
Button& Button::icon(Live<QString> name) { icon_ = std::move(name); invalidate(); return *this; }
Button& Button::shortcut(const QString& key) { shortcut_ = key; return *this; }
Button& Button::asDefault() { default_ = true; invalidate(); return *this; }
// Without validation, it can be pressed while a field holds a value that would not pass.
Button& Button::asCancel() { cancel_ = true; return withoutValidation(); }
Button& Button::withoutValidation() { validates_ = false; return *this; }
Button& Button::toggle() { toggle_ = true; invalidate(); return *this; }
Button& Button::tabStop(Live<bool> condition) { tabStop_ = std::move(condition); return *this; }
// clang-format on

bool Button::drawsFocus() const {
    return validates_ && window().kind() != WindowKind::Toolbar;
}

void Button::click() {
    run([this] {
        // One higher while a cancel button's action runs, and put back even if that throws.
        const QScopedValueRollback closing(window().closing_, window().closing_ + cancel_);
        if (toggle_)
            change(value().isEmpty());
        // A copy, since the handler may give the button another.
        if (const std::function<void()> action = action_)
            action();
        else
            onClick();
    });
}

void Button::onClick() {
    if (cancel_)
        window().requestClose();
}

bool Button::press() {
    bool pressed = false;
    run([&] {
        // A toolbar's button checks the active window, where the typing takes place; with no
        // active window there is nothing to validate.
        const auto typedIn =
            window().kind() == WindowKind::Toolbar ? Window::active() : window().shared_from_this();
        pressed = (!validates_ || !typedIn || typedIn->focus().validate()) && canEnter();
        if (pressed)
            click();
    });
    return pressed;
}

void Button::access() {
    // Without a focus of its own the button relies on press() to validate; otherwise the focus
    // must move here first, and a refused move stops the click.
    if (!drawsFocus())
        press();
    else if (window().focus().moveTo(*this))
        click();
}

Button& closeButton(const QString& name, Live<QString> caption) {
    return make<Button>().named(name).caption(std::move(caption)).asCancel();
}

} // namespace tavelorn
