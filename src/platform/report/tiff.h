#pragma once

#include "platform/report/pages.h"

#include <limits>

namespace tavelorn::report {

struct TiffPages {
    /// From 1; pages beyond the document are left out.
    int first = 1;
    int last = std::numeric_limits<int>::max();
    /// Adds the pages after those of an existing file instead of replacing it.
    bool append = false;
    int dotsPerInch = 200;
};

/// Writes pages of the document as pages of one TIFF file, each a colour image compressed without loss.
/// Throws Error when the file cannot be written.
void writeTiff(const Document& document, const QString& path, const TiffPages& pages = {});

/// How many pages a TIFF file holds; 0 when it cannot be read.
int tiffPageCount(const QString& path);

} // namespace tavelorn::report
