#include "accounting/codelists/work_statement_list.h"

#include "core/access/rights.h"

namespace tavelorn {

syvyka::syvyka(const ListCall& given) : sycisl(given) {
    // The cost centres that a user sees are the list's business, whatever the caller asked for.
    call.filter.clear();
}

Formula syvyka::condition() const {
    if (Ispris("VSECHNASTR", {.module = "SY", .list = "VYKA", .unit = "00"}))
        return sycisl::condition();
    // An empty cost centre begins every other, so such a user sees all rows.
    const Formula own = Formula("STREDISKO = reg_stredisko")
                            .with("reg_stredisko", IsprisText("STREDISKO", {.module = "UC"}).trimmed());
    return bothOf(sycisl::condition(), own);
}

} // namespace tavelorn
