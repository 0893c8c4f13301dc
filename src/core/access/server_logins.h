#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

/// Tells the stores which of the installation's and the firms' tables only administrators may change on a
/// database server: the users, the rights, the firms' settings, the field hooks, the menus and the
/// archivers. What a clerk's own work writes of them stays the clerk's to write.
void tellAdministeredTables();

/// Makes or changes, on the server that keeps the users' table, the own login of the user in `row` (a row of
/// SYLUSK), with `password` when it is set anew; that of `formerLoginName`, when it is another, becomes it.
/// Nothing when the users are kept in a file. Never within a transaction of the users' store: giving the
/// group its rights waits for the tables that it holds.
void keepServerLoginOf(const Record& row, const std::optional<QString>& password,
                       const QString& formerLoginName = {});
/// Whether the program is connected to the server that keeps the users with a clerk's own login that is not
/// the login of the user in `row`: a workstation set up for one clerk does not log in another. An
/// administrator's login, or the owner's, may serve any user.
bool isAnothersServerLogin(const Record& row);
/// Removes the own login on the server of a user deleted from the firm, unless another firm's user logs in by
/// the same name.
void dropServerLoginOf(const QString& loginName);
/// Sets the password of the server's login that this program is connected with, when that is the logged-in
/// user's own: a user who changes their password so changes both, and the workstation's password file with
/// them. Gives what the user must be told when that file could not take it.
std::optional<QString> changeOwnServerPassword(const QString& loginName, const QString& password);

} // namespace tavelorn
