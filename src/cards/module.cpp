#include "cards/module.h"

#include "cards/punching/registration.h"

namespace tavelorn {

void registerCards(Registry& names) {
    registerPunching(names);
}

} // namespace tavelorn
