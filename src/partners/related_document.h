#pragma once

#include "platform/forms/forms.h"

#include <functional>

namespace tavelorn {

/// How a row is tied to a document of any module that keeps documents.
struct RelatedDocument {
    /// The partner whose documents are offered; all of the unit's for an empty one.
    std::function<QString()> partner;
    /// Takes what else the chosen document's header gives.
    std::function<void(const Record& header)> chosen;
    /// What stands in the row of the unit, after it.
    std::vector<Layout> besideUnit;
};

/// The rows of a form with the controls `dmodul`, `djednno`, `dcislodokl` and `doklad` of the window's
/// record: the module and unit, the document by its visible number among those offered, and its number, which
/// is all that is kept of it.
std::vector<Row> relatedDocument(Window& window, RelatedDocument how);

} // namespace tavelorn
