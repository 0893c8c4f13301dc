#include "cards/module.h"

#include "cards/inspection/registration.h"
#include "cards/machines/registration.h"
#include "cards/printing/registration.h"
#include "cards/punching/registration.h"

namespace tavelorn {

void registerCards(Registry& names) {
    registerPunching(names);
    registerPrinting(names);
    registerMachines(names);
    registerInspection(names);
}

} // namespace tavelorn
