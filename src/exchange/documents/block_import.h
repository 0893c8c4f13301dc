#pragma once

#include "exchange/documents/import_run.h"

namespace tavelorn {

/// Applies the block of documents that begins with the header line `line` (ZPRACUJBLOK), and answers the
/// first line after it.
QString ZPRACUJBLOK(ImportRun& run, const QString& line, BodyLines& lines);

} // namespace tavelorn
