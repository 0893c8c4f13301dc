/*
 * Carries a login from the choice of a user row to its end. The new login is written into the row
 * first, then the one in force is ended, and only then are the session, the firm's data and the
 * toolbars set up. A held row is what makes a login count as in force. The session id ties the
 * parts together: it stands in the row, in the session and in the lock that shows the login is
 * alive, and a different id in the row means that a later login has taken over.
 */
#include "shell/login/user.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypopu.h"
#include "maintenance/utilities.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "platform/values/name.h"
#include "shell/application/work_windows.h"
#include "shell/application/yksystem.h"
#include "shell/attempt.h"
#include "shell/login/current_units.h"
#include "shell/login/downloads.h"
#include "shell/login/firm_data.h"
#include "shell/login/login_window.h"
#include "shell/login/password_change.h"
#include "shell/login/user_rows.h"
#include "shell/login/working_date.h"
#include "ui/launchers/code_lists.h"
#include "ui/launchers/launchers.h"
#include "ui/windows/progress.h"

#include <QScopedValueRollback>

namespace tavelorn {
namespace {

/// As wide as the fields that keep it, USERIDENT and AJMENO.
constexpr int sessionIdWidth = 8;

/// The type of the menu that begins so, as wide as its field; empty when there is none.
QString singleMenuType(const QString& beginning) {
    Cursor rows = openTable(sypopu::table, "popup");
    return !beginning.isEmpty() && rows.seek(Prefix{upper(beginning)}) ? rows.record().padded(sypopu::typ)
                                                                       : QString();
}

void showTaskList() {
    GENCISLCLAS("SYUKOL", {.code = "SYUKOL",
                           .caption = "Úkoly",
                           .unit = session().gdoakt,
                           .tag = "zodpoved",
                           .editor = "zpracukol",
                           .filter = "zodpoved=gaktjmeno"});
}

// The currency of the unit UC decides, folded to upper case first, so "Kč" passes. Without such a
// unit the answer is false.
bool keepsBooksInCrowns() {
    Cursor units = openTable(syjedn::table, "jednno");
    return units.seek("UC") && upper(units[syjedn::mena]).startsWith(u"KČ");
}

/// An id with its sign of life held. Each workstation makes its own, so one may meet an id that is taken.
std::pair<QString, Lock> newSessionId() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        QString sessionId = uniqueName(sessionIdWidth);
        // The lock is handed out together with the id, so the id is held from the moment it is
        // chosen. An id whose lock cannot be had is dropped for a new one, and after five of them
        // the login fails with an error.
        if (Lock sign = holdSessionSign(sessionId))
            return {std::move(sessionId), std::move(sign)};
    }
    throw Error("Přihlášení se nepodařilo: nové označení přihlášení je stále obsazené.");
}

} // namespace

user::user(yksystem& application) : application_(application) {
    property("savefiltr", savefiltr);
    property({"jmeno", [] { return Value(padded(session().gaktjmeno, Session::userNameWidth)); }, nullptr});
    // The row is looked at on each read, so between logins this gives 0 and the next property an
    // empty text.
    property({"aktuser", [this] { return Value(row_ ? (*row_)[sylusk::nrrec] : 0); }, nullptr});
    property({"aktid", [this] { return Value(row_ ? session().gaktzamek : QString()); }, nullptr});
    property({"aktsoubor", [] { return Value(session().columnFile); }, nullptr});
    method("logout", [this] { return logout(); });
    method("chpasw", [] { Window::open<sypsch00>(); });
}

bool user::relogin() {
    if (!mayLeave())
        return false;
    // Covers the login window as well as the login itself, and the guard restores the flag on
    // every way out, exceptions included.
    const QScopedValueRollback underWay(_probiha_login, true);
    const std::optional<Record> chosen = loginwin::ask(application_.parameters);
    return chosen && login(*chosen);
}

bool user::relogin(const Record& userRow) {
    const QScopedValueRollback underWay(_probiha_login, true);
    return mayLeave() && login(userRow);
}

bool user::mayLeave() const {
    if (!isInForce() || !isWorkWindowOpen())
        return true;
    // The windows may stand behind the module menu: the message names them, and they come forward.
    {
        const Scope lent{{"_okna", openWorkWindowCaptions().join(", ")}};
        Chyba("SYSTEM", 117);
    }
    bringWorkWindowsForward();
    return false;
}

bool user::login(const Record& userRow) {
    Cursor row = openTable(sylusk::table, "jmeno");
    // The record passed in may have aged since the password was checked, so the row is sought
    // again with a cursor of its own. A refusal here returns before anything is written, and the
    // login in force stays untouched.
    if (!row.seek(userRow[sylusk::jmeno], userRow[sylusk::fino]) || !admits(row))
        return false;

    // The sign of life comes first, so that nobody finds the id in the row and takes it for dead.
    auto [sessionId, lifeSign] = newSessionId();
    recordLogin(row, sessionId);
    // The new id is in the row by now while the session still has the old one. When the same user
    // logs in to the same firm again, ending the old login therefore finds the row no longer its
    // own, and leaves its state and the column file that the new login goes on using.
    if (isInForce())
        end();

    // The row must be in place before the login takes effect: that step reads it, and the handlers
    // below need it to end a login that got only halfway.
    row_ = std::move(row);
    sysident_ = std::move(lifeSign);
    try {
        takeEffect(sessionId);
    } catch (const StorageError& failure) {
        end();
        // Damaged data is answered with a message and false, while other storage errors go on to
        // the caller. The half-made login has been ended in either case.
        if (failure.reason != StorageError::Reason::Damaged)
            throw;
        const Scope lent{{"chyba", failure.message()}};
        Chyba("SYSTEM", 34);
        return false;
    } catch (...) {
        end();
        throw;
    }
    return true;
}

void user::takeEffect(const QString& sessionId) {
    const Record row = row_->record();
    Session& now = session();
    // Set before anything that can fail, because the logout recognises its own row by comparing it
    // with this id.
    now.gaktzamek = sessionId;
    now.gaktjmeno = row[sylusk::jmeno];
    now.gfino = row[sylusk::fino];
    now.columnFile = row[sylusk::prstsoub];
    savefiltr = true;
    workAreas::get("lusk").goTo(row_->recordNumber());

    Cursor firm = openTable(symain::table, "fino");
    if (!firm.seek(now.gfino))
        throw Error(QString("Firma číslo %1 neexistuje.").arg(now.gfino));
    enterFirm(firm.record());
    // The user's own folder replaces the firm's, so this has to follow the entry into the firm,
    // which sets the same field.
    if (!row[sylusk::patht].isEmpty())
        now.gpatht = row[sylusk::patht].trimmed();
    showLoginInTitle();
    // The working date was limited to the firm's period: if that ended on 31 December and today is
    // 10 January, it is 31 December and the user is told.
    if (now.gdatum != Clock::today())
        Chyba("SYSTEM", 109);

    const sybott progress("Otevírám data firmy");
    // Opens the column file named in the session, which is why that name is filled in further up.
    opendata();
    initpris();
    downloadAtLogin();
    application_.historie.clear();
    // The accessor for the toolbars dereferences this without a test, so it may be used only from
    // here until the login ends.
    toolbars_.emplace(application_);
}

void user::initmenu() {
    if (const QString function = IsprisText("POSTARTU", {"SY"}).trimmed(); !function.isEmpty())
        attempt([&] { registry().call(function); });

    QString& singleMenu = application_.parameters.InTypSpusteniPrg;
    // The start parameter is replaced by the full type found, or emptied when none matches, and an
    // emptied one brings up the module menu below.
    singleMenu = singleMenuType(singleMenu);
    attempt([this] { application_.menugen(); });
    if (singleMenu.isEmpty())
        attempt(GENSYMODS);

    if (Ispris("POSTARTU", {"SY", "UKOL"}))
        attempt(showTaskList);
    if (Ispris("AGENT", {"SY", "UKOL"}))
        attempt([this] { application_.tasks.start((*row_)[sylusk::terminal]); });
    if (keepsBooksInCrowns())
        attempt([] { initdph(Unit::current()); });
}

bool user::logout() {
    if (!mayLeave())
        return false;
    if (isInForce())
        end();
    return true;
}

bool user::isTakenOver() {
    row_->refresh();
    return (*row_)[sylusk::userident] != session().gaktzamek;
}

/// Whatever fails on the way, the login is over afterwards.
void user::end() {
    closeWorkWindows();
    if (application_.stopky)
        application_.stopky->stop();
    toolbars_.reset();

    // Stays false when the logout cannot be recorded, and the user's files are then kept.
    bool wasMine = false;
    attempt([&] { wasMine = recordLogout(application_.tasks.stop()); });
    // Read before the row is released, though the message waits until the login has been cleared
    // away.
    const bool expired = wasMine && (*row_)[sylusk::status] == u"E";
    row_.reset();
    attempt([&] { closedata(savefiltr || !wasMine); });
    // The sign of life goes after the data has been closed, so that other workstations do not take
    // the login for dead while it is still closing its files.
    sysident_ = {};

    Desktop::setTitle(INIT_HLAV);
    if (session().gbeh)
        application_.showMenuBeforeLogin();
    if (expired)
        Chyba("SYSTEM", 28);
}

/// False when the row is a later login's by now, and so stays as that one needs it.
bool user::recordLogout(const QString& taskMark) {
    bool mine = false;
    row_->modify([&](Record& row) {
        // The task mark is stored even in a row that a later login holds; the state and the column
        // file are touched only when the row is still this login's.
        if (!taskMark.isEmpty())
            row.set(sylusk::terminal, taskMark);
        mine = row[sylusk::userident] == session().gaktzamek;
        if (!mine)
            return;
        row.set(sylusk::status, stateAfterLogout(row));
        // The name is cleared under the same condition under which the caller has the files
        // deleted: the row is this login's and the settings are not to be kept.
        if (!savefiltr)
            row.set(sylusk::prstsoub, "");
    });
    return mine;
}

} // namespace tavelorn
