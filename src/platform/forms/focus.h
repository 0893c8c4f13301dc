#pragma once

#include "platform/forms/controls/control.h"

namespace tavelorn {

/// Which control of a window has the focus, and the rules by which it moves. Qt tells of a lost focus too
/// late to refuse, so the views ask here first and Qt's focus only follows.
///
/// A move of the user's runs the validation of the control left, the entry test of the next one, then their
/// leaving and entering steps. A handler that calls setFocus() overrules a step by key, but not a click.
class Focus {
public:
    explicit Focus(Window& window) : window_(window) {}

    Control* current() const { return current_; }
    /// For a validation: the control that the user has clicked or asked for by its access key, or null.
    const Control* destination() const { return destination_; }

    // For the user. Each validates first, and answers false when the focus was held or refused.

    /// Enter and Tab, or with -1 Shift+Tab.
    bool step(int direction = 1);
    /// A click or an access key.
    bool moveTo(Control& target);
    /// The access key of a label or a group: like setFrom().
    bool moveFrom(Control& start);
    /// Validates and stays, as before a shortcut or a menu command. An accepted value starts a new entry.
    bool validate();

    // For code. These validate nothing.

    bool set(Control& target);
    /// To the first control from `start` on at which Tab would stop, `start` and its insides included.
    bool setFrom(Control& start);
    /// Moves on from a control that has been hidden, disabled or removed, and finds the first one to begin
    /// at.
    void repair();
    /// Lets go of a control that is leaving the window.
    void forget(const Control& removed);

    /// The controls that the user can get to now, in the declared order: no hidden or disabled ones, and none
    /// of a page behind another. Containers and labels are among them.
    std::vector<Control*> reachable() const;
    /// What the access key of this letter does; null when there is none. Of several, the next one has its
    /// turn.
    std::function<void()> accessedBy(QChar letter) const;

private:
    bool move(const std::function<bool()>& steps);
    Verdict validateCurrent();
    Control* stopAfter(const Control* start, int steps) const;
    void transfer(Control* target, bool insist);
    bool isReachable(const Control& control) const;

    Window& window_;
    Control* current_ = nullptr;
    const Control* destination_ = nullptr;
    bool entered_ = false; // current_ has had its entering step, and not yet its leaving one
    bool validating_ = false;
    bool moving_ = false;
    int moves_ = 0; // by which a handler's own setFocus() is noticed
};

} // namespace tavelorn
