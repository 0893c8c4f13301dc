/*
 * Lays out two small editors: a pair of item codes, both picked from one item table, and a
 * description code with its text.
 */
#include "accounting/codelists/stock_lists.h"

#include "handles/skcisl.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {

Layout skporeed::fields() {
    // One builder serves both codes, so their source table and options stay alike.
    const auto item = [this](Field<QString> code) -> novecombo& {
        return field<novecombo>(code)
            .from(unit(), skcisl::table, "kod", {skcisl::kod, skcisl::popis})
            .isupper()
            .iprazdne()
            .width(16);
    };
    return Form{
        {"Kód cílové položky", item(skpore::kod)},
        {"Kó\\<d vzorové položky", item(skpore::relkod)},
    };
}

Layout skdeed::fields() {
    return Form{
        {"Kód popisu", field(skdesc::descr).upper()},
        {"Popis", field(skdesc::popis).width(60).lines(4).stretch(1)},
    };
}

} // namespace tavelorn
