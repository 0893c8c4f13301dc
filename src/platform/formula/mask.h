#pragma once

#include "platform/values/value.h"

namespace tavelorn {

/// A value as a display mask shows it: "999 999.99", "@Z 9 999", "@L 999", "@!", "XXX-99". The masks of grid
/// columns, text boxes, layouts and TRANSFORM() all mean the same; docs/formulas.md lists them.
QString masked(const Value& value, const QString& mask);

} // namespace tavelorn
