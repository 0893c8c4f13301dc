#pragma once

#include "core/context/unit.h"
#include "platform/report/pages.h"

namespace tavelorn {

/// Prints one document of the unit through a layout file, with the tables that the document print gives its
/// layouts (DocumentPrintTables): the header, selected, and its items, their layers, or its postings.
/// Throws report::LayoutError; a document that does not exist prints nothing.
report::Document printDocument(const Unit& unit, const DocumentNumber& document, const QString& layoutPath);

} // namespace tavelorn
