#pragma once

#include "shell/application/yksystem.h"

#include <memory>

namespace tavelorn {

/// Starts the program in this process and logs in the user of that name in the first firm, as another
/// workstation would; nothing when the start or the login fails. The program runs while the result lives.
std::unique_ptr<yksystem> logInAsWorkstation(const QString& user);

} // namespace tavelorn
