#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

// What logins and logouts decide by a row of SYLUSK, and write into it.

/// Whether the row may be logged in to now. It asks before taking over a login that lives, and tells the user
/// of a refusal and of a password that is about to expire.
bool admits(Cursor& userRow);

/// Counts the login, and gives the row to the session of this id.
void recordLogin(Cursor& userRow, const QString& sessionId);

/// The state that a row takes when its user logs out.
QString stateAfterLogout(const Record& userRow);

} // namespace tavelorn
