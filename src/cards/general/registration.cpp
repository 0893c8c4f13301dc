#include "cards/general/registration.h"

#include "cards/general/general_operation.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerGeneralOperation(Registry& names) {
    names.objectClass("stkorvaobecne", &createEntryWindow<stkorvaobecne>);
}

} // namespace tavelorn
