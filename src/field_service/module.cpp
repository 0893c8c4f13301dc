#include "field_service/module.h"

#include "field_service/overviews/registration.h"

namespace tavelorn {

void registerFieldService(Registry& names) {
    registerPartnerOverviews(names);
}

} // namespace tavelorn
