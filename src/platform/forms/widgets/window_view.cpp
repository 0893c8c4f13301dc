#include "platform/forms/widgets/window_view.h"

#include "platform/forms/controls/displays.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/widgets/control_view.h"
#include "platform/forms/widgets/main_window.h"
#include "platform/forms/widgets/window_input.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolBar>

namespace tavelorn {
namespace {

constexpr int margin = 12;
constexpr int cascadeStep = 28;
constexpr int repaintInterval = 40; // milliseconds

std::vector<WindowView*> views;
/// Set while the program moves the frames, when what Qt activates on the way is not the user's choice.
bool steering = false;

constexpr std::pair<DockPosition, Qt::ToolBarArea> dockAreas[] = {
    {DockPosition::Top, Qt::TopToolBarArea},
    {DockPosition::Left, Qt::LeftToolBarArea},
    {DockPosition::Right, Qt::RightToolBarArea},
    {DockPosition::Bottom, Qt::BottomToolBarArea}};

DockPosition positionOf(QToolBar& toolbar) {
    for (const auto& [position, area] : dockAreas) {
        if (!toolbar.isFloating() && area == mainWindow().toolBarArea(&toolbar))
            return position;
    }
    return DockPosition::Floating;
}

void dock(QToolBar& toolbar, DockPosition wanted) {
    if (positionOf(toolbar) == wanted)
        return;
    toolbar.setWindowFlags(wanted == DockPosition::Floating ? Qt::Tool | Qt::FramelessWindowHint
                                                            : Qt::Widget);
    for (const auto& [position, area] : dockAreas) {
        if (position == wanted)
            mainWindow().addToolBar(area, &toolbar);
    }
    if (wanted == DockPosition::Floating) {
        toolbar.adjustSize();
        toolbar.move(workspace().mapToGlobal(QPoint(margin, margin)));
    }
    toolbar.show();
}

/// A separator shows only between two tools that do.
void syncTools(const auto& tools) {
    QAction* separatorDue = nullptr;
    bool anyShown = false;
    for (const auto& [action, control] : tools) {
        action->setEnabled(control->isEnabled());
        if (!action->isSeparator()) {
            action->setVisible(control->isVisible());
            if (control->isVisible() && separatorDue)
                std::exchange(separatorDue, nullptr)->setVisible(true);
            anyShown |= control->isVisible();
        } else if (anyShown && !separatorDue && control->isVisible()) {
            separatorDue = action;
        } else {
            action->setVisible(false);
        }
    }
    if (separatorDue)
        separatorDue->setVisible(false);
}

/// In the middle of the workspace, but not exactly over another.
QPoint freePlaceFor(const QWidget& frame) {
    const QSize spare = (workspace().viewport()->size() - frame.size()).expandedTo({0, 0});
    QPoint place(spare.width() / 2, spare.height() / 2);
    for (const QMdiSubWindow* other : workspace().subWindowList()) {
        if (other != &frame && other->isVisible() && other->pos() == place)
            place += QPoint(cascadeStep, cascadeStep);
    }
    return {std::min(place.x(), spare.width()), std::min(place.y(), spare.height())};
}

/// A window that has grown as more of its content showed moves back so far as it now runs past the right or
/// bottom edge of its room, the screen's or the workspace's, not beyond the room's top left corner.
void keepInItsRoom(QWidget& frame) {
    const QRect room = frame.isWindow() ? frame.screen()->availableGeometry()
                                        : QRect(QPoint(0, 0), workspace().viewport()->size());
    const QRect outline = frame.frameGeometry();
    const QPoint corner(std::max(room.left(), std::min(outline.left(), room.right() - outline.width() + 1)),
                        std::max(room.top(), std::min(outline.top(), room.bottom() - outline.height() + 1)));
    if (corner != outline.topLeft())
        frame.move(frame.pos() + (corner - outline.topLeft()));
}

} // namespace

/// The inside of a frame. Its least size is the designed one, whatever a scaled font would ask for.
class WindowView::Body : public QWidget {
public:
    Body() {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSizeConstraint(QLayout::SetNoConstraint);
        setAutoFillBackground(true);
        setFocusPolicy(Qt::TabFocus); // for the keys of a window in which no control has the focus
    }

    /// The letters of the application's size times the factor, which the window's zoom and the growth of a
    /// window with font scaling make.
    void setLetters(qreal factor) {
        QFont font = QApplication::font();
        font.setPointSizeF(std::floor(font.pointSizeF() * factor * 2) / 2);
        setFont(font);
    }

    /// Set once its controls are made: what the letters do not enlarge (a frame, a margin of the style) the
    /// least size does, which is the size at the letters of the application times the factors.
    void zoom(QSizeF factors) {
        letters = factors.height();
        if (factors == QSizeF(1, 1))
            return;
        const QSize natural = layout()->totalSizeHint();
        zoomed =
            QSize(qRound(natural.width() * factors.width()), qRound(natural.height() * factors.height()));
        setLetters(letters);
        const int across = qRound(margin * factors.width());
        const int down = qRound(margin * factors.height());
        layout()->setContentsMargins(across, down, across, down);
    }

    QSize designed{0, 0};
    qreal scale = 1;
    qreal letters = 1;
    QSize zoomed{0, 0};
};

WindowView::WindowView(Window& window) : window_(window.shared_from_this()) {
    views.push_back(this);
    window.view_ = this;
}

WindowView::~WindowView() {
    std::erase(views, this);
    const QScopedValueRollback quiet(steering, true);
    returnToolbar(); // before the dialog takes it along
    for (WindowView* other : views) {
        if (other->carried_ == this)
            other->carried_ = nullptr;
    }
    qDeleteAll(QObjectList(children()));
    delete frame_;
}

void WindowView::open(Window& window) {
    const QScopedValueRollback quiet(steering, true);
    auto* view = new WindowView(window);
    if (window.kind() == WindowKind::Toolbar)
        view->makeToolbar();
    else if (window.kind() == WindowKind::Tool || window.holdsUser())
        view->makeDialog();
    else
        view->makeSubWindow();

    view->frame_->setObjectName(window.path());
    view->frame_->setFocusPolicy(Qt::NoFocus);
    view->frame_->installEventFilter(view);
    if (view->body_) {
        view->body_->installEventFilter(view);
        if (!window.menuBar().isEmpty())
            view->body_->layout()->setMenuBar(newMenuBar(window.menuBar(), view->body_));
    }
    new Input(*view);
    view->sync();
    if (view->body_)
        view->body_->zoom(window.zoom());
    view->showFrame();
}

// Frames

void WindowView::makeSubWindow() {
    auto* frame = new QMdiSubWindow;
    frame_ = frame;
    frame->setWidget(body_ = new Body);
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (window_->isClosable())
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (window_->isClosable() && window_->isMaximizable())
        flags |= Qt::WindowMinMaxButtonsHint;
    if (window_->staysOnTop())
        flags |= Qt::WindowStaysOnTopHint;
    workspace().setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    workspace().addSubWindow(frame, flags);
    connect(&workspace(), &QMdiArea::subWindowActivated, this, [this](const QMdiSubWindow* activated) {
        if (!activated || activated != frame_ || steering)
            return;
        guarded([this] { activatedByUser(); });
        // The area raises the frame once this signal is done, over the detail that the set has just brought
        // forward, so the detail comes forward again after it.
        if (!isRetired() && &window_->frontOfSet() != window_.get())
            post([weak = window_->weak_from_this()] {
                if (const auto window = weak.lock(); window && window->isShown())
                    window->present();
            });
    });
}

void WindowView::makeDialog() {
    const bool isTool = window_->kind() == WindowKind::Tool;
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags |= isTool ? Qt::Tool | Qt::WindowStaysOnTopHint : Qt::Dialog;
    if (!isTool && window_->isMaximizable())
        flags |= Qt::WindowMaximizeButtonHint;
    if (window_->isClosable())
        flags |= Qt::WindowCloseButtonHint;
    if (window_->staysOnTop())
        flags |= Qt::WindowStaysOnTopHint;
    frame_ = new QWidget(dialogParent(), flags);
    frame_->setWindowModality(isTool ? Qt::NonModal : Qt::ApplicationModal);
    frame_->setAttribute(Qt::WA_ShowWithoutActivating, isTool);
    auto* column = new QVBoxLayout(frame_);
    column->setContentsMargins({});
    column->addWidget(body_ = new Body);
}

void WindowView::makeToolbar() {
    auto* toolbar = new QToolBar;
    frame_ = toolbar;
    dockToolbar(toolbar);
}

void WindowView::showFrame() {
    if (body_) {
        frame_->ensurePolished();
        fitContent();
        const QMargins edges = frame_->contentsMargins();
        frame_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        frame_->resize(body_->designed.grownBy(edges));
        holdSizeOfRigidDialog();
        if (frame_->isWindow())
            frame_->move(frame_->parentWidget()->geometry().center() - frame_->rect().center());
        else
            frame_->move(freePlaceFor(*frame_));
    }
    const WindowState wanted = window_->state();
    frame_->show();
    window_->state_ = wanted;
    place();
    carryToolbar();
    if (window_->kind() == WindowKind::Tool)
        repaint();
}

void WindowView::carryToolbar() {
    if (!frame_->isWindow() || frame_->windowModality() != Qt::ApplicationModal)
        return;
    const Window* kept = window_->toolbarAtHand();
    WindowView* bar = kept ? kept->view() : nullptr;
    auto* toolbar = bar ? qobject_cast<QToolBar*>(bar->frame_.data()) : nullptr;
    if (!toolbar || bar->carriedAway_ || toolbar->isHidden())
        return;
    const QPoint at = toolbar->mapToGlobal(QPoint(0, 0));
    if (!toolbar->isFloating()) {
        dockedIn_ = mainWindow().toolBarArea(toolbar);
        // The next one along the area, to dock before it again.
        const auto along = [this](const QWidget* other) {
            const QPoint place = other->pos();
            return dockedIn_ == Qt::LeftToolBarArea || dockedIn_ == Qt::RightToolBarArea
                       ? std::pair(place.x(), place.y())
                       : std::pair(place.y(), place.x());
        };
        dockedBefore_ = nullptr;
        for (QToolBar* other : mainWindow().findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
            if (other != toolbar && !other->isHidden() && !other->isFloating() &&
                mainWindow().toolBarArea(other) == dockedIn_ && along(other) > along(toolbar) &&
                (!dockedBefore_ || along(other) < along(dockedBefore_)))
                dockedBefore_ = other;
        }
        mainWindow().removeToolBar(toolbar);
    }
    bar->carriedAway_ = true;
    carried_ = bar;
    toolbar->setParent(frame_, Qt::Tool | Qt::FramelessWindowHint);
    toolbar->move(at);
    toolbar->show();
}

void WindowView::returnToolbar() {
    WindowView* bar = std::exchange(carried_, nullptr);
    if (!bar)
        return;
    bar->carriedAway_ = false;
    auto* toolbar = qobject_cast<QToolBar*>(bar->frame_.data());
    if (!toolbar)
        return;
    toolbar->setParent(&mainWindow(), Qt::Widget);
    if (auto* next = qobject_cast<QToolBar*>(dockedBefore_.data());
        next && !next->isFloating() && mainWindow().toolBarArea(next) == dockedIn_)
        mainWindow().insertToolBar(next, toolbar);
    else
        mainWindow().addToolBar(dockedIn_, toolbar);
    toolbar->show();
    bar->place(); // where the toolbar's window wants it, should it have floated
}

QWidget* WindowView::frame() const {
    return frame_;
}

void WindowView::place() {
    if (carriedAway_) // docks again when the dialog that it floats over goes
        return;
    const QScopedValueRollback quiet(steering, true);
    const WindowState state = window_->state();
    if (auto* toolbar = qobject_cast<QToolBar*>(frame_))
        dock(*toolbar, window_->dockPosition());
    else if (state == WindowState::Maximized && (!frame_->isMaximized() || frame_->isMinimized()))
        frame_->showMaximized();
    else if (state == WindowState::Minimized && !frame_->isMinimized())
        frame_->showMinimized();
    else if (state == WindowState::Normal && (frame_->isMaximized() || frame_->isMinimized()))
        frame_->showNormal();
    window_->state_ = state;
}

void WindowView::raise() {
    const QScopedValueRollback quiet(steering, true);
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(frame_))
        workspace().setActiveSubWindow(subWindow);
    frame_->raise();
    if (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == frame_)
        frame_->activateWindow();
    syncFocus(true);
}

void WindowView::retire() {
    const QScopedValueRollback quiet(steering, true);
    returnToolbar();
    window_->view_ = nullptr;
    frame_->hide();
    for (const WindowView* other : views) {
        if (other->frame_ && other->frame_->parentWidget() == frame_) {
            other->frame_->setParent(&mainWindow(), other->frame_->windowFlags());
            other->frame_->setVisible(!other->isRetired());
        }
    }
    outOfUse_ = {this};
    sweep();
}

void WindowView::sweep() {
    for (WindowView* view : views) {
        if (view->window_->running_ > 0)
            continue;
        for (const QPointer<QObject>& object : std::exchange(view->outOfUse_, {})) {
            if (object)
                object->deleteLater();
        }
    }
}

void WindowView::shutDown() {
    while (!guarded(Window::closeAll)) {
    } // a window whose onClosed() fails is closed all the same
    while (!views.empty())
        delete views.back();
}

// Content

void WindowView::buildContent() {
    if (auto* toolbar = qobject_cast<QToolBar*>(frame_)) {
        for (const auto& [action, control] : std::exchange(tools_, {})) {
            toolbar->removeAction(action);
            outOfUse_.emplace_back(action);
        }
        return fillToolbar(window_->content());
    }
    if (content_) {
        content_->hide();
        body_->layout()->removeWidget(content_);
        outOfUse_.emplace_back(content_);
    }
    content_ = ControlView::build(window_->content());
    // What a zoom adds beyond what the letters enlarge lies evenly round the content, not in one gap.
    const bool zoomed = window_->zoom() != QSizeF(1, 1);
    static_cast<QBoxLayout*>(body_->layout())
        ->addWidget(content_, 0, zoomed ? Qt::AlignCenter : Qt::Alignment());
}

void WindowView::fillToolbar(Control& control) {
    auto& toolbar = static_cast<QToolBar&>(*frame_);
    if (dynamic_cast<Separator*>(&control)) {
        tools_.emplace_back(toolbar.addSeparator(), &control);
    } else if (!dynamic_cast<Panel*>(&control)) {
        tools_.emplace_back(toolbar.addWidget(ControlView::build(control)), &control);
    } else {
        for (const auto& child : control.children())
            fillToolbar(*child);
    }
}

void WindowView::sync() {
    const QScopedValueRollback quiet(steering, true);
    const bool rebuilt = std::exchange(layoutStale_, false);
    if (rebuilt)
        buildContent();
    ControlView::syncAll(window_->content());
    syncTools(tools_);

    frame_->setWindowTitle(window_->caption());
    if (!window_->icon().isEmpty() && frame_->windowIcon().name() != window_->icon())
        frame_->setWindowIcon(themeIcon(window_->icon()));
    if (body_)
        setPaletteColor(*body_, QPalette::Window, window_->background());
    if (window_->isActive() || (focusArrived_ && window_->kind() != WindowKind::Ordinary))
        syncFocus(rebuilt || focusArrived_);
}

/// Unless it insists, it leaves Qt's focus in the menu bar or a toolbar.
void WindowView::syncFocus(bool insist) {
    const Control* focused = window_->focus().current();
    ControlView* view = focused ? focused->view() : nullptr;
    QWidget* wanted = view ? view->focusWidget() : window_->kind() == WindowKind::Ordinary ? body_ : nullptr;
    const QWidget* holder = frame_->window()->focusWidget();
    if (!wanted || (!insist && holder && holder->isVisible() && !frame_->isAncestorOf(holder)))
        return;
    if (holder != wanted && !(view && wanted->isAncestorOf(holder)))
        wanted->setFocus(Qt::OtherFocusReason);
    if (std::exchange(focusArrived_, false) && view)
        view->focusArrived();
}

// Size

void WindowView::fitContent() {
    if (body_->scale != 1)
        return;
    const QSize room = frame_->isWindow() ? frame_->screen()->availableSize() : workspace().size();
    QLayout& layout = *body_->layout();
    const int leastWidth = qRound(window_->leastWidth() * window_->zoom().width());
    QSize wanted =
        layout.totalSizeHint().expandedTo(body_->zoomed).expandedTo({std::max(240, leastWidth), 0});
    if (layout.hasHeightForWidth())
        wanted.setHeight(std::max(layout.totalHeightForWidth(wanted.width()), body_->zoomed.height()));
    wanted = wanted.boundedTo(room.shrunkBy(frame_->contentsMargins())).expandedTo(layout.totalMinimumSize());
    // It never shrinks by itself, or a changing label would make it tremble.
    body_->designed = body_->designed.expandedTo(wanted);
    body_->setMinimumSize(body_->designed);
    if (frame_->isWindow())
        frame_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); // held again below
    if (!frame_->isMinimized() && !frame_->isMaximized()) {
        frame_->resize(frame_->size().expandedTo(body_->designed.grownBy(frame_->contentsMargins())));
        if (frame_->isVisible())
            keepInItsRoom(*frame_);
    }
    holdSizeOfRigidDialog();
}

/// A dialog none of whose shown fields can use more lines, as a list or a text of several lines can, is not
/// offered to be resized, or the window manager would draw its grips as an empty strip along the bottom edge.
/// Its longer text boxes are as long as their text may be. A small window above the others, as one of
/// progress, is such a dialog too.
void WindowView::holdSizeOfRigidDialog() {
    if (!frame_->isWindow() || window_->kind() == WindowKind::Toolbar)
        return;
    const std::vector<Control*> controls = window_->content().all();
    const bool grows = std::ranges::any_of(controls, [](const Control* control) {
        return control->takesFocus() && control->isVisible() && control->view() &&
               control->view()->widget()->sizePolicy().expandingDirections().testFlag(Qt::Vertical);
    });
    if (!grows)
        frame_->setFixedSize(frame_->size());
}

void WindowView::resized() {
    const QSize designed = body_->designed;
    if (designed.isEmpty() || frame_->isMinimized())
        return;
    unminimisedSize_ = frame_->contentsRect().size();
    const qreal ratio =
        std::min(qreal(body_->width()) / designed.width(), qreal(body_->height()) / designed.height());
    const qreal scale = window_->hasFontScaling() ? std::max<qreal>(1, ratio) : 1;
    if (scale != std::exchange(body_->scale, scale))
        body_->setLetters(body_->letters * scale);
    window_->run([this] { window_->onResize(); });
}

QSize WindowView::designedSize() const {
    return body_ ? body_->designed : frame_->sizeHint();
}

QSize WindowView::size() const {
    return frame_->isMinimized() && unminimisedSize_.isValid() ? unminimisedSize_
                                                               : frame_->contentsRect().size();
}

bool WindowView::isRepaintDue() const {
    return !sinceRepaint_.isValid() || sinceRepaint_.hasExpired(repaintInterval);
}

void WindowView::repaint() {
    sinceRepaint_.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

// What the user does to the frame

void WindowView::stateChanged() {
    if (auto* toolbar = qobject_cast<QToolBar*>(frame_))
        window_->dockPosition_ = positionOf(*toolbar);
    else if (frame_->isMinimized())
        window_->state_ = WindowState::Minimized;
    else
        window_->state_ = frame_->isMaximized() ? WindowState::Maximized : WindowState::Normal;

    // Once Qt has finished, the next window becomes active.
    post([weak = window_->weak_from_this()] {
        if (const auto window = weak.lock(); window && window->state() == WindowState::Minimized)
            window->setState(WindowState::Minimized);
    });
}

void WindowView::activatedByUser() {
    if (isRetired() || window_->kind() != WindowKind::Ordinary)
        return;
    if (window_->isActive())
        syncFocus(true);
    else
        window_->present();
}

void WindowView::closeRequested() {
    if (!window_->isEnabled())
        window_->present();
    else if (window_->isClosable())
        window_->requestClose();
}

void WindowView::noteActivity() {
    window_->onUserActivity();
}

bool WindowView::eventFilter(QObject* receiver, QEvent* event) {
    if (isRetired())
        return false;
    const QEvent::Type type = event->type();
    if (receiver == body_ && type == QEvent::LayoutRequest) {
        fitContent();
    } else if (receiver == body_ && type == QEvent::Resize) {
        guarded([this] { resized(); });
    } else if (receiver == frame_ && type == QEvent::Close) {
        event->ignore();
        guarded([this] { closeRequested(); });
        return true;
    } else if (receiver == frame_ && !steering &&
               (body_ ? type == QEvent::WindowStateChange : type == QEvent::Move)) {
        stateChanged();
    }
    return false;
}

} // namespace tavelorn
