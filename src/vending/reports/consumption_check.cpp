#include "output/generator/report_data.h"
#include "platform/tables/work_areas.h"
#include "vending/reports/result_table.h"
#include "vending/reports/route_data.h"
#include "vending/reports/route_reports.h"

namespace tavelorn {
namespace {

const std::vector<std::pair<QString, QString>> checkFields{
    {"VCISLO", "C 32"},      {"PRKOD", "C 10"},     {"PNAPOJE", "N 12,3"}, {"SNAPOJE", "N 12,3"},
    {"PKELIMKY", "N 12,3"},  {"SKELIMKY", "N 12,3"}, {"PCENY", "N 12,2"},  {"SCENY", "N 12,2"},
    {"RCENY", "N 12,2"},     {"PRUMCENA", "N 12,2"}, {"DATUM", "D"},
};

/// A machine at one customer: what its consumption should have given against what its counter and takings show.
struct Placement {
    QString partner;
    Date day;           ///< of the last statement counted
    Decimal average;    ///< the mean drink price
    Decimal drinks;     ///< by consumption
    Decimal byCounter;  ///< drinks by the counter, less the test pulses
    Decimal cups;       ///< used
    Decimal value;      ///< of the consumption at drink prices
    Decimal takings;    ///< with the tokens at the token price
    Decimal atAverage;  ///< with the tokens at the mean drink price
    Date takingsDay;    ///< of its last visit with takings, for a machine of packaged goods
};

/// What a machine of packaged goods carries from visit to visit, over its placements: the goods of the last
/// visit, those left in the machine, those put in since the last visit with takings, and what was in the
/// machine after that visit.
struct Goods {
    Decimal lastQuantity, lastValue, leftQuantity, leftValue, pendingQuantity, pendingValue;
    Decimal correctionQuantity, correctionValue;
};

class ConsumptionCheck {
public:
    ConsumptionCheck(Cursor& result, const DayBounds& period) : result_(result), period_(period) {}

    void addMachine(std::span<const RouteStatement> statements);

private:
    void countGoods(const RouteStatement& statement, Goods& goods);

    Cursor& result_;
    DayBounds period_;
    RouteTables tables_;
    MachinePrices prices_;
    DrinkCount drinks_{tables_, prices_};
};



void ConsumptionCheck::countGoods(const RouteStatement& statement, Goods& goods) {
    goods.lastQuantity = goods.lastValue = {};
    const std::vector<RouteItem> items = tables_.itemsOf(statement);
    if (items.empty())
        return;
    goods.leftQuantity = goods.leftValue = {};
    for (const RouteItem& item : items) {
        const Commodity* commodity = tables_.commodityOf(item.code);
        if (!commodity || commodity->group.isEmpty())
            continue;
        const Decimal price = prices_.drink(commodity->code, item.code, statement.machine, statement.day);
        if (commodity->ingredient()) {
            goods.lastQuantity += item.quantity;
            goods.leftQuantity += item.left;
        }
        // The price is a drink's: what is left is counted in drinks as what was put in, by the commodity's
        // quantity a drink, so that the two can be taken from each other.
        if (!commodity->reference.isZero()) {
            goods.lastValue += item.quantity * price / commodity->reference;
            goods.leftValue += item.left * price / commodity->reference;
        }
    }
    goods.pendingQuantity += goods.lastQuantity;
    goods.pendingValue += goods.lastValue;
}

void ConsumptionCheck::addMachine(std::span<const RouteStatement> statements) {
    const QString& machine = statements.front().machine;
    const std::optional<Record> device = tables_.machine(machine);
    if (!device)
        return;
    const bool packaged = sellsPackagedGoods(*device);
    std::vector<Placement> placements{{.partner = statements.front().partner}};
    std::optional<std::size_t> current;
    Goods goods;
    Decimal previous;
    // A placement that the machine leaves has what was put in less what was in the machine after its last
    // visit with takings. Those goods go with the machine and are sold at its next customer, so they count
    // there as put in; the goods put in since, which wait for a visit with takings, go with them. Each
    // placement thus has what went out there, and together they have what the machine sold.
    const auto leave = [&](Placement& left, Placement& next) {
        left.drinks -= goods.correctionQuantity;
        left.value -= goods.correctionValue;
        left.day = left.takingsDay;
        next.drinks += goods.correctionQuantity;
        next.value += goods.correctionValue;
    };
    for (const RouteStatement& statement : statements) {
        if (!period_.holds(statement.day))
            continue;
        const Decimal token = prices_.token(machine, statement.day);
        auto found = std::ranges::find(placements, statement.partner, &Placement::partner);
        if (found == placements.end()) {
            placements.push_back({.partner = statement.partner,
                                  .day = statement.day,
                                  .average = prices_.average(machine, statement.day)});
            found = placements.end() - 1;
        } else {
            if (found->day.isEmpty())
                found->day = statement.day;
            if (found->average.isZero())
                found->average = prices_.average(machine, found->day);
        }
        const std::size_t index = found - placements.begin();
        if (packaged && current && *current != index)
            leave(placements[*current], placements[index]);
        current = index;
        Placement& placement = placements[index];
        if (!packaged) {
            if (!statement.refill) {
                placement.takings += statement.takings + statement.tokens * token;
                placement.atAverage += statement.takings + statement.tokens * placement.average;
                if (!previous.isZero() && !statement.counter.isZero())
                    placement.byCounter += statement.counter - previous;
                placement.byCounter -= statement.tests;
                placement.day = statement.day;
                const DrinksPut put = drinks_.of(statement);
                placement.cups += put.cups;
                placement.drinks += put.drinks;
                placement.value += put.value;
            }
        } else {
            countGoods(statement, goods);
            if (!statement.takings.isZero()) {
                placement.takings += statement.takings + statement.tokens * token;
                placement.atAverage +=
                    statement.takings + statement.tokens * prices_.average(machine, placement.day);
                placement.drinks += goods.pendingQuantity;
                placement.value += goods.pendingValue;
                goods.correctionQuantity = goods.leftQuantity + goods.lastQuantity;
                goods.correctionValue = goods.leftValue + goods.lastValue;
                placement.takingsDay = statement.day;
                goods.pendingQuantity = goods.pendingValue = {};
            }
        }
        if (!statement.counter.isZero())
            previous = statement.counter;
    }
    if (packaged && current) {
        Placement& last = placements[*current];
        last.drinks -= goods.correctionQuantity;
        last.value -= goods.correctionValue;
        last.day = last.takingsDay;
    }
    for (const Placement& placement : placements) {
        result_.insert({{Field<QString>("VCISLO"), machine},
                        {Field<QString>("PRKOD"), placement.partner},
                        {Field<Decimal>("PNAPOJE"), placement.drinks},
                        {Field<Decimal>("SNAPOJE"), placement.byCounter},
                        {Field<Decimal>("PKELIMKY"), placement.drinks},
                        {Field<Decimal>("SKELIMKY"), placement.cups},
                        {Field<Decimal>("PCENY"), placement.value},
                        {Field<Decimal>("SCENY"), placement.takings},
                        {Field<Decimal>("RCENY"), placement.atAverage},
                        {Field<Decimal>("PRUMCENA"), placement.average},
                        {Field<Date>("DATUM"), placement.day}});
    }
}

} // namespace

bool GENSPOTREBU() {
    if (selectBuiltResult(consumptionCheckAlias))
        return true;
    const QString source = workAreas::selected();
    if (source.isEmpty())
        throw Error("Není vybrána žádná tabulka výkazů, ze které by se přehled sestavil.");
    const SplitSource split = splitSource(workAreas::get(source));
    Cursor& result = openRouteResult(consumptionCheckAlias, checkFields);
    ConsumptionCheck check(result, split.period);
    forEachMachine(split.statements, [&](std::span<const RouteStatement> machine) { check.addMachine(machine); });
    result.top();
    return true;
}

bool DELSPOTREBU() {
    removeResult(consumptionCheckAlias);
    return true;
}

} // namespace tavelorn
