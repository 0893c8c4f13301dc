#pragma once

#include "support/test_firm.h"

namespace tavelorn {

/// Gives the logged-in user a right or setting as an administrator can give it: only where the firm's
/// catalogue offers it, at that module and code list and of the value's type. The test fails when it does
/// not, and the right is then not given.
void grantOffered(const TestInstallation& firm, const QString& right, const Value& value,
                  const RightPlace& place);

} // namespace tavelorn
