/*
 * Binds the names qvt06 and qvt08 to their window classes in the registry passed in.
 */
#include "wire/materials/registration.h"

#include "platform/formula/registry.h"
#include "wire/materials/new_code_window.h"
#include "wire/materials/stock_code_window.h"

namespace tavelorn {

void registerWireMaterials(Registry& names) {
    names.window<qvt06>("qvt06");
    names.window<qvt08>("qvt08");
}

} // namespace tavelorn
