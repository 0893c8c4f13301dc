#pragma once

#include "platform/formula/script_object.h"
#include "platform/tables/cursor.h"
#include "platform/tables/lock.h"
#include "shell/toolbars/session_toolbars.h"

namespace tavelorn {

class yksystem;

/// Logs one user in to one firm, holds that login, and logs them out: the member `systemuser`.
class user : public ScriptObject {
public:
    explicit user(yksystem& application);

    /// Shows the login window, and puts the new login in place of the one in force. That one stays when the
    /// answer is false.
    bool relogin();
    /// The same for a row of SYLUSK whose password has been checked.
    bool relogin(const Record& userRow);
    /// Completes a login with the menu, the module menu window and the tasks.
    void initmenu();
    /// It is refused, with a message, while windows are open.
    bool logout();

    bool isInForce() const { return row_.has_value(); }
    bool isLoggingIn() const { return _probiha_login; }
    /// Whether a later login has the user's row now.
    bool isTakenOver();
    /// Of the login in force.
    SessionToolbars& toolbars() { return *toolbars_; }

    /// The user's grid columns and sort orders outlive the login.
    bool savefiltr = true;

private:
    bool mayLeave() const;
    bool login(const Record& userRow);
    void takeEffect(const QString& sessionId);
    void end();
    bool recordLogout(const QString& taskMark);

    yksystem& application_;
    std::optional<Cursor> row_;
    /// The login's sign of life.
    Lock sysident_;
    std::optional<SessionToolbars> toolbars_;
    bool _probiha_login = false;
};

} // namespace tavelorn
