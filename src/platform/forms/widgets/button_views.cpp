/*
 * Shows buttons, check boxes and option groups as Qt widgets. The createView() functions at the
 * end make a view, whose update() copies the state of the control to the widget. A click goes the
 * other way, through act() to the control, which decides what it means. Qt has by then already
 * ticked the box or radio button, so that mark holds only until the next update().
 */
#include "platform/forms/controls/button.h"
#include "platform/forms/controls/choices.h"
#include "platform/forms/keys.h"
#include "platform/forms/widgets/control_view.h"
#include "platform/forms/widgets/main_window.h"
#include "platform/forms/window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace tavelorn {
namespace {

/// For an icon or "..." alone, beside a field.
class SquareButton : public QPushButton {
public:
    // A font 16 pixels high gives 26 by 24.
    QSize sizeHint() const override { return {fontMetrics().height() + 10, fontMetrics().height() + 8}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// "..." has no letter and only three characters, so it gets the square shape. "OK" has letters and
// "1234" is too long, so both get the ordinary one. An empty caption counts as a sign only when
// there is an icon.
QAbstractButton* newButtonWidget(const Button& button) {
    if (button.window().kind() == WindowKind::Toolbar)
        return new QToolButton;
    const QString caption = withoutAccessKey(button.caption());
    const bool isSign = caption.isEmpty()
                            ? !button.icon().isEmpty()
                            : std::ranges::none_of(caption, [](QChar c) { return c.isLetter(); });
    return isSign && caption.size() <= 3 ? new SquareButton : new QPushButton;
}

class ButtonView : public ControlView {
public:
    ButtonView(Button& button, QAbstractButton* widget)
        : ControlView(button, widget), button_(button), widget_(widget) {
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Qt emits clicked for a click but not for setChecked(), so update() cannot set this off.
        connect(widget, &QAbstractButton::clicked, this,
                [this] { act([this] { button_.hasFocus() ? button_.click() : void(button_.press()); }); });
    }

private:
    void update() override {
        widget_->setText(withAccessKey(button_.keyedCaption()));
        if (const QString icon = button_.icon(); icon != std::exchange(icon_, icon))
            widget_->setIcon(themeIcon(icon));
        // Must come before setChecked(), which does nothing on a widget that is not checkable.
        if (widget_->isCheckable() != button_.isToggle())
            widget_->setCheckable(button_.isToggle());
        widget_->setChecked(!button_.value().isEmpty());
        if (button_.width())
            widget_->setMinimumWidth(widthOf(button_.width()));
        if (button_.isForTouch()) {
            // About a centimetre at the usual density, which a finger hits.
            const int side = widget_->fontMetrics().height() * 3;
            // The larger width wins: with a font height of 16 the side is 48, and a button already
            // 80 wide becomes 80 by 48.
            widget_->setMinimumSize(std::max(widget_->minimumWidth(), side), side);
        }
        if (auto* push = qobject_cast<QPushButton*>(widget_))
            push->setDefault(button_.isDefault());
        if (auto* tool = qobject_cast<QToolButton*>(widget_))
            tool->setToolButtonStyle(button_.caption().isEmpty() ? Qt::ToolButtonIconOnly
                                                                 : Qt::ToolButtonTextBesideIcon);
    }

    Button& button_;
    QAbstractButton* widget_;
    QString icon_;
};

class CheckBoxView : public ControlView {
public:
    explicit CheckBoxView(CheckBox& box, QCheckBox* widget = new QCheckBox)
        : ControlView(box, widget), box_(box), widget_(widget) {
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(widget, &QCheckBox::clicked, this, [this] { act([this] { box_.access(); }); });
    }

private:
    // QCheckBox has no read-only state, so a read-only box is shown disabled.
    bool isUsable() const override { return box_.isEnabled() && !box_.isReadOnly(); }

    void update() override {
        widget_->setText(withAccessKey(box_.keyedCaption()));
        widget_->setChecked(box_.isChecked());
    }

    CheckBox& box_;
    QCheckBox* widget_;
};

// radios_[i] stands for options()[i]. The radio buttons are made once, so the options must keep
// their number and order while the view lives.
class OptionGroupView : public ControlView {
public:
    explicit OptionGroupView(OptionGroup& group) : ControlView(group, new QWidget), group_(group) {
        auto* line = new QBoxLayout(group.isHorizontal() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                    widget());
        line->setContentsMargins({});
        line->setSpacing(group.isHorizontal() ? 14 : 4);
        widget()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        for (const Option& option : group.options()) {
            auto* radio = new QRadioButton(withAccessKey(option.caption));
            if (!option.toolTip.isEmpty())
                radio->setToolTip(option.toolTip);
            radio->setAutoExclusive(false); // the value may be none of them, and a choice may be refused
            line->addWidget(radio);
            // The index is captured before the radio button joins the list, so the first one gets
            // 0.
            connect(radio, &QRadioButton::clicked, this,
                    [this, index = int(radios_.size())] { act([&] { group_.chooseIndex(index); }); });
            radios_.push_back(radio);
        }
    }

    QWidget* focusWidget() const override {
        // A negative index becomes the first radio button, and a group without options falls back
        // on the bare widget.
        const int chosen = std::max(0, group_.chosenIndex());
        return chosen < std::ssize(radios_) ? radios_[chosen] : widget();
    }

private:
    bool isUsable() const override { return group_.isEnabled() && !group_.isReadOnly(); }

    void update() override {
        const int chosen = group_.chosenIndex();
        for (int index = 0; index < std::ssize(radios_); ++index) {
            if (const QString text = withAccessKey(group_.keyedCaption(index));
                text != radios_[index]->text())
                radios_[index]->setText(text);
            // Without auto-exclusion nothing clears the radio button chosen before, so each one is
            // set here. An index that matches none clears them all.
            radios_[index]->setChecked(index == chosen);
            // Qt keeps the children of a disabled widget disabled, so an enabled option does not
            // outdo a disabled group.
            radios_[index]->setEnabled(group_.options()[index].enabled.get());
        }
    }

    OptionGroup& group_;
    std::vector<QRadioButton*> radios_;
};

} // namespace

ControlView* Button::createView() {
    return new ButtonView(*this, newButtonWidget(*this));
}

ControlView* CheckBox::createView() {
    return new CheckBoxView(*this);
}

ControlView* OptionGroup::createView() {
    return new OptionGroupView(*this);
}

} // namespace tavelorn
