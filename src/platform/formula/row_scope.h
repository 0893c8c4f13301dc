#pragma once

#include "platform/values/name.h"
#include "platform/values/value.h"

#include <optional>

namespace tavelorn {

/// Where a formula finds fields. Text comes padded to its field's width.
class RowScope {
public:
    virtual ~RowScope() = default;

    /// A field named without an alias; nothing when there is none.
    virtual std::optional<Value> field(NameId name) const = 0;
    /// Nothing when the alias is unknown here or lacks the field.
    virtual std::optional<Value> field(NameId alias, NameId name) const = 0;
    /// The name of the table behind an alias, or without one behind the selected row; empty when there is
    /// none. Formulas that a user typed ask it before they read such a table.
    virtual QString tableOf(std::optional<NameId> /*alias*/) const { return {}; }
};

/// The rows that every formula sees: the work areas. Until they are set, there are none.
void setSharedRows(const RowScope* rows);
const RowScope* sharedRows();

} // namespace tavelorn
