#include "reports/stock/stock_reports.h"

#include "core/context/session.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "reports/result_tables.h"
#include "reports/stock/stock_source.h"

#include <functional>

namespace tavelorn {
namespace {

using Qualifies = std::function<bool(const std::vector<Record>& items)>;

Decimal levels(const Record& item) {
    return item[skpzhb::mnobje] + item[skpzhb::mnreze] + item[skpzhb::mnblok] + item[skpzhb::mnpovo];
}

/// The requests of the stock set of the unit that is current, which is that of the last module window.
Cursor orderItems() {
    const Unit current = stockUnit();
    const QString set = current.row()[syjedn::skno];
    if (set.trimmed().isEmpty())
        return current.open(skpzhb::table, "cislopz");
    Sets sets = current.sets();
    sets.stock = set;
    return Unit(current.firm(), sets).open(skpzhb::table, "cislopz");
}

/// Copies the orders of the source whose items qualify, in the source's order; an order without items never
/// does.
void listOrders(const QString& alias, const Qualifies& qualifies) {
    if (selectBuiltResult(alias))
        return;
    Cursor& source = selectedSource();
    Cursor result = makeScratchTable(source.shape()->definition().fields);
    Cursor items = orderItems();
    Cursor orders = source.clone();
    for (const Record& order : orders.all()) {
        const std::vector<Record> ofOrder =
            items.startingWith(Prefix{order.padded(sypohb::doklad)}).records();
        if (!ofOrder.empty() && qualifies(ofOrder))
            result.insert(order);
    }
    openResult(alias, std::move(result));
}

/// Orders with quantities still on the requirement levels, whose items are not over-served.
bool GENOBJDOD(std::optional<bool> allTypes) {
    listOrders("DocObjDod", [all = allTypes.value_or(false)](const std::vector<Record>& items) {
        Decimal open;
        Decimal remainder;
        for (const Record& item : items) {
            if (all || item[skpzhb::typ] == u"SK")
                open += levels(item);
            remainder += item[skpzhb::mnoz] - (item[skpzhb::dodano] + levels(item));
        }
        return !open.isZero() && !(remainder < Decimal(0));
    });
    return true;
}

/// Orders with items still ordered, reserved or blocked.
bool GENOBJSPL() {
    listOrders("DocObjSpl", [](const std::vector<Record>& items) {
        Decimal waiting;
        for (const Record& item : items)
            waiting += item[skpzhb::mnobje] + item[skpzhb::mnreze] + item[skpzhb::mnblok];
        return !waiting.isZero();
    });
    return true;
}

/// Orders with items permitted or delivered beyond what is invoiced.
bool GENOBJFAK() {
    listOrders("DocObjFak", [](const std::vector<Record>& items) {
        return std::ranges::any_of(items, [](const Record& item) {
            return item[skpzhb::mnpovo] + item[skpzhb::dodano] - item[skpzhb::mnozuc] > Decimal(0);
        });
    });
    return true;
}

} // namespace

void registerOrderLists(Registry& names) {
    names.routine("GENOBJDOD", &GENOBJDOD);
    names.routine("GENOBJSPL", &GENOBJSPL);
    names.routine("GENOBJFAK", &GENOBJFAK);
    names.routine("RMOBJDOD", [] { return removeResult("DocObjDod"), true; });
    names.routine("RMOBJSPL", [] { return removeResult("DocObjSpl"), true; });
    names.routine("RMOBJFAK", [] { return removeResult("DocObjFak"), true; });
}

} // namespace tavelorn
