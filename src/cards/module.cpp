#include "cards/module.h"

namespace tavelorn {

void registerCards(Registry&) {}

} // namespace tavelorn
