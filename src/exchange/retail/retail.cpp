/*
 * Ties two routine names to the retail functions, with an empty text for a file name left out.
 */
#include "exchange/retail/retail.h"

#include "exchange/retail/retail_export.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerRetailExport(Registry& names) {
    names.routine("EXPVIPOR", [](std::optional<QString> file) { return EXPVIPOR(file.value_or("")); });
    names.routine("VRATKODDLESKUP", &VRATKODDLESKUP);
}

} // namespace tavelorn
