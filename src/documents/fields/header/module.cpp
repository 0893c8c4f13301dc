#include "documents/fields/header/module.h"

#include "documents/fields/header/cost_fields.h"
#include "documents/fields/header/descriptions.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/header_dates.h"
#include "documents/fields/header/partner_fill.h"
#include "documents/fields/header/product.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerHeaderFields(Registry& names) {
    names.routine("V_PRKOD", &V_PRKOD);
    names.routine("V_VYSTDAT", &V_VYSTDAT);
    names.routine("W_KURZMN", &W_KURZMN);
    names.routine("W_STREDIS", &W_STREDIS);
    names.routine("V_KODSEST", &V_KODSEST);
    names.routine("V_KSSEST", &V_KSSEST);
    names.routine("V_UCETNO", &V_UCETNO);
    names.routine("V_POPIS", &V_POPIS);
}

} // namespace tavelorn
