/*
 * Makes the combined register window creatable by its name, from three strings for its
 * constructor.
 */
#include "field_service/register/registration.h"

#include "field_service/register/combined_register.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerCombinedRegister(Registry& names) {
    names.window<kelmservis, QString, QString, QString>("kelmservis");
}

} // namespace tavelorn
