#pragma once

#include "platform/forms/desktop.h"
#include "platform/values/date.h"
#include "shell/application/yksystem.h"
#include "support/answering_user.h"

#include <memory>

namespace tavelorn {

/// Starts the program in this process and logs in the user of that name in the first firm, as another
/// workstation would; nothing when the start or the login fails. The program runs while the result lives.
std::unique_ptr<yksystem> logInAsWorkstation(const QString& user);

/// A helper program that plays another workstation: its clock stands at 9:30 of the day, the administrator
/// _SPRAVCE is logged in, and it has said "ready" to the test that started it.
struct Workstation {
    Workstation(Date day, AnsweringUser::Answers answers);

    bool loggedIn() const { return application != nullptr; }
    /// Logs the user out; what main() returns.
    int logOut() { return application->systemuser->logout() ? 0 : 1; }

private:
    const bool clockSet_; // before anything that may read the clock
public:
    const Desktop desktop;
    AnsweringUser user;
    std::unique_ptr<yksystem> application;
};

} // namespace tavelorn
