#include "bank/payment_order_export.h"

#include "bank/export/writers.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

/// A cancelled order keeps its row with zero amounts; a bank has nothing to pay for it.
bool isCancelled(const Record& order) {
    return order[sypohb::devcastka].isZero();
}

/// The sending unit's row. A payment-order unit that names no account of its own sends from the account of
/// the bank unit that settles its orders, which the firm has entered there once.
Record sendingUnit(const Unit& unit) {
    Record row = unit.row();
    if (!row[syjedn::ucet2].isZero())
        return row;
    if (const std::optional<Unit> bank =
            Unit::find(unit.firm(), row[syjedn::omodul].trimmed(), row[syjedn::ojednno].trimmed())) {
        const Record account = bank->row();
        row.set({{syjedn::ucet1, account[syjedn::ucet1]},
                 {syjedn::ucet2, account[syjedn::ucet2]},
                 {syjedn::ucet3, account[syjedn::ucet3]}});
    }
    return row;
}

} // namespace

bank::PaymentOrderList paymentOrderList(const Unit& unit, Cursor& orders) {
    bank::PaymentOrderList list{.unit = sendingUnit(unit),
                                .firm = firmRow(),
                                .workingDate = session().gdatum,
                                .today = Clock::today(),
                                .homeCurrency = unit.homeCurrency()};
    for (const Record& order : orders.all())
        list.orders.push_back(order);
    orders.goToEnd();
    return list;
}

Value writePaymentOrders(const QString& writer, const QString& path) {
    const bank::PaymentOrderWriter write = bank::paymentOrderWriter(writer);
    if (!write)
        throw NotAvailable(writer);
    Cursor& orders = workAreas::get(workAreas::selected());
    try {
        return Value(write(path, paymentOrderList(Unit::current(), orders)).path);
    } catch (const bank::ForeignCurrencyOrders& refused) {
        const Scope lent{{"mena", refused.currency}, {"doklady", refused.documents.join(u", ")}};
        Chyba("EXPORT", 11);
        return Value(false);
    }
}

void exportPaymentOrders(const Unit& unit, const Cursor& shown) {
    Cursor all = shown.clone();
    Cursor chosen = MkDoc(shown);
    for (const Record& order : all.all()) {
        if (!isCancelled(order))
            chosen.insert(order);
    }
    chosen.top();
    const UnitScope sender(unit);
    const QString alias = uniqueName();
    const Alias orders(alias, chosen);
    showWindow("mainexport", {uniqueName(), alias, paymentOrderKinds, QString()});
}

} // namespace tavelorn
