#pragma once

#include "platform/tables/cursor.h"
#include "platform/values/array.h"

namespace tavelorn {

/// A value list for a combo: the listed fields, or all, of the rows of a table that meet the condition, in
/// the given order. With no such row the array has one empty element.
Array GENPOLE(const QString& table, const QString& fields, const QString& condition, const QString& order);

/// The leading part of `typed` that agrees with `key`. What lies beyond the end of `key` counts as agreeing.
QString CompKey(const QString& typed, const QString& key);

/// The longest leading part of `typed` that the current row's key or the previous row's has. It leaves the
/// cursor on the previous row.
QString RetKey(const QString& typed, Cursor& table, const Formula& key);

} // namespace tavelorn
