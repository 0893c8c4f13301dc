#pragma once

#include "platform/storage/postgres/connection.h"

// How the value of a field lies in a column: legibly, and without losing a digit or a character. Text is
// text, a memo bytes of UTF-8 (it may hold any character, which text may not), numbers are numeric, whole
// numbers bigint, and the empty date and date-time are -infinity, which sorts below every other.

namespace tavelorn::postgres {

const char* columnType(const FieldDefinition& field);

/// Throws StorageError for text that the server cannot hold.
void addField(Parameters& parameters, const FieldDefinition& field, const Value& value);

/// Replaces the blank `value` unless the column is blank too. False when the column holds nonsense.
[[nodiscard]] bool readField(const Result& result, int row, int column, const FieldDefinition& field,
                             Value& value);

} // namespace tavelorn::postgres
