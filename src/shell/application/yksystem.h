#pragma once

#include "shell/application/clock_timer.h"
#include "shell/application/idle_logout.h"
#include "shell/application/mainappl.h"
#include "shell/application/task_agent.h"
#include "shell/login/user.h"

namespace tavelorn {

enum class FirstLogin { Wanted, Done };

/// The application object of a run, which formulas know under this name: the login and the main loop.
class yksystem : public mainappl {
public:
    explicit yksystem(StartParameters given);
    ~yksystem() override;

    /// Null when the program runs without the shell.
    static yksystem* running();

    /// Opens the installation, and has the first firm created. False when there is nothing to work with.
    bool Init();
    /// The login, the main loop, and the logout after it.
    void run(FirstLogin login = FirstLogin::Wanted);

    /// Shows the login window, also to switch to another user or firm. False when no login came of it.
    bool adduser();
    /// Logs in to a row of SYLUSK whose password has been checked.
    bool adduser(const Record& userRow);
    bool isLoggedIn() const { return systemuser && systemuser->isInForce(); }

    /// Builds the user's menu bar and shows the toolbars.
    void menugen();

    /// Puts a document at the head of the history and of its pop-up.
    void pridejdohistorie(const DocumentNumber& document);

    /// Null until the first login succeeds.
    std::unique_ptr<user> systemuser;
    /// Only in a run that was started for one firm.
    std::unique_ptr<ykstopky> stopky;
    TaskAgent tasks;
    /// The documents opened last, the latest first.
    std::vector<DocumentNumber> historie;
    /// Saves go to the exchange server while it is connected.
    bool tcp_client = false;

private:
    bool logIn(const std::function<bool(user&)>& relogin);
    void addIdleLogout();
    void serveUser();
    void predestroy();

    ykhod hodiny_;
};

} // namespace tavelorn
