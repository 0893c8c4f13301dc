#pragma once

#include "core/context/unit.h"
#include "platform/report/pages.h"

namespace tavelorn {

/// Prints one document of the unit through a layout file, with the tables that document layouts read: the
/// header, selected, and its items under "tisk" and the type of the module's item table (`tiskuchb`,
/// `tiskpzhb`, `tiskzbhb`), one-to-many. Throws report::LayoutError; a document that does not exist prints
/// nothing.
report::Document printDocument(const Unit& unit, const DocumentNumber& document, const QString& layoutPath);

} // namespace tavelorn
