/*
 * Plays a user of the program for the tests: finds controls by name, clicks, types and reads what
 * the screen shows. Input and reading go through one Stage, which runs steps, sends clicks and
 * keys and holds the message that is open. Most questions look at the stage first and then search
 * the front window. Input by a control's name mostly goes through reach, which refuses a control
 * that a user could not get at, while reading needs only find. Whatever a user could not do is
 * thrown as a UserFailure, often with what was on the screen instead.
 */
#include "support/user.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/timer.h"
#include "platform/forms/widgets/main_window.h"
#include "support/driver/stage.h"
#include "support/driver/widget_search.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>

namespace tavelorn {
namespace {

/// A check box or an option takes clicks only on its mark and caption, however wide it is.
QPoint clickPoint(const QWidget* widget) {
    // A check box 200 wide and 20 high is clicked at (6, 10), on its mark; its centre at (100, 10)
    // may lie past the end of a short caption, where a click does nothing.
    const bool marked = widget->inherits("QCheckBox") || widget->inherits("QRadioButton");
    return marked ? QPoint(6, widget->height() / 2) : widget->rect().center();
}

void scrollIntoView(Stage& stage, QWidget* widget) {
    // Goes from the innermost area outwards: an inner area must have brought the widget into its
    // own view before an outer one can show that place.
    for (QWidget* outer = widget->parentWidget(); outer; outer = outer->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(outer))
            stage.run([=] { area->ensureWidgetVisible(widget); });
}

/// Where the user types when they are in the control.
QWidget* editorOf(QWidget* control) {
    if (auto* lines = partOf<QPlainTextEdit>(control))
        return lines;
    // Falls back to the control itself, so callers get a widget in any case and can ask for its
    // font or properties.
    auto* line = partOf<QLineEdit>(control);
    return line ? line : control;
}

// Takes whatever checkable button is in the control, so options and buttons that stay down pass as
// well as check boxes.
QAbstractButton* checkBoxOf(QWidget* control) {
    auto* box = partOf<QAbstractButton>(control);
    if (!box || !box->isCheckable())
        throw UserFailure(describe(control) + " cannot be checked.");
    return box;
}

// The dialog must be the front window itself; one that lies behind another window counts as not
// open.
template <class Dialog>
Dialog* openDialog(Stage& stage, const QString& kind) {
    stage.look();
    if (auto* dialog = qobject_cast<Dialog*>(frontWindow()))
        return dialog;
    throw UserFailure("No " + kind + " dialog is open." + describeScreen());
}

/// The main window and those above it, lowest first.
QList<QWidget*> screenLayers() {
    QList<QWidget*> layers = QApplication::topLevelWidgets();
    layers.removeIf([](QWidget* window) { return !window->isVisible(); });
    std::ranges::stable_sort(layers, {}, [](const QWidget* window) {
        // The loop counts the window itself too: the main window gets 1, a window without a parent
        // 2, a dialog on the main window 3, and the same dialog 102 while it is the active modal
        // one. A child window therefore comes above its parent.
        int depth = window == &mainWindow() ? 0 : window == QApplication::activeModalWidget() ? 100 : 1;
        for (const QWidget* outer = window; outer; outer = outer->parentWidget())
            ++depth;
        // The pop-up flag is compared before the depth, so a pop-up lies even above the modal
        // window. Equal windows keep the order in which Qt lists them.
        return std::pair(window->windowType() == Qt::Popup, depth);
    });
    return layers;
}

/// A picture may go to a folder of its own, which a fresh machine has not made yet.
void save(const QPixmap& picture, const QString& path) {
    makeFolder(folderOf(path));
    if (!picture.save(path))
        throw UserFailure("The picture cannot be saved as " + path);
}

} // namespace

User::User() : stage_(std::make_unique<Stage>()) {}

// Defined here, where Stage is a complete type, as the unique_ptr needs in order to delete it.
User::~User() = default;

User& User::start(Work work) {
    stage_->look();
    // The lambda holds the work by reference and moves it out, so run must have called it before
    // this method returns.
    stage_->run([&] { post(std::move(work)); });
    return *this;
}

// Never gives null: a control that is not found ends in a failure that describes the screen. It
// does not ask whether the control is enabled or covered, which is left to reach.
QWidget* User::find(const QString& control) {
    stage_->look();
    if (QWidget* widget = findControl(control))
        return widget;
    throw UserFailure("There is no \"" + control + "\" to be seen." + describeScreen());
}

// Checks before each input what would stop a real user, then scrolls the control into view, so
// that the point clicked afterwards is one that shows.
QWidget* User::reach(const QString& control) {
    QWidget* widget = find(control);
    if (!widget->isEnabled())
        throw UserFailure('"' + control + "\" is disabled." + describeScreen());
    // A combo's own list, open from a click into it, is where the user picks.
    const auto ownList = [widget](const QWidget* popup) {
        // Follows the parents of the objects, since isAncestorOf stops at the border of a window
        // and a pop-up list is a window of its own.
        for (const QObject* up = popup; up; up = up->parent()) {
            if (up == widget)
                return true;
        }
        return false;
    };
    // An open pop-up is in the way unless the control lies in it or the pop-up belongs to the
    // control.
    if (const QWidget* popup = QApplication::activePopupWidget();
        popup && !popup->isAncestorOf(widget) && !ownList(popup))
        throw UserFailure('"' + control + "\" is behind the open pop-up " + describe(popup) + '.');
    scrollIntoView(*stage_, widget);
    return widget;
}

User& User::switchTo(const QString& title) {
    stage_->look();
    if (QApplication::activeModalWidget())
        throw UserFailure("A modal window holds the user." + describeScreen());
    // A part of the title is enough, and the first visible window that has it is taken, so the
    // title given must tell similar windows apart.
    for (QMdiSubWindow* window : workspace().subWindowList()) {
        if (window->isVisible() && window->windowTitle().contains(title)) {
            stage_->run([window] { workspace().setActiveSubWindow(window); });
            return *this;
        }
    }
    throw UserFailure("There is no window \"" + title + "\", only: " + windows().join(", "));
}

User& User::closeWindow() {
    stage_->look();
    QWidget* window = frontWindow() ? frontWindow() : &mainWindow();
    const Qt::WindowFlags flags = window->windowFlags();
    // A window of its own has a close box when the hint is set or when its title bar is not
    // customised; a window inside the workspace is judged by its system menu hint.
    const bool hasCloseBox = window->isWindow()
                                 ? flags & Qt::WindowCloseButtonHint || !(flags & Qt::CustomizeWindowHint)
                                 : bool(flags & Qt::WindowSystemMenuHint);
    if (!hasCloseBox)
        throw UserFailure("The window has no close box." + describeScreen());
    // The answer of close() is not looked at: a window may refuse or ask first, and the test sees
    // that on the screen.
    stage_->run([window] { window->close(); });
    return *this;
}

User& User::page(const QString& caption) {
    stage_->look();
    QStringList captions;
    for (QTabBar* bar : frontWindow() ? frontWindow()->findChildren<QTabBar*>() : QList<QTabBar*>()) {
        // The bar's visibility stands in the loop's condition, so the tabs of a hidden bar are
        // neither turned to nor listed in the failure.
        for (int tab = 0; bar->isVisible() && tab < bar->count(); ++tab) {
            if (!bar->isEnabled() || !bar->isTabVisible(tab) || !bar->isTabEnabled(tab))
                continue;
            captions << plainCaption(bar->tabText(tab));
            // The whole caption must match here, unlike the titles in switchTo. With several tab
            // bars in the window, the first match wins.
            if (captions.last() == caption) {
                stage_->click(bar, bar->tabRect(tab).center());
                return *this;
            }
        }
    }
    throw UserFailure("There is no page \"" + caption + "\" to turn to, only: " + captions.join(", "));
}

// Lists disabled pages too, which page() refuses to turn to, so a caption found here is no promise
// that the user can go there.
QStringList User::pages() {
    stage_->look();
    QStringList captions;
    for (QTabBar* bar : frontWindow() ? frontWindow()->findChildren<QTabBar*>() : QList<QTabBar*>())
        for (int tab = 0; bar->isVisible() && tab < bar->count(); ++tab)
            if (bar->isTabVisible(tab))
                captions << plainCaption(bar->tabText(tab));
    return captions;
}

User& User::click(const QString& control) {
    QWidget* widget = reach(control);
    stage_->click(widget, clickPoint(widget));
    return *this;
}

// Uses find instead of reach, because reach would refuse a control behind an open pop-up. The
// checks for a disabled control and the scrolling are left out with it.
User& User::clickBesidePopUp(const QString& control) {
    QWidget* widget = find(control);
    stage_->click(widget, clickPoint(widget));
    return *this;
}

User& User::doubleClick(const QString& control) {
    QWidget* widget = reach(control);
    stage_->click(widget, clickPoint(widget), Qt::LeftButton, 2);
    return *this;
}

User& User::rightClick(const QString& control) {
    QWidget* widget = reach(control);
    stage_->click(widget, clickPoint(widget), Qt::RightButton);
    return *this;
}

User& User::clickInside(QWidget* control, QPoint point, Qt::MouseButton button, int times) {
    // The control may be destroyed while the stage looks; the QPointer then turns null, where a
    // plain pointer would dangle.
    const QPointer<QWidget> target = control;
    stage_->look();
    if (!target)
        throw UserFailure("The control has gone before the click.");
    stage_->click(target, point, button, times);
    return *this;
}

User& User::check(const QString& control, bool checked) {
    QAbstractButton* box = checkBoxOf(reach(control));
    // Clicks only when the state differs, since a click toggles: asking twice for a checked box
    // leaves it checked.
    if (box->isChecked() != checked)
        stage_->click(box, clickPoint(box));
    return *this;
}

// Replaces the whole text of the control: brings the focus there, by a click only if it is
// elsewhere, selects everything and types over it. The focus and the read-only state are checked
// before the first key, so that no text lands in another control.
User& User::type(const QString& control, const QString& text) {
    // Looks the control up anew at each call, as the click in between may change what is shown.
    // The focus may also be in a part of the control or in its focus proxy.
    const auto hasFocus = [&] {
        const QWidget *widget = find(control), *focused = QApplication::focusWidget();
        return widget == focused || widget->isAncestorOf(focused) || widget->focusProxy() == focused;
    };
    QWidget* editor = editorOf(reach(control));
    if (!hasFocus())
        stage_->click(editor, clickPoint(editor));
    if (QWidget* list = QApplication::activePopupWidget(); list && list->parent() == editor)
        press("ESC"); // the click has dropped a combo's list down
    if (!hasFocus())
        throw UserFailure("The focus does not go to \"" + control + "\"; it is in \"" + focus() + "\".");
    if (isReadOnly(control))
        throw UserFailure('"' + control + "\" is read-only.");
    press("CTRL+A");
    // Typing over the selection deletes the old text; with nothing to type, a key has to delete
    // it.
    return text.isEmpty() ? press("BACKSPACE") : type(text);
}

// Types wherever the focus is, one keystroke for each character, so a field's handling of single
// keys runs as it does for a user.
User& User::type(const QString& text) {
    for (QChar character : text)
        stage_->press(Keystroke::typing(character));
    return *this;
}

User& User::pressKeys(const QStringList& names) {
    for (const QString& name : names) {
        stage_->press(Keystroke::named(name));
        // Qt's own dialogs hold a button down for a moment when its access key is pressed.
        const QPointer button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        // Each turn sleeps until an event comes instead of spinning. The loop ends when the button
        // comes up, when it is destroyed with its dialog, or when the prompt property is no longer
        // set.
        while (button && button->isDown() && dialogParent()->property(promptProperty).toBool())
            stage_->run([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); });
    }
    return *this;
}

User& User::waits(std::chrono::milliseconds time) {
    // Nothing sleeps here: the time is handed to the timers, as work started like any other.
    return start([time] { Timer::advanceAll(time); });
}

User& User::sees(const QString& text) {
    stage_->run([] {});
    // An open message is judged alone: if it lacks the text, the step fails even where the text
    // stands elsewhere on the screen. Only without a message are the notice and the texts of the
    // front window searched.
    if (const std::optional<QString> message = stage_->message()) {
        if (!message->contains(text))
            throw UserFailure("Expected \"" + text + "\", but the message is: " + *message);
        stage_->expectMessage();
        return *this;
    }
    QStringList texts{notice()};
    if (QWidget* front = frontWindow())
        texts << allTexts(front);
    if (texts.filter(text).isEmpty())
        throw UserFailure("No message is open and \"" + text + "\" is not among: " + texts.join(" | "));
    return *this;
}

// Asks without failing. When the answer is false, expectMessage is not called, so a message with
// another text is still there for the next step to judge.
bool User::isAsked(const QString& text) {
    stage_->run([] {});
    const std::optional<QString> message = stage_->message();
    if (!message || !message->contains(text))
        return false;
    stage_->expectMessage();
    return true;
}

User& User::picksFile(const QString& path) {
    auto* dialog = openDialog<QFileDialog>(*stage_, "file");
    stage_->run([=] {
        // Only opening needs a file that exists; a dialog for saving may name a new one.
        if (dialog->acceptMode() == QFileDialog::AcceptOpen && !QFileInfo::exists(resolvePath(path)))
            throw UserFailure("There is no file " + path + " to pick.");
        // Without this the dialog would ask about an existing file before it closes, and the Enter
        // below would not finish the choice.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(resolvePath(path));
    });
    return press("ENTER");
}

QString User::fileDialogFolder() {
    auto* dialog = openDialog<QFileDialog>(*stage_, "file");
    QString folder;
    // The folder is filled by reference and returned at once, which relies on run having finished
    // the lambda.
    stage_->run([&] { folder = dialog->directory().absolutePath(); });
    return folder;
}

User& User::cancelsFile() {
    // Called for its check alone: without an open file dialog the Escape would go to some other
    // window.
    openDialog<QFileDialog>(*stage_, "file");
    return press("ESCAPE");
}

User& User::picksColor(Color color) {
    auto* dialog = openDialog<QColorDialog>(*stage_, "colour");
    stage_->run([=] { dialog->setCurrentColor(toQColor(color)); });
    return click("OK");
}

QString User::text(const QString& control) {
    return shownText(find(control));
}

// Gives the string that the field holds, whatever it displays: for a password field the text
// itself and not its dots.
QString User::heldText(const QString& control) {
    auto* edit = qobject_cast<QLineEdit*>(editorOf(find(control)));
    if (!edit)
        throw UserFailure("\"" + control + "\" is no text field.");
    return edit->text();
}

bool User::isChecked(const QString& control) {
    return checkBoxOf(find(control))->isChecked();
}

bool User::isVisible(const QString& control) {
    stage_->look();
    // Asks findControl directly, so a missing control gives false here, where find would throw.
    return findControl(control) != nullptr;
}

bool User::isEnabled(const QString& control) {
    return find(control)->isEnabled();
}

bool User::isReadOnly(const QString& control) {
    // Read by the property's name, which line edits and multi-line edits share. A control without
    // such a property gives an invalid value and so counts as not read-only.
    return editorOf(find(control))->property("readOnly").toBool();
}

bool User::showsWholeText(const QString& control) {
    auto* edit = qobject_cast<QLineEdit*>(editorOf(find(control)));
    if (!edit)
        throw UserFailure("\"" + control + "\" is no text field.");
    // As the field draws: its frame and the margin that it keeps on either side of the text.
    constexpr int sideMargin = 2;
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins margins = edit->textMargins();
    // With a width of 100, a frame of 1 and no text margins, the room is 100 - 2 * (1 + 2) = 94: a
    // text 94 pixels wide still fits, one of 95 does not.
    const int room = edit->width() - 2 * (frame + sideMargin) - margins.left() - margins.right();
    return edit->fontMetrics().horizontalAdvance(edit->text()) <= room;
}

qreal User::letterSize(const QString& control) {
    // In points; Qt gives -1 for a font whose size was set in pixels.
    return find(control)->font().pointSizeF();
}

bool User::isBold(const QString& control) {
    return editorOf(find(control))->font().bold();
}

QString User::toolTip(const QString& control) {
    QWidget* shown = find(control);
    const QString own = shown->toolTip();
    // The control's own tip comes first; the tip of the editor inside it is given only when the
    // control has none.
    return own.isEmpty() ? editorOf(shown)->toolTip() : own;
}

User& User::tabTo(const QString& control) {
    // Out of a text that keeps its tabs the user goes on with Ctrl+Tab.
    const auto onward = [] {
        const auto* lines = qobject_cast<const QPlainTextEdit*>(QApplication::focusWidget());
        return lines && !lines->tabChangesFocus() ? "CTRL+TAB" : "TAB";
    };
    // The limit ends the walk when the tab order goes round without meeting the control. With the
    // focus already there, no key is pressed.
    for (int step = 0; step < 80 && focus() != control; ++step)
        press(onward());
    if (focus() != control)
        throw UserFailure("Tab never reaches \"" + control + "\"; the focus stays in \"" + focus() + "\".");
    return *this;
}

// Gets to the control by the keyboard alone, where type(control, text) may click, so the tab order
// is tried as well.
User& User::retype(const QString& control, const QString& text) {
    return tabTo(control).press("CTRL+A").type(text);
}

QString User::focus() {
    stage_->look();
    for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        // Names that begin with "qt_" belong to Qt's inner parts: with the focus in a spin box's
        // own line edit, qt_spinbox_lineedit, the climb goes on and gives the name of the spin
        // box.
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            return widget->objectName();
        // A button without a name is known by its caption. An unnamed option is passed over, so
        // the name comes from what surrounds it.
        if (auto* button = qobject_cast<const QAbstractButton*>(widget);
            button && !button->inherits("QRadioButton"))
            return plainCaption(button->text());
    }
    return {};
}

QString User::title() {
    stage_->look();
    return frontWindow() ? frontWindow()->windowTitle() : QString();
}

QStringList User::titleBarButtons() {
    stage_->look();
    const QWidget* window = frontWindow();
    if (!window)
        return {};
    // The hints as the window holds them once made: Qt adds a window type's usual buttons unless the window
    // customises its title bar.
    const Qt::WindowFlags flags = window->windowFlags();
    QStringList buttons;
    for (const auto& [hint, name] : {std::pair{Qt::WindowMinimizeButtonHint, "minimise"},
                                     {Qt::WindowMaximizeButtonHint, "maximise"},
                                     {Qt::WindowCloseButtonHint, "close"},
                                     {Qt::WindowStaysOnTopHint, "on top"}})
        if (flags.testFlag(hint))
            buttons << name;
    return buttons;
}

int User::pixelsOffScreen() {
    stage_->look();
    const QWidget* window = frontWindow();
    if (!window)
        return 0;
    // A window of the workspace has the workspace for its room.
    const QWidget* area = window->isWindow() ? nullptr : window->parentWidget();
    // The position of a workspace window counts from its parent, so it is mapped to the screen
    // before it is compared; a window of its own is measured with its frame.
    const QRect frame =
        area ? QRect(area->mapToGlobal(window->pos()), window->size()) : window->frameGeometry();
    const QRect room =
        area ? QRect(area->mapToGlobal(QPoint()), area->size()) : window->screen()->availableGeometry();
    // The largest overhang of the four sides, not their sum: 30 pixels over the right edge and 10
    // over the bottom give 30. The 0 stands for a window that lies wholly inside.
    return std::max({0, room.top() - frame.top(), frame.bottom() - room.bottom(), room.left() - frame.left(),
                     frame.right() - room.right()});
}

int User::pixelsCutSideways(const QString& control) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(find(control));
    if (!area)
        throw UserFailure("\"" + control + "\" is not a scrolled view.");
    const QScrollBar* bar = area->horizontalScrollBar();
    // The range of the bar is what does not fit: in a scroll area, contents 500 wide in a view of
    // 420 give a range of 0 to 80, so 80, and contents that fit give 0.
    return bar->maximum() - bar->minimum();
}

QRect User::placeInWindow(const QString& control) {
    const QWidget* widget = find(control);
    const QWidget* window = frontWindow();
    // mapTo works only towards an ancestor, so a control outside the front window must be refused
    // first.
    if (!window || !window->isAncestorOf(widget))
        throw UserFailure("\"" + control + "\" is not in the front window.");
    return {widget->mapTo(window, QPoint()), widget->size()};
}

QStringList User::windows() {
    stage_->look();
    QStringList titles;
    // Both lists run from the lowest window to the topmost, those of the workspace first, so the
    // last title is that of the window on top.
    for (const QMdiSubWindow* window : workspace().subWindowList(QMdiArea::StackingOrder))
        if (window->isVisible())
            titles << window->windowTitle();
    for (const QWidget* window : screenLayers())
        if (window != &mainWindow() && window->windowType() != Qt::Popup)
            titles << window->windowTitle();
    return titles;
}

QString User::notice() {
    stage_->look();
    // Only direct children are searched, so a label of the same name inside a document's window is
    // not taken for the notice. A hidden label may still hold its last text and counts as none.
    const auto* label = workspace().findChild<QLabel*>("notice", Qt::FindDirectChildrenOnly);
    return label->isVisible() ? label->text() : QString();
}

QStringList User::notices() {
    return stage_->notices().all;
}

QString User::statusText() {
    stage_->look();
    const QStatusBar* bar = mainWindow().statusBar();
    // A temporary message covers the bar's ordinary label, so it is what the user reads while it
    // lasts.
    return bar->currentMessage().isEmpty() ? bar->findChild<QLabel*>("statusText")->text()
                                           : bar->currentMessage();
}

User& User::picture(const QString& path) {
    stage_->run([&] {
        QPixmap screen = mainWindow().grab();
        QPainter painter(&screen);
        // Grabbing a widget draws only that widget and its children, so the other windows are
        // painted over it one by one, lowest first. The first layer is the main window, already
        // drawn.
        for (QWidget* window : screenLayers().mid(1)) {
            const QRect place(mainWindow().mapFromGlobal(window->geometry().topLeft()), window->size());
            // Leaves a grey line one pixel wide round each window: one of 200 by 100 at (50, 40)
            // gets a ground of 202 by 102 at (49, 39).
            painter.fillRect(place.adjusted(-1, -1, 1, 1), Qt::gray);
            painter.drawPixmap(place.topLeft(), window->grab());
        }
        // The painter must let go of the picture before it is saved.
        painter.end();
        save(screen, path);
    });
    return *this;
}

User& User::pictureOfWindow(const QString& path) {
    // Without a front window the main window is pictured, so there is something to save in either
    // case.
    stage_->run([&] { save((frontWindow() ? frontWindow() : &mainWindow())->grab(), path); });
    return *this;
}

} // namespace tavelorn
