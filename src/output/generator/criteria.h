#pragma once

#include "platform/values/record.h"

#include <vector>

namespace tavelorn {

// The criteria of a report definition as the report generator holds them: its own copy of the SYSPOL rows.

/// The kinds of criteria that are not a comparison operator.
inline constexpr auto rangeKind = "OD,DO";
inline constexpr auto listKind = "SEZNAM";
inline constexpr auto containsKind = "OBSAH";

/// A criterion sets a public variable instead of testing a field when its field begins with "_".
bool isVariableRow(const Record& criterion);

/// The number of the SYSEST message that refuses a value typed for a criterion of this type ("C", "U", "N",
/// "D" or "L") and kind, or 0 when it is accepted. Values are parsed, never evaluated.
int refusalOf(const QString& type, const QString& kind, const QString& value);

/// How a value of the type stands in a condition: texts in double quotes, dates in braces, numbers and
/// logical values as typed; an empty value as the empty literal of the type.
QString literalOf(const QString& type, const QString& value);
QString openingDelimiter(const QString& type);
QString closingDelimiter(const QString& type);

/// The value that a variable row gives its public variable.
Value typedValue(const QString& type, const QString& value);

/// The definition's transform of a value, in which "&" stands for it. The value is bound to the formula,
/// never pasted into it, so that what a user types cannot become code.
QString transformed(const QString& transform, const QString& value);

/// The bracketed parts of a base condition replaced by their values, once when the generator opens.
QString substituteBrackets(const QString& condition);

} // namespace tavelorn
