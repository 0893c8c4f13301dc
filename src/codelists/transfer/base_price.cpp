#include "codelists/transfer/base_price.h"

#include "core/context/unit.h"
#include "handles/audit.h"
#include "handles/skcsci.h"

namespace tavelorn {

Cursor openPricesDescending(TableStem table) {
    Cursor prices = openTable(table, "kod", Direction::Descending);
    prices.setTest([](const Record& row) { return !row[skcsci::zruseno]; });
    return prices;
}

std::optional<Record> basePriceRow(Cursor& prices, const QString& code, const QString& currency, Date day) {
    if (!prices.seek(code, currency)) {
        // Blank and the home currency's code are the same money, so either serves the other; a row of
        // another currency is no base, since its prices copied beside the new one would read as the new
        // one's currency, a price in crowns as one in euros.
        const QString home = Unit::current().homeCurrency();
        const auto isHome = [&](const QString& other) { return other.isEmpty() || other == home; };
        if (!isHome(currency))
            return std::nullopt;
        for (const Record& row : prices.startingWith(code)) {
            if (isHome(row[skcsci::mena]))
                return row;
        }
        return std::nullopt;
    }
    if (prices.seek(code, currency, QString(), day))
        return prices.record();
    if (currency.isEmpty()) {
        for (const Record& row : prices.startingWith(code, QString(), QString())) {
            if (row[skcsci::platiod] < day)
                return row;
        }
    }
    return prices.seek(code, currency, QString()) ? std::optional(prices.record()) : std::nullopt;
}

Record asNewPriceRow(const Cursor& prices, const Record& model) {
    Record row = prices.newRecord();
    for (int at = 0; at < row.structure().size(); ++at) {
        const QString name = row.structure()[at].name;
        if (model.has(name))
            row.setAt(at, model.value(name));
    }
    for (const Field<QString> who : {audit::zadaval, audit::opravil})
        row.set(who, QString());
    for (const Field<DateTime> when : {audit::datzada, audit::datopra})
        row.set(when, DateTime());
    row.set(skcsci::nrrec, 0).set(skcsci::zmena, false).set(skcsci::zruseno, false);
    return row;
}

} // namespace tavelorn
