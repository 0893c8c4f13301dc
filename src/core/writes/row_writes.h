#pragma once

#include "core/writes/write_context.h"

namespace tavelorn {

// How the rows of documents and code lists reach the shared tables. An editor's copy of a row is stale in the
// sums that payments, deliveries and invoices keep meanwhile; these never let it overwrite them.
//
// A write that fails, or that the rules refuse, throws and has changed nothing.

/// Appends the row, with those sums at zero. The result is the row as stored, with the keys that it was
/// given.
const Record& MainIns(Cursor& table, const Record& row, const WriteContext& context = {});

/// Writes `row` over the current row, except for those sums.
const Record& MainEdit(Cursor& table, const Record& row, const WriteContext& context = {});

/// Marks the current row deleted.
void MainDele(Cursor& table, const WriteContext& context = {});

/// Fills ZADAVAL and DATZADA: who made the row, and when.
void stampCreated(Record& row);
/// Fills OPRAVIL and DATOPRA: who changed it last, and when.
void stampChanged(Record& row);

} // namespace tavelorn
