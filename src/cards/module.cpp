#include "cards/module.h"

namespace tavelorn {

void registerCards(Registry& /*names*/) {}

} // namespace tavelorn
