/*
 * Makes the customer hooks callable from formulas under their own names, passing arguments and
 * answers through unchanged.
 */
#include "field_service/hooks/registration.h"

#include "field_service/hooks/customer_hooks.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerCustomerHooks(Registry& names) {
    names.routine("KKELMVYKAZ", [](const QString& window) { return KKELMVYKAZ(window); });
    names.routine("ZDHVCISLO", [] { return ZDHVCISLO(); });
    names.routine("KORVAVYKOD", [](const QString& code) { return KORVAVYKOD(code); });
}

} // namespace tavelorn
