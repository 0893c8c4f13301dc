#pragma once

#include "maintenance/installation/shipment.h"

namespace tavelorn {

class Database;

/// What becomes of an untouched row that is no longer shipped.
enum class WithdrawnRows { Remove, Keep };

/// Carries into every set of a table what has changed in its shipped rows since the last time; the rows of one
/// set (ShippedTable::ownSet) go into that set alone, and the others into every set but the `ownSets`, which
/// the shipment gives rows of their own. A row that a user has entered, changed or deleted stays so.
void mergeRows(Database& database, const ShippedTable& table, WithdrawnRows withdrawn,
               const QStringList& ownSets = {});

} // namespace tavelorn
