#include "documents/posting/exchange_differences.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/posting/ledger_lines.h"
#include "documents/saving/item_kind.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"
#include "platform/tables/transaction.h"

namespace tavelorn {
namespace {

constexpr int noAccountForDifference = 22; ///< the message of the group UCKONT

// Each of these is what the line's home amount must grow by. The sums of the open item include the line.

/// An invoice is settled at its own rate, and the last payment leaves nothing of it at home either.
Decimal correctionForInvoice(const Record& invoice, const Record& line) {
    const Decimal total = invoice[sypohb::devcastka];
    if (invoice[sypohb::devuhraz] - invoice[sypohb::devpouzit] == total) {
        const Decimal rest = invoice[sypohb::castka] - invoice[sypohb::uhraz] + invoice[sypohb::pouzit];
        return line[uckohb::ucstr] == invoice[sypohb::ucstr] ? -rest : rest;
    }
    if (total.isZero())
        return 0;
    return (line[uckohb::scastka] * invoice[sypohb::castka] / total).rounded(2) - line[uckohb::castka];
}

/// An advance comes in at the rate of its day, and is drawn at the average rate of what is left of it.
Decimal correctionForOrder(const Record& order, const Record& line) {
    const bool draws = line[uckohb::ucstr] == order[sypohb::ucstr];
    const Decimal left = order[sypohb::devuhraz] - order[sypohb::devpouzit];
    const Decimal leftAtHome = order[sypohb::uhraz] - order[sypohb::pouzit];
    if (left.isZero())
        return draws ? leftAtHome : -leftAtHome;
    const Decimal before = left + line[uckohb::scastka];
    if (!draws || before.isZero())
        return 0;
    return ((leftAtHome + line[uckohb::castka]) * line[uckohb::scastka] / before).rounded(2) -
           line[uckohb::castka];
}

/// `owner` is the unit of the open item.
Decimal correctionOf(const Unit& owner, const Record& line) {
    const QString home = owner.homeCurrency();
    const bool itemIsHome = line[uckohb::smena] == home;
    Cursor headers = openHeaders(owner);
    if (!owner.moduleRow()[symods::uhraz] || line[uckohb::scastka].isZero() ||
        (itemIsHome && line[uckohb::dmena] == home) || !headers.seek(line[uckohb::saldo]))
        return 0;

    const Record item = headers.record();
    const bool isInvoice = owner.moduleRow()[symods::uchlav];
    if (!itemIsHome)
        return isInvoice ? correctionForInvoice(item, line) : correctionForOrder(item, line);

    const bool paysOrder = !isInvoice && line[uckohb::ucstr] != item[sypohb::ucstr];
    const bool leavesOnlyHomeRest =
        item[sypohb::devuhraz] == item[sypohb::devpouzit] && item[sypohb::uhraz] != item[sypohb::pouzit];
    if ((paysOrder && !leavesOnlyHomeRest) || !headers.seek(line[uckohb::doklad]))
        return 0;
    return line[uckohb::scastka] - line[uckohb::castka];
}

QString accountOfCurrency(const Unit& owner, const Record& line, bool debit) {
    const QString itemCurrency = line[uckohb::smena];
    const bool isForeign = !itemCurrency.isEmpty() && itemCurrency != owner.homeCurrency();
    Cursor currencies = owner.open(ucmeny::table, "mena");
    currencies.seek(isForeign ? itemCurrency : line[uckohb::dmena]);
    return currencies[debit ? ucmeny::ucetkzt : ucmeny::ucetkzi];
}

/// The line that makes up for the correction: a loss or a gain, or with KZCCA a signed amount on the paying
/// side.
Record differenceLine(const Unit& owner, const Record& line, Decimal correction) {
    const bool keepsSide = Ispris("KZCCA", placeOf(owner));
    const bool debit = line[uckohb::ucstr] == (keepsSide || correction < 0);
    QString account;
    if (keepsSide)
        account = debit ? IsprisText("CCAKZMD", placeOf(owner)) : IsprisText("CCAKZDAL", placeOf(owner));

    return Record(line).set(
        {{uckohb::pricina, "D"},
         {uckohb::ucetno, account.isEmpty() ? accountOfCurrency(owner, line, debit) : account},
         {uckohb::ucstr, debit},
         {uckohb::castka, keepsSide ? -correction : correction.abs()},
         {uckohb::dcastka, 0},
         {uckohb::scastka, 0},
         {uckohb::saldo, {}},
         {uckohb::odkazc, line[uckohb::ident]}});
}

/// Stands on the line's live difference from an earlier run, or at the end.
Cursor earlierDifference(const Unit& unit, const Record& line) {
    Cursor lines = unit.open(uckohb::table, "ident");
    if (!lines.seek(line[uckohb::odkazc]) || lines[uckohb::pricina] != "D" || lines[uckohb::zruseno])
        lines.goToEnd();
    return lines;
}

} // namespace

bool KurzRozdil(const Unit& unit, const QString& ident) {
    Cursor paying = unit.open(uckohb::table, "ident");
    if (!paying.seek(ident) || paying[uckohb::zruseno])
        return true;
    Record line = paying.record();
    const std::optional<Unit> owner = Unit::of(unit.firm(), line[uckohb::saldo]);
    const Decimal correction = owner ? correctionOf(*owner, line) : 0;
    Cursor earlier = earlierDifference(unit, line);
    if (correction.isZero() && earlier.atEnd())
        return true;

    const Record difference = correction.isZero() ? Record() : differenceLine(*owner, line, correction);
    const bool lacksAccount = !correction.isZero() && difference[uckohb::ucetno].isEmpty();
    Transaction together(unit.firm());
    if (correction.isZero() || lacksAccount) {
        if (!earlier.atEnd())
            cancelLine(unit, earlier);
        line.set(uckohb::odkazc, {});
    } else {
        line.set(uckohb::odkazc, storeLine(unit, earlier, difference)[uckohb::ident]);
        line.add(uckohb::castka, correction);
    }
    if (lacksAccount) {
        cancelLine(unit, paying);
        Chyba("UCKONT", noAccountForDifference, {.afterTransaction = true});
    } else {
        paying.update(line, WriteContext(unit));
    }
    together.commit();
    return !lacksAccount;
}

} // namespace tavelorn
