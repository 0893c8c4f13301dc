#include "platform/forms/widgets/window_input.h"

#include "platform/forms/controls/button.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/widgets/control_view.h"

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>

namespace tavelorn {
namespace {

/// The control to which a click on the widget takes the focus, or null.
Control* focusTarget(const QWidget& widget) {
    const ControlView* view = ControlView::of(&widget);
    Control* target = nullptr;
    for (Control* control = view ? &view->control() : nullptr; control; control = control->parent()) {
        if (control->takesFocus())
            target = control;
    }
    const auto* button = dynamic_cast<Button*>(target);
    return button && !button->drawsFocus() ? nullptr : target;
}

void postRelease(QWidget& receiver, const QMouseEvent& press) {
    QCoreApplication::postEvent(&receiver, new QMouseEvent(QEvent::MouseButtonRelease, press.position(),
                                                           press.globalPosition(), press.button(), {},
                                                           press.modifiers()));
}

} // namespace

WindowView::Input::Input(WindowView& view) : QObject(&view), view_(view), window_(view.window()) {
    watch(view.frame());
}

void WindowView::Input::watch(QObject* object) {
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

bool WindowView::Input::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::ChildAdded)
        watch(static_cast<QChildEvent*>(event)->child());
    if (!event->isInputEvent() && event->type() != QEvent::Shortcut)
        return false;

    // Drop-down lists and dialogs are children too, but have their own ways.
    auto& widget = static_cast<QWidget&>(*receiver);
    if (!view_.frame() || widget.window() != view_.frame()->window() || qobject_cast<QMenuBar*>(receiver))
        return false;
    bool used = true;
    if (!view_.isRetired())
        guarded([&] { used = filter(widget, *event); });
    if (used)
        event->accept();
    return used;
}

bool WindowView::Input::filter(QWidget& receiver, QEvent& event) {
    switch (event.type()) {
    case QEvent::Shortcut: return true; // Qt's own access keys would pass by the validation
    case QEvent::ShortcutOverride: {
        const auto& key = static_cast<QKeyEvent&>(event);
        return !keepsKey(key) && window_.claimsKey(key.keyCombination());
    }
    case QEvent::KeyPress: return keyPressed(receiver, static_cast<QKeyEvent&>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return mousePressed(receiver, static_cast<QMouseEvent&>(event));
    case QEvent::MouseMove:
        view_.noteActivity();
        return pressRefused_ && static_cast<QMouseEvent&>(event).buttons();
    case QEvent::MouseButtonRelease: return std::exchange(pressRefused_, false);
    case QEvent::ContextMenu: {
        const Control* target = focusTarget(receiver);
        return !window_.isEnabled() || (target && !target->hasFocus());
    }
    case QEvent::Wheel: return !window_.isEnabled();
    default: return false;
    }
}

bool WindowView::Input::keepsKey(const QKeyEvent& event) const {
    const Control* focused = window_.focus().current();
    return window_.isEnabled() && focused && focused->view() && focused->view()->keepsKey(event);
}

bool WindowView::Input::keyPressed(QWidget& receiver, QKeyEvent& event) {
    // A key that the focused widget has no use for comes again, through each of its parents.
    const QWidget* focused = receiver.window()->focusWidget();
    if (focused && focused != &receiver && receiver.isAncestorOf(focused))
        return false;
    view_.noteActivity();
    return !keepsKey(event) && window_.handleKey(event.keyCombination());
}

bool WindowView::Input::mousePressed(QWidget& receiver, QMouseEvent& event) {
    // The row under the mouse is the one that the user saw there, before the window's activation or the
    // focus brings the list up to date.
    if (ControlView* pressed = ControlView::of(&receiver))
        pressed->pressArriving(receiver, event);
    view_.noteActivity();
    view_.activatedByUser();
    pressRefused_ = false;
    if (&receiver == view_.frame())
        return false;

    pressRefused_ = true; // and stays so when a handler throws
    if (view_.isRetired() || !window_.isEnabled())
        return true;
    Control* target = receiver.isEnabled() ? focusTarget(receiver) : nullptr;
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    const QPointer<QWidget> alive = &receiver;
    if (target && !window_.focus().moveTo(*target))
        return true;
    if (!alive || view_.isRetired())
        return true;
    // A box's click comes with the press, also into the box that has the focus already; a double click
    // is no second one.
    if (auto* box = dynamic_cast<TextBox*>(target); box && box->hasFocus() &&
                                                    event.type() == QEvent::MouseButtonPress &&
                                                    event.button() == Qt::LeftButton) {
        box->click();
        if (!alive || view_.isRetired())
            return true;
    }

    pressRefused_ = false;
    if (target || window_.isActive())
        view_.syncFocus(true);
    // The validation has asked a question, and the release has gone to that window.
    if (held & event.button() && !(QGuiApplication::mouseButtons() & event.button()))
        postRelease(receiver, event);
    return false;
}

} // namespace tavelorn
