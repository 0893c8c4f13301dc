// The live windows: public names, showing, activation and closing.

#include "platform/forms/desktop.h"
#include "platform/forms/menu.h"
#include "platform/forms/widgets/window_view.h"
#include "platform/forms/window.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <ranges>

namespace tavelorn {
namespace {

using Windows = std::vector<std::shared_ptr<Window>>;

/// In the order of their last activation. Never destroyed, as windows cannot close once main() has ended.
Windows& live() {
    // The vector is allocated once and deliberately left undeleted. Its end is the most recently
    // activated window.
    static auto* windows = new Windows;
    return *windows;
}

/// Those with a public name, in the order in which they took it.
std::vector<Window*> published;
Window* activeWindow = nullptr;

void moveToEnd(Windows& windows, const Window* window) {
    // The partition is stable, so the other windows keep their order. From A, B, C, moving A gives
    // B, C, A; a window that is not in the list changes nothing.
    std::ranges::stable_partition(windows, [window](const auto& other) { return other.get() != window; });
}

void publish(const QString& name) {
    // This serves both for taking a name and for giving one up: the variable is set to the window
    // now found under the name, or released if there is none.
    if (const auto window = Window::named(name))
        variables::publish({name, Value(window.get())});
    else if (!name.isEmpty())
        variables::release(name);
}

bool validateActiveWindow() {
    const auto window = Window::active();
    return !window || window->focus().validate();
}

} // namespace

Windows Window::all() {
    return live();
}

std::shared_ptr<Window> Window::active() {
    return activeWindow ? activeWindow->shared_from_this() : nullptr;
}

bool Window::isActive() const {
    return activeWindow == this;
}

std::shared_ptr<Window> Window::findNamed(const QString& publicName) {
    // The search starts from the latest to take a name, so of two windows with the same name the
    // later one is found.
    for (Window* window : published | std::views::reverse) {
        if (window->name_.compare(publicName.trimmed(), Qt::CaseInsensitive) == 0)
            return window->shared_from_this();
    }
    return nullptr;
}

void Window::setPublicName(const QString& name) {
    if (owner_)
        return;
    const QString previous = std::exchange(name_, name.trimmed());
    // This window leaves the list before the old name is published again, so that name can pass to
    // another window that still bears it.
    if (std::erase(published, this))
        publish(previous);
    if (name_ != previous)
        onRenamed();
    if (name_.isEmpty() || closed_ || weak_from_this().expired()) // a constructor's call takes effect later
        return;
    enlist();
    published.push_back(this);
    publish(name_);
}

void Window::enlist() {
    // A newcomer goes to the front, the least recent place, so listing a window does not make it
    // look recently activated.
    if (!std::ranges::count(live(), shared_from_this()))
        live().insert(live().begin(), shared_from_this());
}

// Showing

Value Window::show() {
    const std::shared_ptr<Window> self = shared_from_this();
    // Only a modal window that is not yet shown waits for its end. Showing it again merely brings
    // it forward and returns the present result.
    const bool waits = modal_ && !shown_ && !closed_;
    if (!waits) {
        present();
        if (state_ == WindowState::Minimized) // unless onActivate() has restored it in its own way
            setState(WindowState::Normal);
        return result_;
    }

    requireNoTransaction();
    // The window is closed if present() throws or the wait ends while it is still shown. A window
    // that was hidden in the normal way dismisses the guard.
    auto cutShort = qScopeGuard([this] { guarded([this] { close(); }); });
    present();
    if (!shown_ || waitUntil([this] { return !shown_; }))
        cutShort.dismiss();
    return result_;
}

Value Window::showModal() {
    if (!modal_)
        hide();
    modal_ = true;
    return show();
}

std::shared_ptr<Window> Window::topHolder() {
    for (const auto& window : live() | std::views::reverse) {
        if (window->holdsUser_)
            return window;
    }
    return nullptr;
}

const Window& Window::frontOfSet() const {
    const Window& main = owner_ ? *owner_ : *this;
    // The latest shown ordinary detail stands for the whole set. Without one, the main window
    // does.
    for (const auto& detail : main.details_ | std::views::reverse) {
        if (detail->shown_ && detail->kind_ == WindowKind::Ordinary)
            return *detail;
    }
    return main;
}

void Window::present() {
    if (closed_)
        return;
    const std::shared_ptr<Window> self = shared_from_this();
    if (!shown_)
        appear();
    if (!shown_ || kind_ != WindowKind::Ordinary)
        return;

    const auto front = std::const_pointer_cast<Window>(frontOfSet().shared_from_this());
    const auto holder = topHolder();
    // While a window outside this one's front holds the user, this window stays shown but is
    // neither raised nor activated.
    if (holder && holder != front)
        return;
    if (front != self && view_)
        view_->raise();
    if (front->view_)
        front->view_->raise();
    front->activate();
}

void Window::appear() {
    setBeforeCommand(validateActiveWindow);
    mainOfSet().enlist();
    enlist();
    // A window opened over a holder must hold the user too, even if it is not modal, or it could
    // not be used. With modal A shown, an ordinary B becomes a holder and goes above A.
    holdsUser_ = kind_ == WindowKind::Ordinary && (modal_ || topHolder());
    shown_ = started_ = true;
    if (holdsUser_)
        moveToEnd(live(), this);
    if (owner_)
        moveToEnd(owner_->details_, this);

    // If restarting the entry, refreshing or opening the view throws, the window is hidden again
    // rather than left half shown.
    auto failure = qScopeGuard([this] { guarded([this] { hide(); }); });
    if (Control* focused = focus_.current())
        focused->restartEntry();
    refresh();
    // Refreshing runs code of the controls, which may have hidden the window meanwhile.
    if (shown_ && Desktop::exists())
        WindowView::open(*this);
    failure.dismiss();
}

void Window::activate() {
    if (isActive())
        return;
    if (const auto previous = active())
        previous->deactivate();
    // The previous window's handler may have hidden this window or activated another, and that
    // outcome stands.
    if (!shown_ || activeWindow) // a handler has had its own way
        return;
    activeWindow = this;
    // The main window is moved first and this one after it, so the two end up next to each other
    // with this one last.
    if (!holdsUser_) // a set comes forward as a whole
        moveToEnd(live(), &mainOfSet());
    moveToEnd(live(), this);
    run([this] { onActivate(); });
}

void Window::deactivate() {
    if (!isActive())
        return;
    // Cleared before the handler runs, so onDeactivate() already sees the window as inactive and a
    // nested call returns at once.
    activeWindow = nullptr;
    run([this] { onDeactivate(); });
}

void Window::activateNext() {
    if (activeWindow)
        return;
    if (const auto holder = topHolder())
        return holder->present();
    // present() reorders live(), so the loop goes over a copy.
    for (const Windows windows = live(); const auto& window : windows | std::views::reverse) {
        if (window->shown_ && window->kind_ == WindowKind::Ordinary &&
            window->state_ != WindowState::Minimized)
            return window->present();
    }
}

// Hiding and closing

void Window::withdraw() {
    const auto place = std::ranges::find(live(), this, &std::shared_ptr<Window>::get);
    // The windows above are copied before the flags drop and the views change. The iterator is
    // advanced only for a holder, which is sure to be listed; for others it may be the end.
    const Windows above = holdsUser_ ? Windows(place + 1, live().end()) : Windows();
    shown_ = holdsUser_ = false;
    if (view_)
        view_->retire();
    for (const auto& window : above)
        window->hostAgain();
    if (owner_)
        owner_->invalidate();
}

/// The modal window under this one has gone, and with it perhaps the reason to hold the user.
void Window::hostAgain() {
    if (!holdsUser_)
        return;
    const auto isModalBelow = [](const auto& window) { return window->holdsUser_ && window->modal_; };
    // The search includes this window itself, so a modal one goes on holding. If modal A closes
    // under a non-modal B and no other modal holder is left, B lets the user go.
    holdsUser_ = std::ranges::any_of(live(), isModalBelow);
    if (view_) {
        view_->retire();
        WindowView::open(*this);
        view_->raise();
    }
}

void Window::hide() {
    if (!shown_)
        return;
    const std::shared_ptr<Window> self = shared_from_this();
    withdraw();
    deactivate();
    activateNext();
}

bool Window::requestClose() {
    run([this] {
        // A count rather than a flag, so nested requests each restore what they found.
        const QScopedValueRollback closing(closing_, closing_ + 1);
        if (!closed_ && canClose())
            close();
    });
    return closed_;
}

bool Window::checkFieldAndStay() {
    // closing_ is zero only during this check, even inside requestClose(), and then gets its
    // former count back.
    const QScopedValueRollback staying(closing_, 0);
    return focus_.validate();
}

bool Window::holdsRefusedInput() const {
    const Control* focused = focus_.current();
    return focused && focused->holdsRefusedInput();
}

void Window::close(const Value& result) {
    // The first close decides the result; a later call cannot change it.
    if (!closed_)
        result_ = result;
    close();
}

void Window::close() {
    // Marked closed before anything else, so a call from a handler on the way returns at once.
    if (std::exchange(closed_, true))
        return;
    const std::shared_ptr<Window> self = shared_from_this();
    const bool wasShown = shown_;
    // Runs even if onClosed() throws. When the owner is closing as well, the choice of the next
    // active window is left to it.
    const auto end = qScopeGuard([&] {
        discard();
        if (wasShown && !(owner_ && owner_->closed_))
            guarded(activateNext);
    });
    // Each detail removes itself from details_ as it closes, so a copy is walked, the latest
    // first.
    for (const Windows details = details_; const auto& detail : details | std::views::reverse)
        detail->close();
    withdraw();
    deactivate();
    if (started_)
        onClosed();
}

/// The part of closing that cannot fail, which is also all that a refused window gets.
void Window::discard() {
    closed_ = true;
    for (const auto& detail : Windows(details_))
        detail->discard();
    withdraw();
    // The pointer is cleared directly, without deactivate(), so no handler runs here.
    if (isActive())
        activeWindow = nullptr;
    retire();

    const std::shared_ptr<Window> self = shared_from_this();
    if (std::erase(published, this))
        publish(name_);
    std::erase(live(), self);
    if (owner_) {
        // lock() gives null where shared_from_this() would throw. The link to the owner is taken
        // before this window leaves the owner's list.
        ownerAfterClosing_ = owner_->weak_from_this().lock();
        std::erase(owner_->details_, self);
    }
}

void Window::closeAll() {
    // The active one goes last, so that no other becomes active on the way.
    while (!live().empty()) {
        const std::shared_ptr<Window> window = live().front();
        // close() returns at once for a window already marked closed and would leave it in the
        // list forever, so such a window is discarded directly.
        window->closed_ ? window->discard() : window->close();
    }
}

} // namespace tavelorn
