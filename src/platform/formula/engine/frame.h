#pragma once

#include "platform/formula/variables.h"

#include <unordered_map>

namespace tavelorn {

/// The variables of one running function or command.
struct Frame {
    void addLocal(Variable variable) {
        const NameId id = nameId(variable.name);
        locals[id] = std::make_shared<const Variable>(std::move(variable));
    }

    void addPrivate(Variable variable) {
        const NameId id = nameId(variable.name);
        privates.erase(id);
        privates.try_emplace(id, std::vector{std::move(variable)});
    }

    /// A variable that is assigned to without being declared is private in a function, public in a command.
    bool isFunction = false;
    /// Seen by this code alone.
    std::unordered_map<NameId, std::shared_ptr<const Variable>> locals;
    /// Seen also by whatever it calls.
    std::unordered_map<NameId, Scope> privates;
};

} // namespace tavelorn
