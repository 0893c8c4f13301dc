#include "accounting/codelists/stock_lists.h"

#include "core/context/session.h"
#include "handles/card_fields.h"
#include "handles/customer_discount_fields.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {

Layout skporeed::fields() {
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

Layout zslevydet::fields() {
    using namespace customer_discount_fields;
    const Unit here = Unit::current();
    return Form{
        {"Kód položky", field(kod).enabled(false)},
        {"Začátek \\<platnosti", field(platiod)},
        {"Zákazník", field<novecombo>(prkod)
                         .from(here, obprtn::table, "partner", {obprtn::kod, obprtn::nazev})
                         .predpona(here.partnerUnit())
                         .isupper()
                         .iprazdne()},
        {"Sleva", field(sleva).mask("9 999.99")},
    };
}

void zslevydet::initform() {
    if (!novaveta)
        return;
    record().set(customer_discount_fields::kod, card()[card_fields::kod]);
    record().set(customer_discount_fields::platiod, session().gdatum);
}

} // namespace tavelorn
