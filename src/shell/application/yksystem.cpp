/*
 * Runs the program from the first login to the last logout. Init() opens the tables, starts the
 * clock and makes sure that a firm exists; run() then logs in, waits in serveUser() and cleans up
 * in predestroy(). The loop lives as long as session().gbeh, which ykhod also clears to force an
 * end. An idle logout only ends the login: the loop goes on waiting, and the next login passes
 * through logIn().
 */
#include "shell/application/yksystem.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/symain.h"
#include "maintenance/firms/new_firm.h"
#include "platform/forms/menu.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "shell/application/work_windows.h"
#include "shell/attempt.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {
namespace {

constexpr std::size_t historyLength = 10;

yksystem* theApplication = nullptr;

bool hasFirm() {
    return openTable(symain::table).top();
}

} // namespace

yksystem::yksystem(StartParameters given) : mainappl(std::move(given)), hodiny_(*this) {
    theApplication = this;
    variables::publish({"yksystem", Value(this)});
    property("tcp_client", tcp_client);
    property("ukoly", tasks.ukoly);
    property({"userident", [] { return Value(padded(session().gaktzamek, 8)); }, nullptr});
    // With a true argument and a user present, this answers true without showing the login window.
    method("adduser", [this](bool onlyFirst) { return (onlyFirst && systemuser) || adduser(); });
    method("menugen", [this] { menugen(); });
    method("pridejdohistorie", [this](const DocumentNumber& document) { pridejdohistorie(document); });
}

yksystem::~yksystem() {
    variables::release("yksystem");
    theApplication = nullptr;
}

yksystem* yksystem::running() {
    return theApplication;
}

bool yksystem::Init() {
    if (!mainappl::Init())
        return false;
    hodiny_.start();
    if (!hasFirm()) {
        vytvornovou();
        // Puts the shared cursor on the firm just created.
        workAreas::get("main").top();
    }
    return hasFirm();
}

void yksystem::run(FirstLogin login) {
    if (login == FirstLogin::Wanted)
        adduser();
    // A first login that came to nothing gets one more try, unless the program is ending.
    if (!systemuser && session().gbeh)
        adduser();
    addIdleLogout();
    serveUser();
    predestroy();
}

bool yksystem::adduser() {
    return logIn([](user& login) { return login.relogin(); });
}

bool yksystem::adduser(const Record& userRow) {
    return logIn([&](user& login) { return login.relogin(userRow); });
}

bool yksystem::logIn(const std::function<bool(user&)>& relogin) {
    // The user object must exist before relogin() can be called on it. If the first login fails it
    // is dropped again, while a failed switch keeps the object that was there.
    const bool first = !systemuser;
    if (first)
        addMember("systemuser", *(systemuser = std::make_unique<user>(*this)));

    bool accepted = false;
    attempt([&] { accepted = relogin(*systemuser); });
    if (accepted)
        systemuser->initmenu();
    else if (first)
        systemuser.reset();
    // At the first login stopky is still null; addIdleLogout() starts the time then.
    if (accepted && stopky)
        stopky->Reset();
    return accepted;
}

void yksystem::addIdleLogout() {
    if (parameters.firm() == 0)
        return;
    int minutes = czech::leadingNumber(parameters.InDefTimeOut).toInt();
    // With no time-out given at the start, the firm's own number applies: 20 there means 20
    // minutes. If that is zero too, Reset() never starts the timers.
    if (minutes == 0)
        minutes = workAreas::get("main")[symain::autokonec];
    addMember("stopky", *(stopky = std::make_unique<ykstopky>(std::chrono::minutes(minutes))));
    stopky->Reset();
}

void yksystem::serveUser() {
    const auto isIdle = [this] { return stopky && stopky->hasRunOut(); };
    while (session().gbeh) {
        // An idle end implies a login, because Reset() starts the timers only while the stopwatch
        // toolbar exists.
        waitUntil([&] { return !session().gbeh || isIdle(); });
        if (!isIdle())
            break;
        // Only here has all that the closed windows were doing come to its end.
        stopky->stop();
        attempt([this] { systemuser->logout(); });
    }
    session().gbeh = false;
    setMainMenu({});
}

void yksystem::predestroy() {
    if (!systemuser)
        return;
    closeWorkWindows();
    // The logout is a step of its own, so its failure does not prevent the archiving below.
    attempt([this] { systemuser->logout(); });

    Cursor& firm = workAreas::get("main");
    attempt([&] {
        firm.refresh();
        // The question stands last, so it is put only when the firm has archiving set and the end
        // was not forced.
        if (!firm[symain::archivuj].isEmpty() && !hodiny_.hasForcedEnd() && Chyba("SYSTEM", 121))
            registry().call("ARCHIVUJ");
    });
}

void yksystem::menugen() {
    mainappl::menugen();
    if (isLoggedIn())
        systemuser->toolbars().show(!parameters.InTypSpusteniPrg.isEmpty());
}

void yksystem::pridejdohistorie(const DocumentNumber& document) {
    // Opening a document again moves it to the head instead of listing it twice: A, B, C becomes
    // C, A, B.
    std::erase(historie, document);
    historie.insert(historie.begin(), document);
    // The smaller of the two sizes keeps resize() from filling a short history with blank
    // documents.
    historie.resize(std::min(historie.size(), historyLength));

    Menu* popup = findMenu("G_SYHIST");
    if (!popup)
        return;
    for (int bar = 0; const DocumentNumber& each : historie) {
        popup->set(++bar, {.prompt = each.text(),
                           .action = [each] { shell::call("systemtool.Detail", "Click", {each}); }});
    }
}

} // namespace tavelorn
