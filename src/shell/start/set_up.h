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

} // namespace tavelorn
