#pragma once

#include "platform/report/pages.h"

namespace tavelorn::report {

/// Writes the pages as an RTF document in code page 1250 for a word processor: texts whose bottoms are level
/// make a paragraph with a tab stop each, lines and boxes are drawing objects, and the pages flow on without
/// breaks. Pictures are left out. Throws Error when the file cannot be written.
void writeRtf(const Document& document, const QString& path, int screenDpi = 96);

} // namespace tavelorn::report
