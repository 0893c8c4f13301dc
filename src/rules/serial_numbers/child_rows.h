#pragma once

#include "rules/books.h"

namespace tavelorn {

/// The rows that a working copy has for the line being saved, which it names in `key`. Cancelled ones are
/// among them, so an empty answer means that the copy says nothing about the line.
std::vector<Record> workingRows(const Books& books, const Cursor* copy, Field<QString> key);
/// The same for an invoice item, which a copy may name in CISLOPZ alone.
std::vector<Record> workingRowsOfItem(const Books& books, const Cursor* copy);
/// The copy of serial numbers, unless the writer wants it ignored.
const Cursor* serialCopy(const Books& books);

/// Makes the stored rows under `key` equal `wanted`. A row with the same `identity` is rewritten in place,
/// and rows left over are cancelled.
void storeChildRows(Books& books, Cursor table, const KeyPieces& key, const std::vector<Record>& wanted,
                    Field<QString> identity);

} // namespace tavelorn
