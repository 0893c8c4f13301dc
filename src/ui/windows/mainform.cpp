/*
 * Keeps the session variables, the Window menu and the data toolbar in step with the window in
 * front. Activation restores a minimized window, lets takeTurn() list it, and only then records it
 * in `gaktobj`; deactivation unmarks its entry and withdraws its data from the toolbar. Closing
 * runs the subclass's whenClosed() and then leaveDesktop(), which removes the entry and clears the
 * session variables if `gaktobj` still names this window. Details have no entry of their own:
 * mainformOf() leads from them to the main window's.
 */
#include "ui/windows/mainform.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "handles/symain.h"
#include "platform/forms/menu.h"
#include "ui/windows/shell_link.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

// The Window menu has one entry from the menu rows, then a separator, then the open windows.
const QString windowMenu = "g_okno";
constexpr int separatorNumber = 2;

bool isLoggedIn() {
    return session().gfino != 0;
}

// Both kinds of list set `gsydata`, but only MarkableList sets `gsymark`; the toolbar is refreshed
// after both are set.
void announce(ShownData data) {
    session().gsydata = data != ShownData::None;
    session().gsymark = data == ShownData::MarkableList;
    shell::refreshDataToolbar();
}

mainform* mainformOf(Window& window) {
    return dynamic_cast<mainform*>(&window.mainOfSet());
}

// The lowest number above the separator that no window holds: with 3 and 5 taken it gives 4. A
// main window not yet numbered only adds a 0, which the search never reaches.
int freeEntryNumber() {
    std::set<int> taken;
    for (const auto& window : Window::all()) {
        if (const mainform* main = mainformOf(*window))
            taken.insert(main->winpor());
    }
    int number = separatorNumber + 1;
    while (taken.contains(number))
        ++number;
    return number;
}

/// An enlarged window comes back as large as it can be.
void restore(Window& window) {
    if (window.state() != WindowState::Minimized)
        return;
    const bool enlarged = window.size().width() > window.designedSize().width();
    window.setState(enlarged ? WindowState::Maximized : WindowState::Normal);
}

} // namespace

FirmWindow::FirmWindow(Live<QString> caption) {
    setCaption(std::move(caption));
    if (!isLoggedIn())
        return;
    if (const int color = firmRow()[symain::barvaokna]; color != 0)
        setBackground(Color::fromNumber(color));
    setFontScaling(Ispris("KOMPLZOOM", {"SY"}));
}

void FirmWindow::setShownData(ShownData data) {
    // The data toolbar's marking buttons act on the rows, also beside a modal window.
    keepAtHand(data == ShownData::MarkableList ? dynamic_cast<Window*>(shell::part("systemtool")) : nullptr);
    if (std::exchange(shownData_, data) != data && isActive())
        announce(data);
}

void FirmWindow::onActivate() {
    restore(*this);
    // This must come before `gaktobj` is assigned: a main window's takeTurn() may still generate
    // the public name, and it reads the old `gaktobj` to find the previous window.
    takeTurn();
    if (namesActiveObject())
        session().gaktobj = publicName();
    // The grid that had the focus here last is the current one again.
    if (const std::optional<Value> akttab = member("AKTTAB"); akttab && akttab->is(ValueType::Text))
        session().ggrid = akttab->text();
    whenActivated(!std::exchange(wasActive_, true));
    // An override of whenActivated() may have changed the shown data or activated another window,
    // so both are looked at only now.
    if (shownData_ != ShownData::None && isActive())
        announce(shownData_);
    else
        shell::refreshDataToolbar(); // the data menu's copy and paste follow the active window
}

void FirmWindow::onDeactivate() {
    if (mainform* main = mainformOf(*this))
        main->list(false);
    whenDeactivated();
    if (shownData_ != ShownData::None)
        announce(ShownData::None);
}

void FirmWindow::onClosed() {
    // The guard runs after whenClosed(), even when that throws, so the menu entry and the session
    // variables are still given up.
    const auto end = qScopeGuard([this] { guarded([this] { leaveDesktop(); }); });
    whenClosed();
}

void FirmWindow::onUserActivity() {
    shell::resetIdleTimer();
}

bool mainform::askToLeave() {
    if (Chyba("SYSTEM", 9))
        return true;
    checkFieldAndStay();
    return false;
}

mainform::mainform(Live<QString> caption, const QString& publicName) : FirmWindow(std::move(caption)) {
    setPublicName(publicName);
    property("mujmodal", mujmodal);
    property("nextwin", nextwin);
    property({"winpor", [this] { return winpor_; }, nullptr});
    method("zavriokno", [this] { zavriokno(); });
}

void mainform::takeTurn() {
    if (publicName().isEmpty())
        setPublicName(uniqueName());
    // Assigned once and then kept, so the entry stays in its place at later activations.
    if (winpor_ == 0 && !isDetail())
        winpor_ = freeEntryNumber();
    list(true);

    const auto previous = named(session().gaktobj);
    if (previous && previous->state() == WindowState::Maximized && !isModal() && isLoggedIn() &&
        Ispris("AUTOZOOM", {"SY"}))
        setState(WindowState::Maximized);
}

void mainform::leaveDesktop() {
    unlist();
    // A window that was only worked with in the background must not take these from the active one.
    if (upper(session().gaktobj) == upper(publicName())) {
        session().gaktobj.clear();
        session().ggrid.clear();
        shell::refreshDataToolbar();
    }
    if (const auto next = mujmodal ? named(nextwin) : nullptr)
        next->close();
}

void mainform::list(bool marked) {
    Menu* menu = findMenu(windowMenu);
    // A closed window is not listed, or a deactivation that comes after unlist() would bring its
    // entry back.
    if (!menu || winpor_ == 0 || isClosed())
        return;
    if (!menu->entry(separatorNumber))
        menu->set(separatorNumber, MenuEntry::separator());
    // The action holds a weak pointer, so an entry in the menu does not keep its window alive.
    const auto bringForward = [self = weak_from_this()] {
        if (const auto window = self.lock())
            window->show();
    };
    menu->set(winpor_,
              {.prompt = caption().trimmed(), .action = bringForward, .checked = marked, .validates = false});
}

void mainform::unlist() {
    Menu* menu = findMenu(windowMenu);
    if (!menu || winpor_ == 0)
        return;
    menu->remove(winpor_);
    // Window entries are numbered above the separator, so a separator in last place means that no
    // window is listed any more.
    if (!menu->entries().empty() && menu->entries().rbegin()->first == separatorNumber)
        menu->remove(separatorNumber);
}

void mainform::relistWindows() {
    const auto front = active();
    for (const auto& window : all()) {
        if (mainform* main = mainformOf(*window))
            main->list(front && &front->mainOfSet() == main);
    }
}

void detform::takeTurn() {
    if (mainform* main = mainformOf(*this))
        main->list(true);
}

} // namespace tavelorn
