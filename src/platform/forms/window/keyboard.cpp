// What a key does in a window.

#include "platform/forms/controls/button.h"
#include "platform/forms/keys.h"
#include "platform/forms/window.h"

namespace tavelorn {
namespace {

// Goes through the focus's reachable controls in their order and returns the first button that
// passes, or null. std::invoke lets a pointer to a member function such as &Button::isDefault
// serve as the test.
template <class Test>
Button* findButton(const Focus& focus, Test test) {
    for (Control* control : focus.reachable()) {
        if (auto* button = dynamic_cast<Button*>(control); button && std::invoke(test, *button))
            return button;
    }
    return nullptr;
}

/// The one around the focus, or else the first.
PageFrame* pagesToTurn(const Focus& focus) {
    PageFrame* found = nullptr;
    for (Control* control : focus.reachable()) {
        auto* frame = dynamic_cast<PageFrame*>(control);
        // The first frame with tabs is taken. A later one replaces it only if it contains the
        // focused control, so of several nested around the focus the last in reachable order wins.
        if (frame && frame->hasTabs() && (!found || (focus.current() && frame->contains(*focus.current()))))
            found = frame;
    }
    return found;
}

} // namespace

void Window::addShortcut(const QString& key, std::function<void()> action) {
    if (!parseKey(key))
        throw Error(QString("Neznámá klávesa „%1“.").arg(key));
    // The newest entry goes to the front, and commandFor() takes the first match, so a later
    // shortcut for the same key overrides an earlier one.
    shortcuts_.emplace(shortcuts_.begin(), key, std::move(action));
}

bool Window::handleKey(QKeyCombination key) {
    bool used = true;
    run([&] {
        // The focused control is asked before onKey(), and shortcuts and navigation come last. A
        // closed or disabled window also leaves here with used still true, so the key counts as
        // consumed.
        if (closed_ || !isEnabled() || (focus_.current() && focus_.current()->handleKey(key)) || onKey(key))
            return;
        if (const auto command = commandFor(key))
            command();
        else if (const auto navigation = navigationFor(key))
            navigation();
        else
            used = false;
    });
    return used;
}

bool Window::claimsKey(QKeyCombination key) {
    // Both calls only build the function and drop it, so asking runs no action.
    return commandFor(key) || navigationFor(key);
}

std::function<void()> Window::commandFor(QKeyCombination key) {
    for (const auto& shortcut : shortcuts_) {
        if (isKey(key, shortcut.first)) {
            // The action is copied, so the returned function does not depend on the entry in
            // shortcuts_. It runs only if the focused field validates.
            return [this, action = shortcut.second] {
                if (focus_.validate())
                    action();
            };
        }
    }
    for (Control* control : content_->all()) {
        auto* button = dynamic_cast<Button*>(control);
        if (button && !button->shortcut().isEmpty() && isKey(key, button->shortcut()) && button->isVisible())
            return [button] { button->press(); };
    }
    // Shift is ignored, so Alt+Shift+A counts as Alt+A. Qt's codes for special keys lie above
    // 0xffff and would not fit into a QChar.
    const bool isAlt = (key.keyboardModifiers() & ~Qt::ShiftModifier) == Qt::AltModifier;
    return isAlt && key.key() <= 0xffff ? focus_.accessedBy(QChar(int(key.key()))) : nullptr;
}

std::function<void()> Window::navigationFor(QKeyCombination key) {
    const QString name = keyName(key);
    if (name == u"TAB" || name == u"SHIFT+TAB")
        return [this, name] { focus_.step(name == u"TAB" ? 1 : -1); };

    // Enter clicks a focused button, otherwise presses the default one, and otherwise moves the
    // focus a step on.
    if (name == u"ENTER") {
        if (auto* focused = dynamic_cast<Button*>(focus_.current()))
            return [focused] { focused->click(); };
        if (Button* button = findButton(focus_, &Button::isDefault))
            return [button] { button->press(); };
        return [this] { focus_.step(); };
    }
    if (name == u"ESC") {
        if (Button* button = findButton(focus_, &Button::isCancel))
            return [button] { button->press(); };
        if (holdsUser_ && closable_)
            return [this] { requestClose(); };
    }
    // Both pairs turn the pages of every paged window, whatever control has the focus.
    const bool forward = name == u"CTRL+PGDN" || isKey(key, "CTRL+TAB");
    if (forward || name == u"CTRL+PGUP" || isKey(key, "CTRL+SHIFT+TAB")) {
        if (PageFrame* frame = pagesToTurn(focus_))
            return [frame, forward] { frame->turn(forward ? 1 : -1); };
    }
    return nullptr;
}

} // namespace tavelorn
