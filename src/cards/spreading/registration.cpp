#include "cards/spreading/registration.h"

#include "cards/spreading/overhead_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerSpreading(Registry& names) {
    names.window<korvarezie, QString>("korvarezie");
}

} // namespace tavelorn
