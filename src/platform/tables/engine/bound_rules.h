#pragma once

#include "platform/tables/rules.h"

namespace tavelorn {

/// What runs inside a write to one table.
struct BoundRules {
    std::vector<Rule> rules;
    std::function<void(const RowWrite&)> afterWrite;

    /// It stays as it is, whatever is bound while it runs.
    static std::shared_ptr<const BoundRules> of(const QString& table);
    static std::shared_ptr<const BoundRules> none();
};

} // namespace tavelorn
