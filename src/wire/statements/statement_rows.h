#pragma once

#include "platform/tables/cursor.h"

#include <optional>

namespace tavelorn {

// The rows of the statement tables of the current stock unit: `zihani` for the annealing page, `vykazy` for
// every other. A row's ID is its record number at its save; cancelled rows are marked deleted and so never
// found again, and no later row takes their key. Receipts of outside blasting have ID 0 and are never loaded
// or browsed.

TableStem statementTable(int page);
/// Nothing while the current stock unit has no such table yet.
std::optional<Cursor> openStatements(int page);

std::optional<Record> statementById(int page, int id);
/// The plant's row that was added last.
std::optional<Record> lastStatement(int page, const QString& provoz);
/// The plant's nearest row added before (direction -1) or after (+1) the one with this ID.
std::optional<Record> nearStatement(int page, const QString& provoz, int id, int direction);

/// Appends a row, or rewrites the one whose ID is `id` when it still exists; the row's ID is its record
/// number. Answers the ID. Throws StorageError when the store fails it, and nothing of it is written.
int writeStatement(int page, int id, const Changes& fields);
/// Writes a row that no order goes with, as writeStatement() does; when the store fails it, nothing is
/// written, the user is told why, and the answer is false.
bool storeStatement(int page, int id, const Changes& fields);

} // namespace tavelorn
