#pragma once

#include <QString>

namespace tavelorn {

/// The user's own installation: $TAVELORN_HOME, or else "tavelorn" in the user's data folder.
QString homeInstallation();

/// Whether the start folder is meant to be an installation, be it a damaged one.
bool isInstallationHere();

/// Makes the folder the start folder, and builds or updates the installation there from the data that came
/// with the running program. The registry must be filled. False when there was nothing to do.
bool setUp(const QString& folder);

/// Where the start folder's installation is on a database server: gives the users' groups their rights on
/// every store there, and each user who logs in, the first administrator among them, a login of their own,
/// an administrator's a member of the owner's. A login made so has no password until the administrator
/// sets the user's password in the user's editor. Nothing for an installation in files.
void makeServerLogins();

} // namespace tavelorn
