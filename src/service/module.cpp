#include "service/module.h"

#include "service/devices/registration.h"

namespace tavelorn {

void registerService(Registry& names) {
    registerServiceDevices(names);
}

} // namespace tavelorn
