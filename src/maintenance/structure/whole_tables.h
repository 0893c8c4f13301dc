#pragma once

#include "core/context/unit_tables.h"
#include "core/writes/write_context.h"
#include "platform/tables/lock.h"

namespace tavelorn {

/// Keeps other processes out of a database. Throws Error when one has it open.
[[nodiscard]] Lock useExclusively(Database& database);

/// Appends all rows of a table, deleted ones too, to the table of that name in another database. Fields are
/// matched by name. No rules run, since whatever follows from the rows is copied as well.
void appendAllRows(Database& from, const QString& table, Database& to);

} // namespace tavelorn
