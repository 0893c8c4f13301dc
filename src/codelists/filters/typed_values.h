#pragma once

#include "platform/values/value.h"

namespace tavelorn {

// Values that a user types for a condition of a report or a list, each of a type: "C" text, "U" text in
// capitals, "N" number, "D" date, "L" logical. They are parsed, never evaluated.

/// The kinds of comparison that are not an operator.
inline constexpr auto rangeKind = "OD,DO";
inline constexpr auto listKind = "SEZNAM";
inline constexpr auto containsKind = "OBSAH";

/// How the values reach the condition. A value written into its text as a literal cannot hold the literal's
/// closing quote; a bound one is never read as a formula, so a text may hold any character.
enum class ValuesGo { AsLiterals, Bound };

/// The number of the SYSEST message that refuses a value typed for a condition of this type and kind, or 0
/// when it is accepted.
int refusalOf(const QString& type, const QString& kind, const QString& value,
              ValuesGo go = ValuesGo::AsLiterals);

/// The value of the type that the text stands for; what does not parse is the type's blank.
Value typedValue(const QString& type, const QString& value);

} // namespace tavelorn
