#include "documents/posting/over_payment.h"

#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

/// Each is the message of that number in the group UCKONT.
enum class Finding { NoOpenItem = 7, OverPaid, OverPaymentRefused, CrossesZero = 12 };

void tell(Finding finding) {
    Chyba("UCKONT", int(finding));
}

} // namespace

Decimal Kontrprepl(Database& firm, Decimal amount, const DocumentNumber& openItem, Settling settling,
                   OverPayment overPayment) {
    const std::optional<Unit> unit = Unit::of(firm, openItem);
    std::optional<Cursor> headers = unit ? std::optional(openHeaders(*unit)) : std::nullopt;
    if (!headers || !headers->seek(openItem)) {
        tell(Finding::NoOpenItem);
        return amount;
    }
    const Record& module = unit->moduleRow();
    if (module[symods::saldo] && !module[symods::issklad] && !isTravel(module))
        return amount;

    const Record header = headers->record();
    const Decimal total = header[sypohb::devcastka];
    const Decimal settled = header[sypohb::devuhraz] - header[sypohb::devpouzit];
    const Decimal afterwards = settling == Settling::Pays ? settled + amount : settled - amount;
    const int direction = total < 0 ? -1 : 1;

    if (direction * afterwards <= direction * total) {
        if (direction * afterwards < 0)
            tell(Finding::CrossesZero);
        return amount;
    }
    if (overPayment == OverPayment::Limit)
        return settling == Settling::Pays ? amount : total - settled;
    const bool isPermitted = unit->row()[syjedn::preplatek];
    tell(isPermitted ? Finding::OverPaid : Finding::OverPaymentRefused);
    return isPermitted ? amount : 0;
}

} // namespace tavelorn
