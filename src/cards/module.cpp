#include "cards/module.h"

#include "cards/printing/registration.h"
#include "cards/punching/registration.h"

namespace tavelorn {

void registerCards(Registry& names) {
    registerPunching(names);
    registerPrinting(names);
}

} // namespace tavelorn
