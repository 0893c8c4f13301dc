#pragma once

#include "platform/forms/controls/fluent.h"

namespace tavelorn {

/// Pressing it first validates the field being typed in, unless it is the cancel button.
class Button : public Fluent<Button> {
public:
    Button();

    template <class Handler>
    Button& clicked(Handler handler) {
        action_ = adapted(std::move(handler));
        return *this;
    }
    /// A name of the icon theme, such as "document-save".
    Button& icon(Live<QString> name);
    /// A key's name (keys.h). It presses the button and leaves the focus where it is.
    Button& shortcut(const QString& key);
    /// Enter presses it from any field, in place of moving on.
    Button& asDefault();
    /// Esc presses it, and no validation stands in its way. Without a handler it asks the window to close.
    Button& asCancel();
    /// Works while the field being typed in is not valid, and leaves the focus there: for a picker.
    Button& withoutValidation();
    /// Stays down or up, which is its logical value.
    Button& toggle();
    /// Whether Enter and Tab stop at it on their way; a click and its access key reach it always.
    Button& tabStop(Live<bool> condition);
    /// Big enough for a finger on a touch screen, as the keys of a till are.
    Button& forTouch() { return touch_ = true, *this; }

    QString icon() const { return icon_.get(); }
    const QString& shortcut() const { return shortcut_; }
    bool isDefault() const { return default_; }
    bool isCancel() const { return cancel_; }
    bool isToggle() const { return toggle_; }
    bool isForTouch() const { return touch_; }
    /// Whether a click or the access key brings the focus to it.
    bool drawsFocus() const;

    /// Does the button's work and nothing else.
    void click() override;
    /// As its shortcut does: the validation of the field being typed in, the entry test, then click().
    bool press();
    void access() override;
    bool isTabStop() const override { return tabStop_.get(); }

protected:
    /// For a class of buttons: its work. A handler given in the layout takes its place.
    virtual void onClick();
    ControlView* createView() override;

private:
    std::function<void()> action_;
    Live<QString> icon_;
    Live<bool> tabStop_ = true;
    QString shortcut_;
    bool default_ = false;
    bool cancel_ = false;
    bool toggle_ = false;
    bool touch_ = false;
    bool validates_ = true;
};

template <class Handler>
Button& button(Live<QString> caption, Handler handler) {
    return make<Button>().caption(std::move(caption)).clicked(std::move(handler));
}

template <class Handler>
Button& button(const QString& name, Live<QString> caption, Handler handler) {
    return button(std::move(caption), std::move(handler)).named(name);
}

/// A button with an icon alone, for a toolbar or beside a field.
template <class Handler>
Button& iconButton(const QString& name, Live<QString> icon, Live<QString> toolTip, Handler handler) {
    return button(name, "", std::move(handler)).icon(std::move(icon)).toolTip(std::move(toolTip));
}

/// The cancel button that closes the window.
Button& closeButton(const QString& name = "konec", Live<QString> caption = "\\<Zavřít");

} // namespace tavelorn
