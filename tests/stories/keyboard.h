#pragma once

#include "support/user.h"

namespace tavelorn {

/// The user's hands on the keyboard alone, as a story walks the windows.
class Keyboard {
public:
    explicit Keyboard(User& user) : user_(user) {}

    /// A menu entry by the access keys of its pad and of its prompt.
    void menu(const QString& pad, const QString& entry) {
        user_.press("ALT+" + pad);
        user_.press(entry);
    }

    /// Tabs to the field, as the user does, and types over it; it is validated when it is left. Back where
    /// going round would pass a field whose leaving starts its line anew.
    void fill(const QString& field, const QString& text, bool back = false) {
        reach(field, back);
        user_.press("CTRL+A").type(text);
    }

    void reach(const QString& field, bool back = false) {
        for (int step = 0; step < 80 && user_.focus() != field; ++step)
            user_.press(back ? "SHIFT+TAB" : "TAB");
        if (user_.focus() != field)
            throw UserFailure("Tab never reaches \"" + field + "\"; the focus stays in \"" + user_.focus() +
                              "\".");
    }

    /// Alt and the letter that the front window underlines in a caption.
    void alt(const QString& caption) { user_.pressAccessKey(caption); }

    /// A button that has no letter of its own left, since the menu bar and the window's other captions have
    /// taken them all: Tab to it and Enter.
    void tabTo(const QString& name, bool back = false) {
        reach(name, back);
        user_.press("ENTER");
    }

private:
    User& user_;
};

} // namespace tavelorn
