/*
 * Looks up the firm's stored row on each call to find its shared folder, and checks that a table
 * exists there before opening it, so that a missing one gives nothing.
 */
#include "core/context/shared_folder.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/symain.h"
#include "platform/files/paths.h"
#include "platform/tables/database.h"

namespace tavelorn {

QString sharedTablesFolder() {
    const QString own = firmRow()[symain::pathz].trimmed();
    return asFolder(own.isEmpty() ? session().gpathf : own);
}

std::optional<Cursor> openSharedTable(TableStem table, const QString& tag) {
    const QString path = sharedTablesFolder() + table.text();
    if (!tableExists(path))
        return std::nullopt;
    return openTable(path, tag);
}

} // namespace tavelorn
