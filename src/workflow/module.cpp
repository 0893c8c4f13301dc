#include "workflow/module.h"

#include "platform/formula/registry.h"
#include "workflow/states/registration.h"

namespace tavelorn {

void registerWorkflow(Registry& names) {
    registerStates(names);
}

} // namespace tavelorn
