#include "cards/module.h"

#include "cards/general/registration.h"
#include "cards/polygraphy/registration.h"
#include "cards/punching/registration.h"
#include "cards/tacking/registration.h"

namespace tavelorn {

void registerCards(Registry& names) {
    registerPunching(names);
    registerTacking(names);
    registerPolygraphy(names);
    registerGeneralOperation(names);
}

} // namespace tavelorn
