#include "maintenance/module.h"

#include "maintenance/firms/data_folders.h"
#include "maintenance/firms/new_firm.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerMaintenance(Registry& names) {
    names.routine("vytvornovou", &vytvornovou);
}

} // namespace tavelorn
