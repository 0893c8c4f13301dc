#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

/// A module's row of SYMODS; blank when the firm has no such module.
Record moduleRow(const QString& module);
/// A module's rows of SYJEDN, by number.
Cursor unitsOfModule(const QString& module);

/// The module on which the shared table `symods` stands.
QString sharedModule();
/// Makes a module the current one, to which a new unit will belong.
void makeModuleCurrent(const QString& module);

} // namespace tavelorn
