#pragma once

#include "exchange/documents/import_run.h"

namespace tavelorn {

class BodyLines;

/// Applies a block of payment transfers ("UHRA" records of type 1000) that another installation made: a
/// transfer that is not here yet is written, one with another amount is written anew, one with the same
/// amount is left alone, and one cancelled at the source (its numbers in lower case) is cancelled, before the
/// others. A transfer that cannot be applied yet (its documents have not arrived, or give no rate) is logged
/// and counts as refused, so that the file is tried again. Answers the first line after the block.
QString ZPRACUJNOVEPREVODYUHRAD(ImportRun& run, const QString& first, BodyLines& lines);

} // namespace tavelorn
