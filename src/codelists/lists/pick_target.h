#pragma once

#include "platform/values/value.h"

namespace tavelorn {

// A pick list is told where its result belongs by the path of a property: "fvpol.form1.kod.value".

/// Only stores the value.
void assignTo(const QString& target, const Value& value);
/// Stores it and has it validated as if the user had typed it. A target that has gone meanwhile gets nothing.
void enterInto(const QString& target, const Value& value);

} // namespace tavelorn
