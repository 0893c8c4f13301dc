#pragma once

#include "platform/forms/color.h"
#include "platform/forms/controls/binding.h"
#include "platform/forms/controls/handlers.h"
#include "platform/formula/script_object.h"

#include <Qt>

namespace tavelorn {

class ControlView;
class Label;
class Layout;
class Window;

/// Anything that stands in a window, containers too. It holds all its state and needs no display; a view is
/// made for it only while its window is shown. Make one with make<T>() or field(), see fields.h.
///
/// Unless it is bound otherwise, its value is the field of its own name in the window's record.
class Control : public ScriptObject, public std::enable_shared_from_this<Control> {
public:
    using Children = std::vector<std::shared_ptr<Control>>;

    ~Control() override;

    // Its place

    /// In lower case.
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name.toLower(); }
    /// As a formula reaches it: "wskjelo.form1.strany.platce.prkod".
    QString path() const;
    Control* parent() const { return parent_; }
    const Children& children() const { return children_; }
    /// Throws Error until the control is placed in one, so a constructor cannot ask; see onPlaced().
    Window& window() const;
    /// The same, for a class of controls that is made for one class of windows.
    template <class Class>
    Class& window() const {
        return dynamic_cast<Class&>(window());
    }
    bool isPlaced() const;
    /// Whether `other` is this control or stands inside it.
    bool contains(const Control& other) const;
    /// A control inside this one, or null. A path may leave out any container: "platce.prkod".
    Control* find(const QString& path) const;
    /// This control and all inside it, in the declared order.
    std::vector<Control*> all();
    /// The label that stands before it in its row, or null.
    Label* captionLabel() const;

    // Changing the layout, also while it is shown and from the control's own handler

    void add(const Layout& last);
    void addBefore(const Layout& sibling);
    void addAfter(const Layout& sibling);
    void replaceWith(const Layout& other);
    void remove();

    // Its value

    /// Text has no trailing blanks.
    Value value() const;
    /// Runs no handler.
    void setValue(const Value& value);
    /// Sets the value as the user would: entry test, entry, change, validation, leaving. False when refused;
    /// the value is then put back, unless the control has the focus and so holds the user.
    bool enterValue(const Value& value);
    void bind(Binding binding);
    bool isBound() const;
    /// Of the field that it is bound to, or null.
    const FieldDefinition* definition() const;
    /// The value that it had when the focus came.
    const Value& valueAtEntry() const { return valueAtEntry_; }
    bool isModified() const { return value() != valueAtEntry_; }

    // Its state. The three questions take the containers into account, but not which page is in front.

    bool isVisible() const;
    bool isEnabled() const;
    bool isReadOnly() const;
    /// Whether it is visible if its container is.
    virtual bool wantsToShow() const { return visible_.get(); }
    /// "\<" marks the access key that it asks for; keyedCaption() marks the one that it has.
    QString caption() const { return caption_.get(); }
    /// The captions that may have an access key: its own, or those of its parts, such as options.
    virtual std::vector<QString> accessCaptions() const { return {caption()}; }
    /// Whether an access key of its captions would do anything now; one that would not is given no letter,
    /// so that nothing is underlined that does nothing.
    virtual bool answersAccessKey() const { return true; }
    /// One of them, with "\<" before the letter that the window gives it, or with none.
    QString keyedCaption(int part = 0) const;
    QString toolTip() const { return toolTip_.get(); }
    std::optional<Color> textColor() const { return textColor_.get(); }
    std::optional<Color> backColor() const { return backColor_.get(); }
    bool isBold() const { return bold_; }
    /// In characters; 0 leaves it to the control.
    int width() const { return width_; }
    /// Its share of the spare room in its row or column.
    int stretch() const { return stretch_; }

    void setVisible(Live<bool> visible);
    void setEnabled(Live<bool> enabled);
    void setReadOnly(Live<bool> readOnly);
    void setCaption(Live<QString> caption);
    void setToolTip(Live<QString> toolTip);
    void setTextColor(Live<std::optional<Color>> color);
    void setBackColor(Live<std::optional<Color>> color);
    void setBold(bool bold);
    void setWidth(int characters);
    void setStretch(int share);

    /// Brings it, and all inside it, up to date. Every handler is followed by a refresh of its window.
    void refresh();

    // The focus protocol. The window's Focus calls these; so may code, and a grid for the control of a cell.

    /// Brings its page to the front and takes the focus, without validating the control that has it. False
    /// when it cannot be entered.
    bool setFocus();
    bool hasFocus() const;
    /// Whether it is of a kind that the focus goes to. What stands inside such a control is its own business.
    virtual bool takesFocus() const { return true; }
    /// Whether Enter and Tab stop here.
    virtual bool isTabStop() const { return !isReadOnly(); }
    /// Visible, enabled, and let in by its entry test.
    bool canEnter();
    void enter();
    /// Stores what was typed and checks it. A read-only control always passes.
    Verdict validate();
    void leave();
    /// True when the control has used the key.
    bool handleKey(QKeyCombination key);
    /// What the user's click does, once the focus has come.
    virtual void click() {}
    /// Of a grid's cell: takes the double click or Enter of its row. True when it has used it.
    virtual bool activateCell() { return false; }
    /// What its access key does.
    virtual void access();
    /// For views: the user has chosen or typed this value.
    void change(const Value& value);

    /// What a layout adds to the behaviour of the class. Each runs after the class's own, if that agrees.
    struct Handlers {
        std::function<bool()> when;
        std::function<void()> entered;
        std::function<void()> changed;
        std::function<Verdict()> valid;
        std::function<void()> left;
        std::function<bool(QKeyCombination)> key;
    };
    Handlers handlers;

    /// The view that shows it now, or null.
    ControlView* view() const { return view_; }

    std::optional<Value> member(const QString& name) override;
    bool setMember(const QString& name, const Value& value) override;
    bool hasMethod(const QString& name) override;
    Value callMethod(const QString& name, std::span<Value> arguments) override;

protected:
    Control() = default;

    // What a class of controls overrides

    /// It has come into a window, whose init() may not have run yet.
    virtual void onPlaced() {}
    /// The entry test; the focus passes over a control that refuses.
    virtual bool mayEnter() { return true; }
    virtual void onEnter() {}
    /// The user has changed the value: after every key in a text box.
    virtual void onChange() {}
    /// The validation. It runs whenever the user leaves, whether or not isModified(), and may wait for them.
    virtual Verdict check() { return true; }
    virtual void onLeave() {}
    /// Sees a key before the window and the widget do; true uses it up.
    virtual bool onKey(QKeyCombination) { return false; }
    virtual void onRefresh() {}

    // What a new kind of control overrides and uses

    /// A new view, which its widget owns; see widgets/control_view.h.
    virtual ControlView* createView() = 0;
    /// Turns unfinished input into the value, ahead of check(). False when it makes no sense.
    virtual bool commitInput() { return true; }
    /// Forgets unfinished input, because code has set the value.
    virtual void dropInput() {}
    /// Whether it holds input that cannot become its value, such as text longer than its field, and that
    /// closing the window would therefore lose unasked.
    virtual bool holdsRefusedInput() const { return false; }
    /// False for a control that is validated at the moment of the choice.
    virtual bool validatesOnLeaving() const { return true; }
    /// What this letter does as an access key; null when it is not the control's.
    virtual std::function<void()> accessedBy(QChar letter);
    /// Whether the window gives the letter to one of its captions.
    bool hasAccessKey(QChar letter, int part = 0) const;
    /// Makes `inner`, which stands somewhere inside, visible as far as this container is concerned.
    virtual void reveal(Control& /*inner*/) {}
    /// Whether the user can now get to a child; a page behind another is out of reach.
    virtual bool exposes(const Control& /*child*/) const { return true; }
    /// Of a control that takes the focus: whether it has passed it on to a child, as a grid does to a cell.
    virtual bool lendsFocusTo(const Control& /*child*/) const { return false; }
    /// Its state has changed, so its view is to be brought up to date soon.
    void invalidate();
    /// A change too deep for update(), such as other options: the window's views are made anew.
    void invalidateLayout();
    /// Sets the value and leaves unfinished input alone.
    void store(const Value& value);
    /// Runs the handlers of a change that the user has made.
    void notifyChange();
    /// Takes the present value as the one that the entry began with.
    void restartEntry();
    /// Runs work as a handler of its window.
    void run(const std::function<void()>& work);
    bool isCostlyToWrite() const { return binding_.costlyToWrite; }

private:
    friend class ControlView;
    friend class Focus;
    friend class Grid;
    friend class Window;

    void insert(std::size_t index, const Layout& child);
    std::size_t indexInParent() const;
    Window* findWindow() const;
    std::shared_ptr<Control> detach();
    Control* findName(const QString& name, bool intoNamed) const;
    /// The window's record, if that is where the value is.
    Record* windowRecord() const;

    QString name_;
    Control* parent_ = nullptr;
    Window* window_ = nullptr; // of the outermost container alone
    Children children_;
    ControlView* view_ = nullptr;

    Binding binding_;
    Value ownValue_ = QString();
    Value valueAtEntry_;
    bool storedSinceEntry_ = false;

    Live<bool> visible_ = true;
    Live<bool> enabled_ = true;
    Live<bool> readOnly_ = false;
    Live<QString> caption_;
    Live<QString> toolTip_;
    Live<std::optional<Color>> textColor_;
    Live<std::optional<Color>> backColor_;
    bool bold_ = false;
    int width_ = 0;
    int stretch_ = 0;
};

namespace detail {
/// Keeps a new control alive until a layout takes it.
void holdUntilPlaced(std::shared_ptr<Control> control);
} // namespace detail

/// A new control of any class, to be put into a layout.
template <std::derived_from<Control> Kind, class... Arguments>
Kind& make(Arguments&&... arguments) {
    auto control = std::make_shared<Kind>(std::forward<Arguments>(arguments)...);
    detail::holdUntilPlaced(control);
    return *control;
}

} // namespace tavelorn
