/*
 * Ties two import routine names to their functions; a missing file name becomes an empty text, a
 * missing shift an empty value.
 */
#include "exchange/rates/rates.h"

#include "exchange/rates/rate_import.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerRateLists(Registry& names) {
    names.routine("IMPROKURZYCNB",
                  [](std::optional<QString> file) { return IMPROKURZYCNB(file.value_or("")); });
    names.routine("IMPDEKURZYCNB",
                  [](std::optional<Value> shift) { return IMPDEKURZYCNB(shift.value_or(Value())); });
}

} // namespace tavelorn
