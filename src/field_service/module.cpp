#include "field_service/module.h"

#include "field_service/consumption/consumption_window.h"
#include "field_service/hooks/customer_hooks.h"
#include "field_service/overviews/registration.h"
#include "field_service/register/combined_register.h"

namespace tavelorn {

void registerFieldService(Registry& names) {
    registerPartnerOverviews(names);
    registerCombinedRegister(names);
    registerConsumption(names);
    registerCustomerHooks(names);
}

} // namespace tavelorn
