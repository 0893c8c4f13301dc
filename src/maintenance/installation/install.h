#pragma once

#include <QString>

namespace tavelorn {

/// Builds an installation in the start folder from the program's data folder: MAIN\, the templates in
/// VZOR\ and the settings files.
void install(const QString& dataFolder);

} // namespace tavelorn
