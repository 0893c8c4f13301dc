/*
 * Sums vending route statements into one row a machine that sets the drinks worked out from the
 * goods put in beside the counter pulses, the cups and the takings. VRATAUTOINF reads the
 * statements of the selected work area and hands them on machine by machine; Overview::addMachine
 * adds up the visits, with addItems for their goods, and inserts the row. The work area must
 * therefore be selected before the call. A result already built is selected again as it stands,
 * until DELAUTOINF removes it.
 */
#include "handles/sypohb.h"
#include "output/generator/report_data.h"
#include "platform/tables/work_areas.h"
#include "vending/reports/result_table.h"
#include "vending/reports/route_data.h"
#include "vending/reports/route_reports.h"

namespace tavelorn {
namespace {

const std::vector<std::pair<QString, QString>> overviewFields{
    {"VCISLO", "C 32"},   {"STAVNAP", "N 12,3"}, {"POCITADLO", "N 12,3"}, {"KELNAP", "N 12,3"},
    {"KELIMKY", "N 12,3"}, {"TRZNAP", "N 12,3"}, {"TRZBA", "N 12,3"},
};

/// What a machine consumed and earned over its statements.
struct Consumption {
    // tokens is money, the count times the token price of the day, so it can be added to takings.
    Decimal pulses, takings, tokens, drinks, cups, value;
};

class Overview {
public:
    void addMachine(std::span<const RouteStatement> statements, Cursor& result);

private:
    void addItems(const RouteStatement& statement, Consumption& sums, bool bySheet);

    // Kept for the whole run, as one Overview serves all the machines.
    RouteTables tables_;
    MachinePrices prices_;
};

void Overview::addItems(const RouteStatement& statement, Consumption& sums, bool bySheet) {
    for (const RouteItem& item : tables_.itemsOf(statement)) {
        const Commodity* commodity = tables_.commodityOf(item.code);
        if (!commodity)
            continue;
        // Cups are tested first, so an item that passes as cups adds neither drinks nor value.
        if (commodity->cups()) {
            sums.cups += item.quantity;
        } else if (commodity->ingredient()) {
            // The reference is the divisor below; an ingredient without one gives no drinks and no
            // value.
            if (commodity->reference.isZero())
                continue;
            const Decimal price =
                bySheet ? prices_.sheetOrItemPrice(commodity->code, item.code, statement.machine, statement.day)
                        : prices_.sheetOrItemPrice({}, item.code, statement.machine, statement.day);
            // With 5 put in, a reference of 0.01 and a price of 12, this gives 500 drinks and a
            // value of 6000.
            sums.drinks += item.quantity / commodity->reference;
            sums.value += item.quantity * price / commodity->reference;
        } else if (!commodity->reference.isZero()) {
            // Other goods add their stock cost to the value but no drinks; a zero reference leaves
            // them out.
            sums.value += item.quantity * tables_.stockCost(item.code);
        }
    }
}

void Overview::addMachine(std::span<const RouteStatement> statements, Cursor& result) {
    const RouteStatement& first = statements.front();
    if (!tables_.machine(first.machine))
        return;
    Consumption sums;
    // Starting from the first reading makes the first visit add 0: counters 100, 0, 180 give 80
    // pulses.
    Decimal previous = first.counter;
    for (const RouteStatement& statement : statements) {
        if (!statement.refill) {
            // A visit without a reading (0) has no pulses to give, and leaves the last reading standing.
            if (!previous.isZero() && !statement.counter.isZero())
                sums.pulses += statement.counter - previous;
            sums.takings += statement.takings;
            // Without the new model or prices for the machine, only pulses and takings are summed;
            // drinks, cups and value stay 0.
            if (prices_.newModel() || prices_.hasPrices(statement.machine)) {
                sums.tokens += statement.tokens * prices_.token(statement.machine, statement.day);
                addItems(statement, sums, !prices_.newModel());
            }
        }
        // Refills move the reading too: 100, a refill at 150, then 180 count 30 pulses.
        if (!statement.counter.isZero())
            previous = statement.counter;
    }
    // The drinks go in twice, once to stand against the counter and once against the cups.
    result.insert({{Field<QString>("VCISLO"), first.machine},
                   {Field<Decimal>("STAVNAP"), sums.drinks},
                   {Field<Decimal>("POCITADLO"), sums.pulses},
                   {Field<Decimal>("KELNAP"), sums.drinks},
                   {Field<Decimal>("KELIMKY"), sums.cups},
                   {Field<Decimal>("TRZNAP"), sums.value},
                   {Field<Decimal>("TRZBA"), sums.takings + sums.tokens}});
}

} // namespace

bool VRATAUTOINF(const Value&) {
    if (selectBuiltResult(consumptionOverviewAlias))
        return true;
    const QString source = workAreas::selected();
    if (source.isEmpty())
        throw Error("Není vybrána žádná tabulka výkazů, ze které by se přehled sestavil.");
    const std::vector<RouteStatement> statements = statementsOf(workAreas::get(source));
    Overview overview;
    Cursor& result = openRouteResult(consumptionOverviewAlias, overviewFields);
    forEachMachine(statements, [&](std::span<const RouteStatement> machine) { overview.addMachine(machine, result); });
    result.top();
    return true;
}

bool DELAUTOINF() {
    removeResult(consumptionOverviewAlias);
    return true;
}

} // namespace tavelorn
