#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

class Table;

/// Lets `edit` change the rows of these numbers that are not deleted, each as it is stored now, with their
/// rules, in one transaction; a row for which it answers false stays as it is. Where every rule of the table
/// takes a set, the rows are stored together and each rule sees them once; otherwise each row is written as
/// alone, and `edit` may then see a row twice. Answers the rows as they were before, of those it changed.
std::vector<Record> writeRows(Table& table, std::span<const RecordNumber> numbers, const RowEdit& edit,
                              const WriteFlags& flags);

/// The same for rows that the caller has read whole in the write's transaction, or knows to be unchanged
/// since: they are not read again, which for a large set costs as much as the write itself.
std::vector<Record> writeRows(Table& table, std::span<const StoredRow> asStored, const RowEdit& edit,
                              const WriteFlags& flags);

} // namespace tavelorn
