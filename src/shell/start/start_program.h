#pragma once

#include <QStringList>

namespace tavelorn {

/// One whole run on the installation in the start folder, with the command line's four parameters. The
/// registry must be filled and the Desktop open. False when the program could not start.
bool runTavelorn(const QStringList& arguments);

} // namespace tavelorn
