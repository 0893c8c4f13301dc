#pragma once

#include "maintenance/installation/shipment.h"

namespace tavelorn {

class Database;

/// What becomes of an untouched row that is no longer shipped.
enum class WithdrawnRows { Remove, Keep };

/// Carries into every set of a table what has changed in its shipped rows since the last time. A row that a
/// user has entered, changed or deleted stays so.
void mergeRows(Database& database, const ShippedTable& table, WithdrawnRows withdrawn);

} // namespace tavelorn
