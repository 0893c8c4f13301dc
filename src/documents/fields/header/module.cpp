#include "documents/fields/header/module.h"

#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/header_dates.h"
#include "documents/fields/header/partner_fill.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerHeaderFields(Registry& names) {
    names.routine("V_PRKOD", &V_PRKOD);
    names.routine("V_VYSTDAT", &V_VYSTDAT);
    names.routine("W_KURZMN", &W_KURZMN);
}

} // namespace tavelorn
