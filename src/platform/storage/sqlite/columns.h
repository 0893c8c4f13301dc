#pragma once

#include "platform/storage/sqlite/connection.h"

// How the value of a field lies in a column: legibly, and without losing a digit. Whole numbers and logical
// values are integers. Everything else is text: "-12.5", "2026-03-16", "2026-03-16 09:30:00", and '' for an
// empty date.

namespace tavelorn::sqlite {

const char* columnType(const FieldDefinition& field);

void bindField(Run& run, const FieldDefinition& field, const Value& value);

/// Replaces the blank `value` unless the column is blank too. False when the column holds nonsense.
[[nodiscard]] bool readField(const Run& run, int column, const FieldDefinition& field, Value& value);

} // namespace tavelorn::sqlite
