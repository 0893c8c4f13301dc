/*
 * Ties a control to the Qt widget that shows it. build() creates the pair, sync() carries the
 * state of the control to the widget, and act() carries what the user does back to the control,
 * inside its window's run(). The two directions share a flag, so that signals sent while a widget
 * is being filled are not taken for input.
 */
#include "platform/forms/widgets/control_view.h"

#include "platform/forms/controls/containers.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/widgets/main_window.h"
#include "platform/forms/window.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace tavelorn {
namespace {

constexpr char viewProperty[] = "controlView";

/// Qt gives the focus to a clicked widget before anyone can refuse, unless its policy says not to.
void takeNoFocusOnClick(QWidget& widget) {
    if (widget.focusPolicy() != Qt::NoFocus)
        widget.setFocusPolicy(Qt::TabFocus);
}

} // namespace

// The control must already be held by a shared_ptr, or shared_from_this() throws. The view is a
// child of the widget and is deleted with it, while it keeps the control alive.
ControlView::ControlView(Control& control, QWidget* widget)
    : QObject(widget), control_(control.shared_from_this()), widget_(widget) {
    control.view_ = this;
    widget->setObjectName(control.name());
    widget->setProperty(viewProperty, QVariant::fromValue<QObject*>(this));
}

ControlView::~ControlView() {
    // The control may have been given a newer view since, whose pointer must stay.
    if (control_->view_ == this)
        control_->view_ = nullptr;
}

QWidget* ControlView::build(Control& control) {
    QWidget* widget = control.createView()->widget();
    takeNoFocusOnClick(*widget);
    if (control.takesFocus()) {
        for (QWidget* part : widget->findChildren<QWidget*>()) {
            // The new widget has no parent yet and so is its own window. Parts that are windows
            // themselves, such as popups, keep their focus policy.
            if (part->window() == widget)
                takeNoFocusOnClick(*part);
        }
    }
    return widget;
}

// Climbs from any inner part to the nearest widget that has a view; null gives null.
ControlView* ControlView::of(const QObject* widget) {
    for (; widget; widget = widget->parent()) {
        if (auto* view = widget->property(viewProperty).value<QObject*>())
            return static_cast<ControlView*>(view);
    }
    return nullptr;
}

// Children go first, since a container works out its size policy from theirs.
void ControlView::syncAll(Control& control) {
    if (!control.takesFocus()) {
        for (const auto& child : control.children())
            syncAll(*child);
    }
    if (control.view_)
        control.view_->sync();
}

void ControlView::sync() {
    const QScopedValueRollback updating(updating_, true);
    const Control& shown = *control_;
    const bool isPage = dynamic_cast<PageFrame*>(shown.parent()); // which its frame shows and hides
    // The last value is remembered because QWidget::isVisible() is also false while the window is
    // not shown.
    if (const bool visible = shown.isVisible(); !isPage && std::exchange(visible_, visible) != visible)
        widget_->setVisible(visible);
    widget_->setEnabled(isUsable());
    widget_->setToolTip(shown.toolTip());

    // A container is left out, as Qt would pass its palette on to the widgets inside.
    if (shown.takesFocus() || shown.children().empty()) {
        const std::optional<Color> back = shown.backColor() ? shown.backColor() : defaultBackColor();
        setPaletteColor(*widget_, QPalette::Base, back);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            setPaletteColor(*widget_, role, shown.textColor());
    }
    if (widget_->font().bold() != shown.isBold()) {
        QFont weight; // nothing else is set, so the size still follows the window's
        weight.setBold(shown.isBold());
        widget_->setFont(weight);
    }
    update();
}

void ControlView::act(const std::function<void()>& work) {
    if (updating_ || control_->view_ != this || !control_->isPlaced() || control_->window().isClosed())
        return;
    // The work may destroy this view, so from here on only the local pointer is used, which keeps
    // the control alive.
    const std::shared_ptr<Control> control = control_;
    guarded([&] { control->window().run(work); });
}

int ControlView::widthOf(int characters) const {
    return widget_->fontMetrics().horizontalAdvance(u'0') * characters;
}

std::optional<Color> readOnlyShade(const Control& control) {
    const QColor shade = QApplication::palette().color(QPalette::Disabled, QPalette::Base);
    if (!control.isReadOnly())
        return std::nullopt;
    return Color{std::uint8_t(shade.red()), std::uint8_t(shade.green()), std::uint8_t(shade.blue())};
}

void setPaletteColor(QWidget& widget, QPalette::ColorRole role, std::optional<Color> color) {
    // No colour means that of the application, which also undoes one set earlier.
    const QColor wanted = color ? toQColor(*color) : QApplication::palette().color(QPalette::Active, role);
    if (widget.palette().color(QPalette::Active, role) == wanted)
        return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Active, role, wanted);
    palette.setColor(QPalette::Inactive, role, wanted);
    // For other roles the disabled colours stay, so disabled text still looks disabled.
    if (role == QPalette::Window)
        palette.setColor(QPalette::Disabled, role, wanted);
    widget.setPalette(palette);
}

} // namespace tavelorn
