#pragma once

#include "rules/books.h"
#include "rules/row_change.h"

#include <span>

namespace tavelorn {

/// Moves the posted sums of the line's document, and the paid sums or asset sums of its open item.
void sumLedgerLine(Books& books, const RowChange& line);
/// As sumLedgerLine() for each line, with the sums of the lines that name one open item gathered first.
void sumLedgerLines(Books& books, std::span<const RowChange> lines);

/// Has the document's paid and used sums counted anew from the lines that name it as their open item.
void recountPaidSums(Books& books, const DocumentNumber& document);

} // namespace tavelorn
