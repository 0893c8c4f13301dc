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
/// The last few texts read from a column. A column so often repeats them from row to row (an account, a
/// VAT code, a currency) that sharing one is worth looking at them first.
class RecentTexts {
public:
    /// The value that holds the text of these bytes, made where none does.
    const Value& of(std::string_view utf8);

private:
    static constexpr std::size_t kept = 8;
    /// After this many texts in a row that none of the last ones held, as in a column of keys given on
    /// insert, the column is looked at only for one text in `lookedAtAgain`, to see whether it repeats again.
    static constexpr int givenUp = 32;
    static constexpr int lookedAtAgain = 64;

    const Value& made(std::string_view utf8);

    std::vector<Value> texts_;
    std::size_t next_ = 0;
    int misses_ = 0;
    int passed_ = 0;
};

/// The same, sharing the texts that were read recently.
[[nodiscard]] bool readField(const Run& run, int column, const FieldDefinition& field, Value& value,
                             RecentTexts& recent);

} // namespace tavelorn::sqlite
