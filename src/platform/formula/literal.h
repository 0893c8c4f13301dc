#pragma once

#include "platform/values/value.h"

namespace tavelorn {

/// Formula text that evaluates to `value`, whatever characters it has. It is for conditions that must be kept
/// or handed on as text; everywhere else a value is bound with Formula::with(). Throws Error for an object or
/// array.
QString literalOf(const Value& value);

} // namespace tavelorn
