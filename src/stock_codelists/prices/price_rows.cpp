/*
 * Finds the price or discount row to stand on and the currency of prices, which is empty when no
 * accounting unit is found.
 */
#include "stock_codelists/prices/price_rows.h"

#include "handles/syjedn.h"

namespace tavelorn {

void goToRowInForce(Cursor& rows) {
    const auto isBasic = [](const Record& row) {
        const auto isBlank = [&](const QString& field) {
            return !row.has(field) || row.value(field).isEmpty();
        };
        return isBlank("MENA") && isBlank("MJEDN");
    };
    const auto isInForce = [&](const Record& row) {
        return isBasic(row) && row.value("PLATIOD").as<Date>() <= session().gdatum;
    };
    // With rows from 1 June, 1 March and 1 January and a working date of 15 April, the first
    // search stops at 1 March.
    if (!rows.locate(isInForce) && !rows.locate(isBasic))
        rows.top();
}

QString currencyOfPrices(const Unit& unit) {
    const auto books = Unit::find(unit.firm(), "UC", unit.sets().stock);
    return books ? books->row()[syjedn::mena] : QString();
}

} // namespace tavelorn
