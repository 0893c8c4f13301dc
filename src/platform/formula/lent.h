#pragma once

#include "platform/values/name.h"

namespace tavelorn::variables {

/// Whether a live Scope lends a variable of this name, as against a public one or none.
bool isLent(NameId name);

} // namespace tavelorn::variables
