#pragma once

#include "platform/query/engine/plan.h"
#include "platform/tables/cursor.h"

namespace tavelorn::query {

/// All the rows, in a scratch table.
Cursor completeResult(Plan plan);

/// A table whose rows are worked out as they are read; null when the statement does not allow that.
std::shared_ptr<Table> lazyResult(Plan plan);

} // namespace tavelorn::query
