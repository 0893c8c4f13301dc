#pragma once

#include "platform/formula/variables.h"

#include <unordered_map>

namespace tavelorn {

/// The variables of one running function of a source file.
struct Frame {
    /// Seen by the function alone.
    std::unordered_map<NameId, std::shared_ptr<const Variable>> locals;
    /// Seen also by whatever it calls.
    Scope privates{std::vector<Variable>()};
};

} // namespace tavelorn
