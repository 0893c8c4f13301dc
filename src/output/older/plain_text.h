#pragma once

#include "platform/report/pages.h"

namespace tavelorn {

/// The texts of the pages as plain text, ten characters to the inch and six lines, each page ended by a
/// form feed: what a text file or a line printer takes of a report.
QString textOfPages(const report::Document& document);

/// Plain text on A4 pages in a fixed-width font, a form feed starting a new page, for a printer.
report::Document pagesOfText(const QString& text, const QString& title);

} // namespace tavelorn
