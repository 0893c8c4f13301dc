#include "ledger/vat/vat_period.h"

#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "ledger/vat/vat_settlement.h"

namespace tavelorn {
namespace {

bool hasRows(Walk rows) {
    return rows.begin() != rows.end();
}

/// A settlement holds its period while a line on a VAT account names it as its open item; an undo takes
/// that from every line. A settlement of a period without VAT has no lines at all, and holds it too.
bool holdsItsPeriod(const Unit& books, const QStringList& vatAccountNumbers, const DocumentNumber& document) {
    Cursor byItem = books.open(uckohb::table, "saldono");
    for (const QString& account : vatAccountNumbers) {
        if (hasRows(byItem.startingWith(account, document)))
            return true;
    }
    Cursor byDocument = books.open(uckohb::table, "doklad");
    return !hasRows(byDocument.startingWith(document));
}

/// The settlement day of the latest settlement into the unit that still holds its period.
Date lastSettledIn(const Unit& target, const Unit& books, const QStringList& vatAccountNumbers) {
    Date latest;
    for (const Record& header : openHeaders(target).startingWith(Prefix{target.module() + target.number()})) {
        const Date settledOn = header[sypohb::phdat];
        if (header.padded(sypohb::prkod).startsWith(udprkod) && settledOn > latest &&
            holdsItsPeriod(books, vatAccountNumbers, header[sypohb::doklad]))
            latest = settledOn;
    }
    return latest;
}

} // namespace

VatPeriod vatPeriodOf(Date day, int payerKind) {
    const int months = payerKind == quarterlyPayer ? 3 : 1;
    const Date first(day.year(), (day.month() - 1) / months * months + 1, 1);
    return {first, first.addMonths(months - 1).lastOfMonth()};
}

VatPeriod nextUnsettledPeriod(const Unit& books, const QString& module, int payerKind, Date firstDay) {
    const QStringList accounts = vatAccounts(books);
    Date latest;
    for (const Record& unit : books.open(syjedn::table, "jednno").startingWith(module)) {
        if (unit[syjedn::ucno] != books.sets().accounting)
            continue;
        if (const std::optional<Unit> target = Unit::find(books.firm(), module, unit[syjedn::jednno]))
            latest = std::max(latest, lastSettledIn(*target, books, accounts));
    }
    if (latest.isEmpty())
        return vatPeriodOf(firstDay, payerKind);
    return vatPeriodOf(vatPeriodOf(latest, payerKind).to + 1, payerKind);
}

} // namespace tavelorn
