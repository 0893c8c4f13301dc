#include "cards/module.h"

#include "cards/finishing/registration.h"
#include "cards/punching/registration.h"
#include "cards/stock/registration.h"

namespace tavelorn {

void registerCards(Registry& names) {
    registerPunching(names);
    registerCardStock(names);
    registerFinishing(names);
}

} // namespace tavelorn
