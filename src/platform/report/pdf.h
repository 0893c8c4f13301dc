#pragma once

#include "platform/report/pages.h"

namespace tavelorn::report {

struct PdfOptions {
    int pictureDpi = 0; ///< the most dots per inch that a picture keeps; 0 keeps all it has
};

/// Writes the pages as a PDF file, its fonts embedded so that the text can be searched and copied. Throws
/// Error when the file cannot be written.
void writePdf(const Document& document, const QString& path, const PdfOptions& options = {});

} // namespace tavelorn::report
