#include "workflow/module.h"

#include "platform/formula/registry.h"

namespace tavelorn {

void registerWorkflow(Registry& names) {
    (void)names;
}

} // namespace tavelorn
