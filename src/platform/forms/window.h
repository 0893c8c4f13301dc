#pragma once

#include "platform/forms/focus.h"
#include "platform/forms/layout.h"

#include <QSize>

namespace tavelorn {

class AccessKeys;
class WindowView;

enum class WindowKind {
    Ordinary, ///< inside the main window, or above it when modal
    Tool,     ///< small and always on top, as for progress; it takes the focus only when it is clicked
    Toolbar,  ///< docks at an edge; its layout is a Row, and its buttons leave the focus where it is
};
enum class WindowState { Normal, Maximized, Minimized };
/// The numbers are those that settings store.
enum class DockPosition { Floating = -1, Top = 0, Left = 1, Right = 2, Bottom = 3 };

/// A record, named controls and handlers. It works fully without being shown and with no display.
/// docs/windows.md tells how to write one.
///
/// A window that has been shown or has a public name lives until it is closed; any other as long as someone
/// holds it. Closing is safe anywhere: the object stays until its handlers have returned.
class Window : public ScriptObject, public std::enable_shared_from_this<Window> {
public:
    ~Window() override;

    /// Runs the constructor, layout() and init(). Null when init() refuses.
    template <std::derived_from<Window> Class, class... Arguments>
    static std::shared_ptr<Class> create(Arguments&&... arguments) {
        auto window = std::make_shared<Class>(std::forward<Arguments>(arguments)...);
        return start(*window, nullptr, {}) ? window : nullptr;
    }
    /// Creates a window and shows it. Gives what show() gives, or false when init() refuses.
    template <std::derived_from<Window> Class, class... Arguments>
    static Value open(Arguments&&... arguments) {
        const std::shared_ptr<Window> window = create<Class>(std::forward<Arguments>(arguments)...);
        return window ? window->show() : Value(false);
    }
    /// For the registry: the window, or false.
    template <class Class, class... Arguments>
    static Value createForName(Arguments&&... arguments) {
        std::shared_ptr<Object> window = create<Class>(std::forward<Arguments>(arguments)...);
        return window ? Value(std::move(window)) : Value(false);
    }
    /// The window that a value refers to, or null.
    static std::shared_ptr<Window> from(const Value& value);

    // The live windows

    /// By its public name, in any letter case; null when there is none of that name and class.
    template <class Class = Window>
    static std::shared_ptr<Class> named(const QString& publicName) {
        return std::dynamic_pointer_cast<Class>(findNamed(publicName));
    }
    /// The one that the user works in, or null.
    static std::shared_ptr<Window> active();
    /// Those that have been shown or have a public name, the last active one last.
    static std::vector<std::shared_ptr<Window>> all();
    /// Asks none of them.
    static void closeAll();
    /// The menus were built again: each window whose letters were chosen beside other letters of the menu
    /// bars chooses them again.
    static void menusChanged();

    /// Makes the window a public variable until it is closed. While two have one name, it means the later.
    void setPublicName(const QString& name);
    /// A detail has that of its main window.
    QString publicName() const;
    /// As a formula reaches the window: its public name, and for a detail its member name after it.
    QString path() const;

    // Details. A main window and its details make a set, in which only the one shown last takes input.

    /// Creates a window that is this one's member `name`, in place of any other, and closes with it.
    template <std::derived_from<Window> Class, class... Arguments>
    std::shared_ptr<Class> createDetail(const QString& name, Arguments&&... arguments) {
        auto window = std::make_shared<Class>(std::forward<Arguments>(arguments)...);
        return start(*window, &mainOfSet(), name) ? window : nullptr;
    }
    /// The same for a class of the registry. Throws NotAvailable.
    std::shared_ptr<Window> createDetailByName(const QString& name, const QString& className,
                                               std::vector<Value> arguments = {});
    template <class Class = Window>
    std::shared_ptr<Class> detail(const QString& name) {
        return std::dynamic_pointer_cast<Class>(findDetail(name));
    }
    bool isDetail() const { return owner_ != nullptr; }
    /// The main window of the set, which for any window but a detail is itself. Known from layout() on.
    Window& mainOfSet() { return owner_ ? *owner_ : *this; }

    // Content

    /// What field() binds to. It has no fields until one is assigned to it, usually in init().
    Record& record() { return record_; }
    const Record& record() const { return record_; }
    /// The column that holds the whole layout.
    Control& content() const { return *content_; }
    /// By name or path; null when there is none of that name and class.
    template <class Kind = Control>
    Kind* find(const QString& path) const {
        return dynamic_cast<Kind*>(content_->find(path));
    }
    /// The same, but throws Error.
    template <class Kind = Control>
    Kind& control(const QString& path) const {
        if (Kind* found = find<Kind>(path))
            return *found;
        throw missingControl(path);
    }
    template <class Kind = Control>
    Kind& control(FieldHandle field) const {
        return control<Kind>(field.name());
    }
    Focus& focus() { return focus_; }

    /// Brings the controls of the whole set up to date. It follows every handler by itself.
    void refresh();
    /// During long work: refreshes and paints at once, though no more often than the eye can follow.
    void repaint();
    /// The same, however short the time since the last one.
    void repaintNow();
    /// Runs a handler: the window outlives it, and is refreshed after it. What it throws passes through.
    void run(const std::function<void()>& handler);

    // Showing and closing

    /// Shows the window or brings it forward. For a modal one this waits until it is closed or hidden, and
    /// gives its result. A window shown above a modal one holds the user too, though show() does not wait.
    Value show();
    Value showModal();
    void hide();
    /// Closes without asking.
    void close();
    void close(const Value& result);
    /// As the close box does: no field is validated, and canClose() is asked.
    bool requestClose();
    /// Whether the focused control holds input that cannot become its value, so that closing would lose
    /// what the user typed although the window's data have not changed.
    bool holdsRefusedInput() const;
    /// For a canClose() whose user chose to stay: the focused field is checked as leaving it would check
    /// it, the close being no longer under way. False when the check held the focus.
    bool checkFieldAndStay();

    bool isShown() const { return shown_; }
    bool isActive() const;
    /// The user is closing it, by the close box or the cancel button, or it is closed.
    bool isClosing() const { return closing_ > 0 || closed_; }
    bool isClosed() const { return closed_; }
    /// False until close() or setResult() gives another.
    const Value& result() const { return result_; }
    void setResult(const Value& result) { result_ = result; }

    // Appearance. The first six are set before the window is shown.

    void setKind(WindowKind kind) { kind_ = kind; }
    void setModal(bool modal) { modal_ = modal; }
    /// Whether it has a close box.
    void setClosable(bool closable) { closable_ = closable; }
    /// Whether it has the buttons that maximise and minimise it.
    void setMaximizable(bool maximizable) { maximizable_ = maximizable; }
    /// Whether it stays above the program's other windows while it is open.
    void setStaysOnTop(bool onTop) { staysOnTop_ = onTop; }
    /// A menu (menu.h) to be the window's own bar.
    void setMenuBar(const QString& menuName) { menuBar_ = menuName; }
    void setCaption(Live<QString> caption);
    /// A name of the icon theme.
    void setIcon(const QString& name);
    void setBackground(std::optional<Color> color);
    /// Whether the letters grow with the window.
    void setFontScaling(bool scaling) { fontScaling_ = scaling; }
    /// Makes the whole window larger or smaller: its widths by the first factor, its heights by the second,
    /// and its letters, and with them what is laid out by them, by the second.
    void setZoom(QSizeF factors) { zoom_ = factors; }
    /// The least width of its inside before the zoom, in pixels.
    void setLeastWidth(int pixels) { leastWidth_ = pixels; }
    /// A toolbar of the main window whose tools act on this window, as the data toolbar's marking buttons
    /// act on a list whose rows can be marked; none by default. Beside a modal window the main window is out
    /// of reach, so while this one is shown modally the toolbar floats over it, where it was docked, and
    /// docks again when it goes.
    void keepAtHand(Window* toolbar) {
        toolbarAtHand_ = toolbar ? toolbar->weak_from_this() : std::weak_ptr<Window>();
    }
    Window* toolbarAtHand() const { return toolbarAtHand_.lock().get(); }
    void setEnabled(bool enabled);
    /// Makes every control read-only that is bound to the window's record.
    void setReadOnly(Live<bool> readOnly);
    void setState(WindowState state);
    void setDockPosition(DockPosition position);

    WindowKind kind() const { return kind_; }
    /// A detail of a modal window counts as modal.
    bool isModal() const { return modal_ || (owner_ && owner_->modal_); }
    bool isClosable() const { return closable_; }
    bool isMaximizable() const { return maximizable_; }
    bool staysOnTop() const { return staysOnTop_; }
    const QString& menuBar() const { return menuBar_; }
    QString caption() const { return caption_.get(); }
    const QString& icon() const { return icon_; }
    std::optional<Color> background() const { return background_; }
    bool hasFontScaling() const { return fontScaling_; }
    QSizeF zoom() const { return zoom_; }
    int leastWidth() const { return leastWidth_; }
    /// False too while a detail stands above it.
    bool isEnabled() const;
    bool isReadOnly() const { return readOnly_.get(); }
    WindowState state() const { return state_; }
    DockPosition dockPosition() const { return dockPosition_; }
    /// The size that its layout asks for, which is also the least. Both are empty until it is on the screen.
    QSize designedSize() const;
    QSize size() const;

    /// A key's name (keys.h) that does something while the window is active, after the field being typed in
    /// has been validated.
    void addShortcut(const QString& key, std::function<void()> action);
    /// A key that the user pressed, offered to the focused control, onKey(), shortcuts, access keys and the
    /// focus, in this order. False when it is left to the widget.
    bool handleKey(QKeyCombination key);
    /// Whether it is one of the window's shortcuts or access keys, which go before those of the menus.
    bool claimsKey(QKeyCombination key);
    /// The letter that each caption answers to (access_keys.h), as the last refresh found them.
    const AccessKeys& accessKeys();

    /// Whether no window shown before it can be used while it is shown.
    bool holdsUser() const { return holdsUser_; }
    /// The view that shows it, or null.
    WindowView* view() const { return view_; }

    std::optional<Value> member(const QString& name) override;
    bool setMember(const QString& name, const Value& value) override;
    Value callMethod(const QString& name, std::span<Value> arguments) override;

protected:
    Window();

    virtual Layout layout() { return {}; }
    /// Loads what the window shows. False refuses it, and then onClosed() does not run.
    virtual bool init() { return true; }
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    /// Asked when the user wants to close the window.
    virtual bool canClose() { return true; }
    /// Runs once, after its details have closed and before the window behind it becomes active.
    virtual void onClosed() {}
    virtual void onResize() {}
    /// After setPublicName() gave the window another name, for what keeps the name to reach it by.
    virtual void onRenamed() {}
    /// A key that the focused control has not used; true uses it up.
    virtual bool onKey(QKeyCombination) { return false; }
    /// Any key, click or mouse move in the window.
    virtual void onUserActivity() {}

private:
    friend class Button;
    friend class Control;
    friend class WindowView;

    static bool start(Window& window, Window* owner, const QString& memberName);
    static std::shared_ptr<Window> findNamed(const QString& publicName);
    static void activateNext();
    static Error missingControl(const QString& path);
    std::shared_ptr<Window> findDetail(const QString& name);
    void exposeToFormulas();
    void enlist();
    void withdraw();
    void present();
    void appear();
    void discard();
    void hostAgain();
    static std::shared_ptr<Window> topHolder();
    void activate();
    void deactivate();
    const Window& frontOfSet() const;
    void refreshControls(Control& from);
    void invalidate();
    void layoutChanged(std::shared_ptr<Control> removed = nullptr);
    std::function<void()> commandFor(QKeyCombination key);
    std::function<void()> navigationFor(QKeyCombination key);

    Record record_;
    std::shared_ptr<Control> content_;
    Control::Children removed_; // one of them may still be running a handler
    Focus focus_{*this};
    std::vector<std::pair<QString, std::function<void()>>> shortcuts_;
    std::shared_ptr<const AccessKeys> accessKeys_;
    WindowView* view_ = nullptr;
    std::weak_ptr<Window> toolbarAtHand_;

    QString name_; // public, or of a detail as a member
    Window* owner_ = nullptr;
    std::shared_ptr<Window> ownerAfterClosing_;
    std::vector<std::shared_ptr<Window>> details_; // the one shown last is last

    WindowKind kind_ = WindowKind::Ordinary;
    Live<QString> caption_;
    QString icon_;
    QString menuBar_;
    std::optional<Color> background_;
    Live<bool> readOnly_ = false;
    WindowState state_ = WindowState::Normal;
    DockPosition dockPosition_ = DockPosition::Top;
    bool modal_ = false;
    bool closable_ = true;
    bool maximizable_ = true;
    bool staysOnTop_ = false;
    bool fontScaling_ = false;
    QSizeF zoom_{1, 1};
    int leastWidth_ = 0;
    bool enabled_ = true;

    Value result_;
    bool started_ = false;
    bool shown_ = false;
    bool holdsUser_ = false; // it is modal, or was shown above a modal one
    bool closed_ = false;
    bool refreshing_ = false;
    bool stale_ = false;
    int closing_ = 0;
    int running_ = 0;
};

} // namespace tavelorn
