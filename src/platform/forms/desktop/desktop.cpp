/*
 * Opens the one main window and gives the other forms code its workspace, toolbars, status bar,
 * clipboard and dialog parents. The pointer window ties it together: Desktop's constructor sets
 * it, its destructor clears it, and the static members act on whatever it points to. With no
 * window they do nothing or return empty values, whereas mainWindow(), workspace() and
 * dockToolbar() throw by way of shownWindow(). Requests to close the window are posted to the
 * event loop rather than run inside Qt's close event.
 */
#include "platform/forms/desktop.h"

#include "platform/forms/desktop/theme.h"
#include "platform/forms/dialogs/dialog_prompter.h"
#include "platform/forms/keys.h"
#include "platform/forms/menus/menu_widgets.h"
#include "platform/forms/widgets/main_window.h"
#include "platform/forms/widgets/window_view.h"
#include "platform/values/error.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <iostream>

namespace tavelorn {
namespace {

/// Without a display Qt would abort, and advise installing the program again.
void explainFailedStart(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // This handler replaces Qt's own output while it is installed, so warnings are printed here;
    // debug and info messages are dropped.
    if (type == QtWarningMsg || type == QtCriticalMsg)
        std::cerr << text.toStdString() << '\n';
    if (type != QtFatalMsg)
        return;
    std::cerr << "Tavelorn nemůže otevřít okno: není k dispozici grafická obrazovka (DISPLAY).\n"
                 "Spusťte jej z grafického prostředí, na vzdáleném počítači přes ssh -X.\n";
    // Qt aborts once a handler returns from a fatal message, so the process ends here, without
    // running destructors on a half-built QApplication.
    std::_Exit(EXIT_FAILURE);
}

/// Qt is started once and stays, since it does not take well to a second start.
void startQt() {
    if (qApp)
        return;
    // QApplication refers to the count and the arguments for as long as it lives, so they must not
    // be locals.
    static char name[] = "tavelorn";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    const QtMessageHandler usual = qInstallMessageHandler(explainFailedStart);
    new QApplication(count, arguments);
    qInstallMessageHandler(usual);
    QApplication::setQuitOnLastWindowClosed(false);
    applyTheme();
}

/// The room of the windows. Ctrl+Tab and Ctrl+Shift+Tab go on to the window in front, which turns its pages
/// by them; the area would take them to switch windows, which the menu Okno does.
class Workspace : public QMdiArea {
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            // Qt reports Shift+Tab as Key_Backtab, so both keys are tested. Returning false lets
            // the key travel on to its receiver.
            if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
                key.modifiers() & Qt::ControlModifier)
                return false;
        }
        return QMdiArea::eventFilter(receiver, event);
    }
};

class MainWindow : public QMainWindow {
public:
    MainWindow() {
        setWindowTitle("Tavelorn");
        setContextMenuPolicy(Qt::NoContextMenu);
        setMenuBar(newMainMenuBar(this));
        setCentralWidget(workspace);
        workspace->setBackground(theme::workspace);
        workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        statusText->setObjectName("statusText");
        statusText->setTextFormat(Qt::PlainText);
        statusText->setIndent(6);
        // Ignored keeps a long message from widening the window: the label gets the room that is
        // left.
        statusText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        statusBar()->setSizeGripEnabled(false);
        statusBar()->addWidget(statusText, 1);
        // Each side is limited by itself: an available area of 1280 x 1024 gives a window of 1280
        // x 768.
        resize(QSize(1366, 768).boundedTo(screen()->availableSize()));

        qApp->installEventFilter(this);
        // At the end of the session the close action runs at once, within the signal; guarded()
        // keeps its exceptions out of Qt.
        connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { guarded(closeAction()); });
    }

    QMdiArea* workspace = new Workspace;
    QLabel* statusText = new QLabel;
    std::map<QString, QLabel*> statusFields;
    QList<QPointer<QToolBar>> toolbars; // in the order of docking
    Work closeRequested;
    Work userActive;

private:
    Work closeAction() const { return closeRequested ? closeRequested : endAllWaits; }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            wrapToolbars();
        return QMainWindow::event(event);
    }

    /// A toolbar that does not fit beside those before it starts a new row, rather than hide its last tools.
    void wrapToolbars() {
        constexpr const char* wrapped = "wrapped"; // tells these rows from those that the user has made
        // A toolbar deleted elsewhere leaves a null QPointer, which must go before the loop
        // dereferences it.
        toolbars.removeAll(nullptr);
        int taken = 0;
        for (QToolBar* toolbar : toolbars) {
            if (toolbar->isHidden() || toolbar->isFloating() || toolBarArea(toolbar) != Qt::TopToolBarArea)
                continue;
            const int wanted = toolbar->sizeHint().width();
            // In a window 1000 wide, toolbars of 400, 500 and 300 reach 900 and then 1200, so the
            // third wraps and its row starts at 300. Widened to 1200, they fit and the break goes
            // again. The first toolbar of a row never wraps, however wide it is.
            const bool wraps = taken > 0 && taken + wanted > width();
            if (wraps && !toolBarBreak(toolbar) && !toolbar->property(wrapped).toBool()) {
                toolbar->setProperty(wrapped, true);
                insertToolBarBreak(toolbar);
            } else if (!wraps && toolbar->property(wrapped).toBool()) {
                toolbar->setProperty(wrapped, false);
                removeToolBarBreak(toolbar);
            }
            taken = (toolBarBreak(toolbar) ? 0 : taken) + wanted;
        }
    }

    // The event is refused in every case. The action is posted, so it runs after Qt has finished
    // with the event and may itself wait or take the Desktop down.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        post(closeAction());
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool input = type == QEvent::KeyPress || type == QEvent::MouseMove ||
                           type == QEvent::MouseButtonPress || type == QEvent::Wheel;
        // Qt hands input to the QWindow first and then to widgets, so this test counts it once.
        // The handler is copied because it may replace itself through onUserActivity() while it
        // runs.
        if (input && receiver->isWindowType() && userActive)
            guarded(Work(userActive));
        return false;
    }
};

MainWindow* window = nullptr;
std::optional<Color> chosenBackground; // of the window that is open
QString privateClipboard;

MainWindow& shownWindow() {
    if (!window)
        throw Error("Program běží bez obrazovky a nemůže zobrazit okno.");
    return *window;
}

} // namespace

// The order matters: the dialogs need the window's workspace and the scope needs the dialogs, and
// destruction runs the other way round.
struct Desktop::Parts {
    MainWindow window;
    DialogPrompter dialogs{window.workspace};
    PrompterScope installed{dialogs};
};

Desktop::Desktop() {
    if (window)
        throw Error("Hlavní okno programu je již otevřeno.");
    startQt();
    // Widgets can only be built once the QApplication exists, so startQt() comes first.
    parts_ = std::make_unique<Parts>();
    window = &parts_->window;
    window->show();
}

// Views are shut down while the window still counts as open. The pointer is cleared before the
// widgets die, so static members called meanwhile do nothing. The queue is emptied last, which
// also drops work posted during the teardown.
Desktop::~Desktop() {
    WindowView::shutDown();
    clearInjectedKeys();
    window->hide();
    window = nullptr;
    chosenBackground.reset();
    parts_.reset();
    discardPosted();
}

bool Desktop::exists() {
    return window != nullptr;
}

void Desktop::setTitle(const QString& title) {
    if (window)
        window->setWindowTitle(title);
}

QString Desktop::title() {
    return window ? window->windowTitle() : QString();
}

void Desktop::resize(QSize size) {
    if (window)
        window->resize(size);
}

void Desktop::maximize() {
    if (window)
        window->showMaximized();
}

QSize Desktop::size() {
    return window ? window->size() : QSize();
}

QSize Desktop::screenSize() {
    return window ? window->screen()->size() : QSize();
}

void Desktop::setBackground(std::optional<Color> color) {
    if (!window)
        return;
    window->workspace->setBackground(color ? toQColor(*color) : theme::workspace);
    chosenBackground = color;
}

std::optional<Color> Desktop::background() {
    return chosenBackground;
}

void Desktop::setStatusText(const QString& text) {
    if (!window)
        return;
    window->statusText->setText(text);
    window->statusText->repaint(); // long work reports here without giving the event loop a turn
}

void Desktop::setStatusField(const QString& name, const QString& text) {
    if (!window)
        return;
    // The first use of a name inserts a null pointer, which the reference then fills with the new
    // label.
    QLabel*& field = window->statusFields[name];
    if (!field) {
        field = new QLabel;
        field->setObjectName(name);
        field->setTextFormat(Qt::PlainText);
        field->setContentsMargins(8, 0, 8, 0);
        window->statusBar()->addPermanentWidget(field);
    }
    field->setText(text);
    // An emptied field is only hidden, so later text under the same name brings back the same
    // label.
    field->setVisible(!text.isEmpty());
}

void Desktop::onCloseRequest(Work handler) {
    if (window)
        window->closeRequested = std::move(handler);
}

void Desktop::onUserActivity(Work handler) {
    if (window)
        window->userActive = std::move(handler);
}

BusyCursor::BusyCursor() {
    if (qApp)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Override cursors form a stack, so nested scopes each take off one hourglass.
BusyCursor::~BusyCursor() {
    if (qApp)
        QApplication::restoreOverrideCursor();
}

QString clipboardText() {
    return window ? QApplication::clipboard()->text() : privateClipboard;
}

void setClipboardText(const QString& text) {
    if (window)
        QApplication::clipboard()->setText(text);
    else
        privateClipboard = text;
}

QMainWindow& mainWindow() {
    return shownWindow();
}

QMdiArea& workspace() {
    return *shownWindow().workspace;
}

// The order of these calls is the order in which wrapToolbars() fills the rows.
void dockToolbar(QToolBar* toolbar) {
    shownWindow().toolbars << toolbar;
    shownWindow().addToolBar(Qt::TopToolBarArea, toolbar);
}

QWidget* frontWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // A current window that is hidden counts as none.
    QMdiSubWindow* current = workspace().currentSubWindow();
    return current && current->isVisible() ? current : nullptr;
}

QWidget* dialogParent() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : &mainWindow();
}

QIcon themeIcon(const QString& name) {
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

} // namespace tavelorn
