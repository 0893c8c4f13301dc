#pragma once

#include "platform/forms/controls/control.h"

#include <QObject>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;

namespace tavelorn {

/// Shows one control in one widget, which owns the view. It keeps no state: update() copies the control to
/// the widget, and what the user does goes to the control inside act().
///
/// The window has moved the focus by the time a mouse press reaches the widget, and has offered a key to the
/// control and to itself before the widget sees it. Visibility, enabling, tool tip and colours are looked
/// after.
class ControlView : public QObject {
public:
    /// Makes the view of a control, and gives its widget, which has no parent yet.
    static QWidget* build(Control& control);
    /// The view to which a widget, or the nearest of its parents, belongs; null when there is none.
    static ControlView* of(const QObject* widget);
    /// Brings the widgets of a control and of all inside it up to date.
    static void syncAll(Control& control);

    ~ControlView() override;

    Control& control() const { return *control_; }
    QWidget* widget() const { return widget_; }
    /// Brings the widget up to date.
    void sync();

    /// The widget that gets Qt's focus.
    virtual QWidget* focusWidget() const { return widget_; }
    /// The focus has come by key or by code; a text box selects its text.
    virtual void focusArrived() {}
    /// True for a key that must go straight to the widget, as Enter does in a text of several lines.
    virtual bool keepsKey(const QKeyEvent&) const { return false; }
    /// A mouse press on `receiver`, the widget or one inside it, before it moves the focus, which may bring
    /// the widget up to date: a view of rows that can change notes the one that the user pressed as shown.
    virtual void pressArriving(const QWidget& /*receiver*/, const QMouseEvent& /*press*/) {}

protected:
    ControlView(Control& control, QWidget* widget);

    virtual void update() = 0;
    /// False greys the widget out.
    virtual bool isUsable() const { return control_->isEnabled(); }
    /// The colour behind its text when the control names none; nothing for the theme's.
    virtual std::optional<Color> defaultBackColor() const { return std::nullopt; }
    /// Runs what the user asked for as a handler of the window, guarded. It does nothing during update(), so
    /// the signals that a widget sends then do no harm.
    void act(const std::function<void()>& work);
    /// The width of so many characters in the widget's font.
    int widthOf(int characters) const;

private:
    std::shared_ptr<Control> control_;
    QWidget* widget_;
    bool updating_ = false;
    std::optional<bool> visible_;
};

/// Gives the widget a colour of its own, or with nothing the theme's.
void setPaletteColor(QWidget& widget, QPalette::ColorRole role, std::optional<Color> color);
/// The background of a box that cannot be changed; nothing for one that can.
std::optional<Color> readOnlyShade(const Control& control);

} // namespace tavelorn
