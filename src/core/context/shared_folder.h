#pragma once

#include "platform/tables/cursor.h"

#include <optional>

namespace tavelorn {

// The firm's shared-tables folder: code lists that several firms of one installation may keep together, such
// as the wire plants and their code lists. A new firm keeps them in its own folder; the firm editor may point
// it at another.

/// PATHZ of the open firm's row, else the firm's own folder.
QString sharedTablesFolder();
/// A table of that folder under its bare name; nothing when the folder has no such table, which every reader
/// takes for an empty list.
std::optional<Cursor> openSharedTable(TableStem table, const QString& tag = {});

} // namespace tavelorn
