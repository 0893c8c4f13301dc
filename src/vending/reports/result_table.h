#pragma once

#include "platform/tables/cursor.h"

#include <utility>
#include <vector>

namespace tavelorn {

/// A route report's result: a scratch table of these fields ("C 32", "N 12,3"), shared under its alias and
/// selected, in place of one of the same alias.
Cursor& openRouteResult(const QString& alias, const std::vector<std::pair<QString, QString>>& fields,
                        std::vector<TagDefinition> tags = {});
/// The same empty, the caller's table staying selected.
void openEmptyRouteResult(const QString& alias, const std::vector<std::pair<QString, QString>>& fields,
                          std::vector<TagDefinition> tags = {});

} // namespace tavelorn
