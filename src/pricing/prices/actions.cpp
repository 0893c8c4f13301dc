/*
 * Finds an item's promotion in a single table. Rows under the code, currency and measure are
 * walked until one passes both the partner and the date test; a given location is then looked up,
 * and its non-zero figures are laid over that result.
 */
#include "pricing/prices/actions.h"

#include "handles/skacen.h"

namespace tavelorn {
namespace {

bool isOpenTo(const Record& row, const QString& partner) {
    if (partner.isEmpty() || !row.has(skacen::prkod) || row[skacen::prkod].isEmpty())
        return true;
    const int length = row[skacen::uroven];
    if (length == 0)
        return row[skacen::prkod] == partner;
    // `uroven` is the number of leading characters that must agree: at 3, a row for AB12 is open
    // to AB19, as both are cut to AB1.
    return row[skacen::prkod].leftJustified(length, u' ', true) == partner.leftJustified(length, u' ', true);
}

/// The first and last day count only when both are given.
bool runsOn(const Record& row, Date date) {
    const Date from = row[skacen::datumod], to = row[skacen::datumdo];
    if (from.isEmpty())
        return !to.isEmpty() && date < to;
    return to.isEmpty() ? date > from : from <= date && date <= to;
}

} // namespace

Action actionFor(const Unit& unit, const ActionQuery& query) {
    if (!unit.has(skacen::table))
        return {};
    Cursor rows = unit.open(skacen::table, "kod");
    Action action;
    for (const Record& row : rows.startingWith(query.code, query.currency, query.measure)) {
        if (isOpenTo(row, query.partner) && runsOn(row, query.date)) {
            action = {row[skacen::cena], row[skacen::sleva]};
            break;
        }
    }
    if (query.location.isEmpty() || !rows.has(skacen::lokace))
        return action;

    rows.orderBy("lkod").seek(query.location, query.code, query.currency, query.measure);
    // A zero leaves the figure found above, so price and discount can come from different rows.
    if (!rows[skacen::cena].isZero())
        action.price = rows[skacen::cena];
    if (!rows[skacen::sleva].isZero())
        action.discount = rows[skacen::sleva];
    return action;
}

} // namespace tavelorn
