// A window's creation, its content and its properties.

#include "platform/forms/window.h"

#include "platform/forms/access_keys.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/widgets/window_view.h"
#include "platform/formula/registry.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace tavelorn {
namespace {

/// Holds the layout. Formulas know it as form1, where controls go before the window's own members.
class Content : public Panel {
public:
    Content() : Panel(Column) {}

    std::optional<Value> member(const QString& name) override {
        if (Control* control = find(name))
            return control;
        if (name == u"NAME" || name == u"PARENT")
            return Panel::member(name);
        return window().member(name);
    }
    bool setMember(const QString& name, const Value& value) override {
        return window().setMember(name, value);
    }
    bool hasMethod(const QString& name) override { return window().hasMethod(name); }
    Value callMethod(const QString& name, std::span<Value> arguments) override {
        return window().callMethod(name, arguments);
    }
};

/// The set that the next window joins, while the registry makes it.
struct PendingDetail {
    Window* owner;
    QString name;
};
// Set by createDetailByName() and taken by the next start(), because the registry's call has no
// room for an owner.
std::optional<PendingDetail> pendingDetail;

} // namespace

Window::Window() : content_(std::make_shared<Content>()) {
    content_->window_ = this;
    content_->bind(Binding::none());
    exposeToFormulas();
}

Window::~Window() {
    // Controls and details are shared and may outlive the window, so their plain pointers back to
    // it are cleared.
    content_->window_ = nullptr;
    for (const auto& control : removed_)
        control->parent_ = nullptr;
    for (const auto& detail : details_)
        detail->owner_ = nullptr;
}

bool Window::start(Window& window, Window* owner, const QString& memberName) {
    // Emptied before the inner call, which would otherwise come here again. Windows that init()
    // creates do not join the set by mistake either.
    if (const std::optional<PendingDetail> pending = std::exchange(pendingDetail, std::nullopt))
        return start(window, pending->owner, pending->name);

    if (owner) {
        // The earlier detail of that name is closed before the new one is listed, so the name
        // stays unique within the set.
        if (const auto previous = owner->findDetail(memberName))
            previous->close();
        window.owner_ = owner;
        window.name_ = memberName;
        // The owner shares ownership of its details, while owner_ is a plain pointer that the
        // owner's destructor clears.
        owner->details_.push_back(window.shared_from_this());
    } else {
        window.content_->setName("form1");
        // A call made in the constructor could only store the name, as no shared pointer existed
        // yet. Repeating it with the same name lists and publishes the window without calling
        // onRenamed().
        window.setPublicName(window.name_);
    }

    // Covers a layout() or init() that throws, an init() that returns false, and a window that
    // closed itself during init().
    auto refusal = qScopeGuard([&] { window.discard(); });
    window.content_->add(window.layout());
    if (!window.init() || window.closed_)
        return false;
    refusal.dismiss();
    window.started_ = true;
    return true;
}

std::shared_ptr<Window> Window::createDetailByName(const QString& name, const QString& className,
                                                   std::vector<Value> arguments) {
    // The rollback restores the former value even if the class cannot be created, so no later
    // window inherits this owner. The main window is named as owner, so sets are one level deep.
    const QScopedValueRollback pending(pendingDetail, {{&mainOfSet(), name}});
    return from(registry().create(className, std::move(arguments)));
}

std::shared_ptr<Window> Window::findDetail(const QString& name) {
    for (const auto& detail : mainOfSet().details_) {
        if (detail->name_.compare(name, Qt::CaseInsensitive) == 0)
            return detail;
    }
    return nullptr;
}

std::shared_ptr<Window> Window::from(const Value& value) {
    Object* object = value.is(ValueType::Object) ? value.object() : nullptr;
    // Formulas get the content as form1, so a value holding it is traced back to its window. Other
    // values give null.
    if (auto* content = dynamic_cast<Content*>(object); content && content->isPlaced())
        object = &content->window();
    auto* window = dynamic_cast<Window*>(object);
    return window ? window->shared_from_this() : nullptr;
}

QString Window::publicName() const {
    return owner_ ? owner_->name_ : name_;
}

QString Window::path() const {
    return owner_ ? owner_->name_ + u'.' + name_ : name_;
}

Error Window::missingControl(const QString& path) {
    return Error(QString("Okno nemá prvek „%1“.").arg(path));
}

// Handlers and refreshing

void Window::run(const std::function<void()>& handler) {
    // lock() gives null in a constructor, where shared_from_this() would throw. Both pointers are
    // declared before the guards and so outlive them, even if the handler closes the window.
    const std::shared_ptr<Window> self = weak_from_this().lock();
    const std::shared_ptr<Window> main = mainOfSet().weak_from_this().lock();
    ++running_;
    const auto end = qScopeGuard([&] {
        if (--running_ == 0)
            WindowView::sweep();
    });
    // If the handler throws, runs inside another or precedes the start, the refresh is only
    // requested. At a depth of 2 the inner run merely invalidates, and the outer one refreshes
    // once everything is done.
    auto refreshLater = qScopeGuard([&] { invalidate(); });
    handler();
    if (running_ == 1 && started_) {
        refreshLater.dismiss();
        refresh();
    }
}

void Window::refresh() {
    Window& main = mainOfSet();
    main.refreshControls(*main.content_);
    // Refreshing a control may open or close details, so a copy is walked.
    for (const auto& detail : std::vector(main.details_))
        detail->refreshControls(*detail->content_);
}

void Window::refreshControls(Control& from) {
    // What another window of the set shows may not be loaded yet.
    if (refreshing_ || closed_ || (!started_ && &from == content_.get()))
        return;
    const std::shared_ptr<Window> self = weak_from_this().lock();
    const QScopedValueRollback refreshing(refreshing_, true);
    accessKeys_.reset(); // a caption, or whether it shows, may have changed
    for (Control* control : from.all())
        control->onRefresh();
    if (shown_ && kind_ == WindowKind::Ordinary)
        focus_.repair();
    stale_ = false;
    if (view_)
        view_->sync();
}

void Window::invalidate() {
    // Many changes share one posted refresh: of three setters in a row, the first posts and the
    // other two find stale_ set. Without a view there is nothing to update.
    if (!view_ || refreshing_ || std::exchange(stale_, true))
        return;
    // The weak pointer does not keep a closed window alive. If a refresh has come in between,
    // stale_ is false again and the task does nothing.
    post([weak = weak_from_this()] {
        if (const auto window = weak.lock(); window && std::exchange(window->stale_, false))
            window->refreshControls(*window->content_);
    });
}

void Window::layoutChanged(std::shared_ptr<Control> removed) {
    accessKeys_.reset();
    if (removed) {
        focus_.forget(*removed);
        // The focus forgets the control first, and removed_ then keeps it alive, as one of its own
        // handlers may be what removed it.
        removed_.push_back(std::move(removed));
    }
    if (view_)
        view_->layoutChanged();
    invalidate();
}

void Window::menusChanged() {
    for (const std::shared_ptr<Window>& window : all()) {
        // Windows that have not worked out their keys are skipped, as accessKeys() will do it when
        // first asked.
        if (window->accessKeys_ &&
            window->accessKeys_->barLetters() != AccessKeys::barLettersBeside(*window)) {
            window->accessKeys_.reset();
            window->invalidate();
        }
    }
}

const AccessKeys& Window::accessKeys() {
    if (!accessKeys_)
        accessKeys_ = std::make_shared<const AccessKeys>(AccessKeys::of(*this));
    // The reference lasts only until the keys are next reset, which each refresh of the controls
    // does, so it should not be kept.
    return *accessKeys_;
}

void Window::repaint() {
    if (view_ && view_->isRepaintDue())
        repaintNow();
}

void Window::repaintNow() {
    refreshControls(*content_);
    if (view_)
        view_->repaint();
}

// Properties

// clang-format off
void Window::setCaption(Live<QString> caption) { caption_ = std::move(caption); invalidate(); }
void Window::setIcon(const QString& name) { icon_ = name; invalidate(); }
void Window::setBackground(std::optional<Color> color) { background_ = color; invalidate(); }
void Window::setEnabled(bool enabled) { enabled_ = enabled; invalidate(); }
void Window::setReadOnly(Live<bool> readOnly) { readOnly_ = std::move(readOnly); invalidate(); }
// clang-format on

void Window::setState(WindowState state) {
    state_ = state;
    if (view_)
        view_->place();
    // The state is already set, so activateNext() passes over this window. A holder is left
    // active, as activateNext() would turn to the top holder again anyway.
    if (state == WindowState::Minimized && isActive() && !holdsUser_) {
        deactivate();
        activateNext();
    }
}

void Window::setDockPosition(DockPosition position) {
    dockPosition_ = position;
    if (view_)
        view_->place();
}

bool Window::isEnabled() const {
    // While shown, a window is enabled only as the front of its set: a shown ordinary detail
    // disables its main window until it is hidden or closed.
    return enabled_ && (!shown_ || &frontOfSet() == this);
}

QSize Window::designedSize() const {
    return view_ ? view_->designedSize() : QSize();
}

QSize Window::size() const {
    return view_ ? view_->size() : QSize();
}

// What formulas see

void Window::exposeToFormulas() {
    // Setting visible goes through show(), so for a hidden modal window the assignment returns
    // only when the window has ended.
    const auto shown = [this](const Value& visible) { visible.logical() ? void(show()) : hide(); };
    property({"name", [this] { return name_; }, nullptr});
    property(
        {"caption", [this] { return caption(); }, [this](const Value& text) { setCaption(text.text()); }});
    property(
        {"enabled", [this] { return isEnabled(); }, [this](const Value& on) { setEnabled(on.logical()); }});
    property({"visible", [this] { return shown_; }, shown});
    method("show", [this](bool modal) { return modal ? showModal() : show(); });
    method("hide", [this] { hide(); });
    method("release", [this] { close(); });
    method("refresh", [this] { refresh(); });
}

std::optional<Value> Window::member(const QString& name) {
    // Listed properties win over the special names, those over details, and details over controls.
    // The comparisons are exact, so these names have to arrive in upper case.
    if (std::optional<Value> listed = ScriptObject::member(name))
        return listed;
    if (name == u"FORM1")
        return mainOfSet().content_.get();
    if (name == u"PARENT" && owner_)
        return owner_;
    if (name == u"ACTIVECONTROL" && focus_.current())
        return focus_.current();
    // Only the main window offers details as members; a detail reaches its siblings through PARENT
    // or FORM1.
    if (const auto detail = owner_ ? nullptr : findDetail(name))
        return detail.get();
    if (Control* control = find(name))
        return control;
    return std::nullopt;
}

bool Window::setMember(const QString& name, const Value& value) {
    // Setting a property such as visible runs handlers that may close the window, so it is kept
    // alive until the end.
    const std::shared_ptr<Window> self = weak_from_this().lock();
    invalidate();
    return ScriptObject::setMember(name, value);
}

Value Window::callMethod(const QString& name, std::span<Value> arguments) {
    const std::shared_ptr<Window> self = weak_from_this().lock();
    // The result is held while the window is invalidated, which comes after the call so that the
    // refresh shows what the method changed.
    const Value result = ScriptObject::callMethod(name, arguments);
    invalidate();
    return result;
}

} // namespace tavelorn
