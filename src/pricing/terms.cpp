/*
 * Translates stored rows into pricing terms: a document's header into its Terms, a partner's card
 * into a price modifier.
 */
#include "pricing/terms.h"

#include "handles/obprtn.h"
#include "handles/sypohb.h"

namespace tavelorn {

QString PriceType::modifierOf(const Record& partner) {
    if (partner[obprtn::ozcena])
        return "X";
    // A value such as 1 or 12 gives no modifier, so the result never exceeds the single character
    // that PriceType::of reads back.
    if (const int markup = partner[obprtn::onakprir]; markup >= 2 && markup <= 9)
        return QString::number(markup);
    return {};
}

Currency currencyOf(const Record& header) {
    return {header[sypohb::mena], header[sypohb::kurzmn]};
}

Terms termsOf(const Record& header) {
    return {.priceType = PriceType::of(header[sypohb::cena]),
            .date = header[sypohb::vystdat],
            .currency = currencyOf(header),
            .partner = header[sypohb::prkod],
            .discount = {header[sypohb::slevproc], DiscountKind(header[sypohb::slevsk]),
                         header[sypohb::slevtyp]}};
}

} // namespace tavelorn
