/*
 * Moves the focus in steps that handlers may interrupt. The user's moves pass validateCurrent()
 * before transfer(), while moves by code go to transfer() without it. Handlers can call back in
 * from validating, leaving or entering, so the flags show what is under way and moves_ tells
 * whether the focus was set meanwhile. Searches for the next stop follow the window's declared
 * order and go round.
 */
#include "platform/forms/focus.h"

#include "platform/forms/access_keys.h"
#include "platform/forms/widgets/window_view.h"
#include "platform/forms/window.h"

#include <QScopedValueRollback>

namespace tavelorn {

// The rollback restores the earlier value, so a nested move leaves moving_ set for the outer one.
// A move that ends with the window closed counts as failed.
bool Focus::move(const std::function<bool()>& steps) {
    bool moved = false;
    window_.run([&] {
        const QScopedValueRollback moving(moving_, true);
        moved = steps() && !window_.isClosed();
    });
    return moved;
}

// A handler that moves the focus during validation comes back here; validating_ then lets it
// through instead of validating again without end.
Verdict Focus::validateCurrent() {
    if (!entered_ || validating_ || !current_->validatesOnLeaving())
        return true;
    const QScopedValueRollback validating(validating_, true);
    const Verdict verdict = current_->validate();
    if (window_.isClosed())
        return false;
    if (!verdict && window_.view())
        window_.view()->focusMoved(); // so that the refused text can be typed over
    return verdict;
}

bool Focus::step(int direction) {
    return move([&] {
        const int movesBefore = moves_;
        const Verdict verdict = validateCurrent();
        if (!verdict || moves_ != movesBefore)
            return bool(verdict);
        // A verdict of 2 steps skips one stop. Going back, the minimum turns 1 into -1 but keeps
        // -3.
        Control* next = stopAfter(current_, direction < 0 ? std::min(verdict.steps, -1) : verdict.steps);
        if (next)
            transfer(next, false);
        return next != nullptr;
    });
}

bool Focus::moveTo(Control& target) {
    if (&target == current_)
        return true;
    return move([&] {
        const QScopedValueRollback<const Control*> heading(destination_, &target);
        if (!validateCurrent() || !target.isPlaced() || !target.canEnter())
            return false;
        if (&target != current_)
            transfer(&target, true);
        return true;
    });
}

bool Focus::moveFrom(Control& start) {
    return move([&] { return validateCurrent() && setFrom(start); });
}

bool Focus::validate() {
    return move([&] {
        if (!validateCurrent())
            return false;
        if (entered_ && !validating_)
            current_->restartEntry();
        return true;
    });
}

bool Focus::set(Control& target) {
    if (!target.takesFocus())
        return setFrom(target);
    return move([&] {
        if (&target == current_ && entered_) {
            // Counted although the focus stays, so that a handler's choice of the current control
            // also stops a step under way.
            ++moves_;
            // Code that has loaded another row under the control starts a new entry.
            if (!target.storedSinceEntry_ && !validating_)
                target.restartEntry();
            return true;
        }
        if (!target.canEnter())
            return false;
        transfer(&target, false);
        return true;
    });
}

bool Focus::setFrom(Control& start) {
    return move([&] {
        // Revealing comes before the search, because isReachable() rejects a control that one of
        // its parents does not expose.
        for (Control* outer = start.parent(); outer; outer = outer->parent())
            outer->reveal(start);
        const bool stopsHere = start.takesFocus() && start.isTabStop() && start.canEnter();
        Control* stop = stopsHere ? &start : stopAfter(&start, 1);
        if (stop && (stop != current_ || !entered_))
            transfer(stop, true);
        return stop != nullptr;
    });
}

void Focus::repair() {
    if (moving_ || (current_ && isReachable(*current_)))
        return;
    const QScopedValueRollback moving(moving_, true);
    // With no current control the search begins at the first one. If nothing can take over, a null
    // transfer still leaves the old control.
    if (Control* next = stopAfter(current_, 1); next || current_)
        transfer(next, false);
}

void Focus::forget(const Control& removed) {
    if (current_ && removed.contains(*current_)) {
        // No leaving step runs. entered_ is cleared along with the pointer, since transfer() calls
        // through current_ whenever entered_ holds.
        current_ = nullptr;
        entered_ = false;
    }
}

void Focus::transfer(Control* target, bool insist) {
    // leave() may run a handler that calls set(). Say this move is number 5 and the nested one 6:
    // the numbers differ, so a key step gives way, while an insisting click goes on and leaves the
    // handler's control too. entered_ is cleared before leave(), so the nested transfer does not
    // leave the same control twice.
    const int move = ++moves_;
    if (std::exchange(entered_, false))
        current_->leave();
    if (window_.isClosed() || (moves_ != move && !insist))
        return;
    if (std::exchange(entered_, false))
        current_->leave(); // the one to which the leaving step has sent the focus

    current_ = target;
    if (!target)
        return;
    entered_ = true;
    for (Control* outer = target->parent(); outer; outer = outer->parent())
        outer->reveal(*target);
    target->enter();
    if (window_.view())
        window_.view()->focusMoved();
}

/// Goes round the window, and so comes back to `start` when no other control lets the focus in.
Control* Focus::stopAfter(const Control* start, int steps) const {
    std::vector<Control*> order = window_.content().all();
    if (steps < 0)
        std::ranges::reverse(order);
    // From B in A, B, C, D the order becomes C, D, A, B, or A, D, C, B going back. A start that is
    // not found, such as null, leaves the order as it is.
    if (const auto place = std::ranges::find(order, start); place != order.end())
        std::ranges::rotate(order, place + 1);

    // With 2 steps the first stop brings this to 1 and is skipped, and the second is asked. If it
    // refuses, the count falls below 0 and later stops are asked in turn.
    int left = std::abs(steps);
    for (Control* control : order) {
        if (!control->takesFocus() || !isReachable(*control) || !control->isTabStop())
            continue;
        // A control that is jumped over is not asked whether it would let the focus in.
        if (--left <= 0 && control->canEnter())
            return control;
    }
    return nullptr;
}

// A parent that takes the focus itself counts as one stop, so what lies inside it is not reached
// separately.
bool Focus::isReachable(const Control& control) const {
    for (const Control* inner = &control; inner->parent(); inner = inner->parent()) {
        if (inner->parent()->takesFocus() || !inner->parent()->exposes(*inner))
            return false;
    }
    return control.isVisible() && control.isEnabled();
}

std::vector<Control*> Focus::reachable() const {
    std::vector<Control*> controls = window_.content().all();
    std::erase_if(controls, [this](const Control* control) { return !isReachable(*control); });
    return controls;
}

std::function<void()> Focus::accessedBy(QChar letter) const {
    std::vector<Control*> order = window_.content().all();
    if (const auto place = std::ranges::find(order, current_); place != order.end())
        std::ranges::rotate(order, place + 1);

    for (Control* control : order) {
        // A page behind another still has its tab in view.
        const auto* frame = dynamic_cast<const PageFrame*>(control->parent());
        const bool inView = frame ? frame->hasTabs() && isReachable(*frame) : isReachable(*control);
        if (!inView || !control->isVisible() || !control->isEnabled())
            continue;
        if (std::function<void()> action = control->accessedBy(letter))
            return action;
    }
    // The letter of a control that cannot be used now does nothing: it is the window's, not the bar's.
    if (window_.accessKeys().letters().contains(letter.toLower()))
        return [] {};
    return nullptr;
}

} // namespace tavelorn
