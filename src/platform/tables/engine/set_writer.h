#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

class Table;

/// Changes the rows of these numbers that pass `test` as they are stored now, and are not deleted, with their
/// rules, in one transaction. Where every rule of the table takes a set, the rows are stored together and
/// each rule sees them once; otherwise each row is written as alone. Answers the rows as they were before,
/// of those it changed.
std::vector<Record> writeRows(Table& table, std::span<const RecordNumber> numbers, const Changes& changes,
                              const RowTest& test, const WriteFlags& flags);

} // namespace tavelorn
