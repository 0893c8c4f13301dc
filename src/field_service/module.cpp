/*
 * Passes one registry through the four parts of the field service in turn, and each part enters
 * its own names in it.
 */
#include "field_service/module.h"

#include "field_service/consumption/registration.h"
#include "field_service/hooks/registration.h"
#include "field_service/overviews/registration.h"
#include "field_service/register/registration.h"

namespace tavelorn {

void registerFieldService(Registry& names) {
    registerPartnerOverviews(names);
    registerCombinedRegister(names);
    registerConsumption(names);
    registerCustomerHooks(names);
}

} // namespace tavelorn
