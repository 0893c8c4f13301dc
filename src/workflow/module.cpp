#include "workflow/module.h"

#include "platform/formula/registry.h"
#include "workflow/tasks/module.h"

namespace tavelorn {

void registerWorkflow(Registry& names) {
    registerTasks(names);
}

} // namespace tavelorn
