#include "service/module.h"

#include "service/documents/registration.h"

namespace tavelorn {

void registerService(Registry& names) {
    registerServiceDocuments(names);
}

} // namespace tavelorn
