/*
 * Registers the service devices first and then the service documents, in one registry.
 */
#include "service/module.h"

#include "service/devices/registration.h"
#include "service/documents/registration.h"

namespace tavelorn {

void registerService(Registry& names) {
    registerServiceDevices(names);
    registerServiceDocuments(names);
}

} // namespace tavelorn
