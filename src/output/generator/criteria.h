#pragma once

#include "codelists/filters/typed_values.h"
#include "platform/values/record.h"

#include <vector>

namespace tavelorn {

// The criteria of a report definition as the report generator holds them: its own copy of the SYSPOL rows.

/// A criterion sets a public variable instead of testing a field when its field begins with "_".
bool isVariableRow(const Record& criterion);

/// How a value of the type stands in a condition: texts in double quotes, dates in braces, numbers and
/// logical values as typed; an empty value as the empty literal of the type.
QString literalOf(const QString& type, const QString& value);
QString openingDelimiter(const QString& type);
QString closingDelimiter(const QString& type);

/// The definition's transform of a value, in which "&" stands for it. The value is bound to the formula,
/// never pasted into it, so that what a user types cannot become code.
QString transformed(const QString& transform, const QString& value);

/// The bracketed parts of a base condition replaced by their values, once when the generator opens.
QString substituteBrackets(const QString& condition);

} // namespace tavelorn
