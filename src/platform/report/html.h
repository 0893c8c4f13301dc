#pragma once

#include "platform/report/pages.h"

namespace tavelorn::report {

/// Writes the pages as one HTML page in code page 1250, every object placed absolutely in screen pixels and
/// the pages one below the other, as browsers and the older tools that read these files expect. Pictures
/// are left out. Throws Error when the file cannot be written.
void writeHtml(const Document& document, const QString& path, int screenDpi = 96);

} // namespace tavelorn::report
