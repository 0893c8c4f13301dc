#pragma once

#include "rules/books.h"
#include "rules/row_change.h"

namespace tavelorn {

// The serial rows of a request (SKSCHB) mirror its numbered FIFO rows, which say what is invoiced and
// delivered. Beside them it has free rows: numbers that it names and that nothing has taken yet.

/// Rewrites the request's serial rows. The numbers that it names are those of `named`, or else the stored
/// ones.
void storeSerialRows(Books& books, const QString& request, const std::vector<Record>& named = {});

/// Has that done at the end of the write, when the change of a FIFO row calls for it.
void followInSerialRows(Books& books, const RowChange& fifoRow);

/// The request's live rows.
std::vector<Record> storedSerialRows(Books& books, const QString& request);

bool isPermitted(const Record& serialRow);

} // namespace tavelorn
