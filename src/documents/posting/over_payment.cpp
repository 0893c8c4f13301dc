#include "documents/posting/over_payment.h"

#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

/// Each but `Fits` is the message of that number in the group UCKONT.
enum class Finding { Fits = 0, NoOpenItem = 7, OverPaid, OverPaymentRefused, CrossesZero = 12 };

/// What posting the amount would do to the open item as it stands now, and the amount that would settle it.
struct Standing {
    Finding finding = Finding::Fits;
    Decimal left;
};

Standing standingOf(Database& firm, Decimal amount, const DocumentNumber& openItem, Settling settling) {
    const std::optional<Unit> unit = Unit::of(firm, openItem);
    std::optional<Cursor> headers = unit ? std::optional(openHeaders(*unit)) : std::nullopt;
    if (!headers || !headers->seek(openItem))
        return {Finding::NoOpenItem};
    const Record& module = unit->moduleRow();
    if (module[symods::saldo] && !module[symods::issklad] && !isTravel(module))
        return {};

    const Record header = headers->record();
    const Decimal total = header[sypohb::devcastka];
    const Decimal settled = header[sypohb::devuhraz] - header[sypohb::devpouzit];
    const Decimal afterwards = settling == Settling::Pays ? settled + amount : settled - amount;
    const int direction = total < 0 ? -1 : 1;
    if (direction * afterwards <= direction * total)
        return {direction * afterwards < 0 ? Finding::CrossesZero : Finding::Fits};
    const bool isPermitted = unit->row()[syjedn::preplatek];
    // The amount that brings the settled sum exactly to the item's amount; a drawing lowers the sum, so its
    // sign is turned against a payment's.
    const Decimal left = settling == Settling::Pays ? total - settled : settled - total;
    return {isPermitted ? Finding::OverPaid : Finding::OverPaymentRefused, left};
}

} // namespace

Decimal Kontrprepl(Database& firm, Decimal amount, const DocumentNumber& openItem, Settling settling,
                   OverPayment overPayment) {
    const Standing standing = standingOf(firm, amount, openItem, settling);
    const bool over =
        standing.finding == Finding::OverPaid || standing.finding == Finding::OverPaymentRefused;
    if (over && overPayment == OverPayment::Limit)
        return settling == Settling::Pays ? amount : standing.left;
    if (standing.finding != Finding::Fits)
        Chyba("UCKONT", int(standing.finding));
    return standing.finding == Finding::OverPaymentRefused ? Decimal(0) : amount;
}

bool overPaymentRefused(Database& firm, Decimal amount, const DocumentNumber& openItem, Settling settling) {
    return standingOf(firm, amount, openItem, settling).finding == Finding::OverPaymentRefused;
}

} // namespace tavelorn
