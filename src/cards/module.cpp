#include "cards/module.h"

#include "cards/general/registration.h"
#include "cards/polygraphy/registration.h"
#include "cards/punching/registration.h"

namespace tavelorn {

void registerCards(Registry& names) {
    registerPunching(names);
    registerPolygraphy(names);
    registerGeneralOperation(names);
}

} // namespace tavelorn
