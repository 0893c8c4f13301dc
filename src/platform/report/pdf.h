#pragma once

#include "platform/report/pages.h"

namespace tavelorn::report {

/// Writes the pages as a PDF file, its fonts embedded so that the text can be searched and copied. Throws
/// Error when the file cannot be written.
void writePdf(const Document& document, const QString& path);

} // namespace tavelorn::report
