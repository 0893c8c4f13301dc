/*
 * Makes the VAT report exchange and the mailed exchange callable by name, turning omitted
 * arguments into empty texts.
 */
#include "exchange/vat/vat_exchange.h"

#include "exchange/vat/mailed_exchange.h"
#include "exchange/vat/vat_reports.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerVatExchange(Registry& names) {
    // An empty report makes EXPHLDPH ask for the number, and an empty set means the session's own.
    names.routine("EXPHLDPH", [](std::optional<QString> report, std::optional<QString> set) {
        EXPHLDPH(report.value_or(""), set.value_or(""));
    });
    names.routine("IMPHLDPH", [](std::optional<QString> file, std::optional<QString> set) {
        IMPHLDPH(file.value_or(""), set.value_or(""));
    });
    names.routine("AUTOPOSLIEXP", &AUTOPOSLIEXP);
    names.routine("AUTOCTIEXP", &AUTOCTIEXP);
}

} // namespace tavelorn
