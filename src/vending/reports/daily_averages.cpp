/*
 * Builds a table with a row for each customer a machine stood at, holding the sums and the day
 * counts from which daily averages can be taken. GENNOVYDENIPRUMER splits the selected source into
 * statements and a period, then passes each machine's statements to Averages::addMachine. That
 * method sorts the visits of the period into placements by customer and inserts the rows once all
 * visits are read. The counter reading is carried from visit to visit across placements, so the
 * statements must come in order of time. DELNOVYDENIPRUMER removes the table, which is otherwise
 * reused as built.
 */
#include "handles/szcisl.h"
#include "output/generator/report_data.h"
#include "platform/forms/prompter.h"
#include "platform/tables/work_areas.h"
#include "vending/reports/result_table.h"
#include "vending/reports/route_data.h"
#include "vending/reports/route_reports.h"

namespace tavelorn {
namespace {

const std::vector<std::pair<QString, QString>> averageFields{
    {"VCISLO", "C 32"},    {"PRKOD", "C 10"},    {"KOD", "C 15"},        {"INSTDAT", "D"},
    {"STAV", "N 12,3"},    {"KELIMKY", "N 12,3"}, {"TRZBA", "N 12,3"},   {"SPOTPOC", "N 12,3"},
    {"SPOTTRZ", "N 12,3"}, {"POCDNU", "N 5"},     {"POCKDNU", "N 5"},    {"CCENA", "N 12,2"},
    {"PCENA", "N 12,2"},   {"TESTIMP", "N 12,3"}, {"ZETONY", "N 12"},    {"CENAZET", "N 12,2"},
};

/// A machine at one customer over the period.
struct Placement {
    QString partner;
    // The two days start at opposite extremes, so the first visit sets both: a single visit on 5
    // March gives first and last of 5 March. Until then they are no real dates, and met must be
    // asked before they are used.
    Date first{3000, 1, 1};
    Date last{1900, 1, 1};
    bool met = false; ///< whether a statement of the period stood here
    // tokens is a count, while tokenValue is money at the token price of each visit's day.
    Decimal pulses, cups, takings, drinks, value, tests, tokens, tokenValue;
};

class Averages {
public:
    Averages(Cursor& result, const DayBounds& period) : result_(result), period_(period) {}

    void addMachine(std::span<const RouteStatement> statements);

private:
    Cursor& result_;
    DayBounds period_;
    RouteTables tables_;
    MachinePrices prices_;
    // Built from tables_ and prices_, so it must stay declared after them: members are initialised
    // in the order of declaration.
    DrinkCount drinks_{tables_, prices_};
};



void Averages::addMachine(std::span<const RouteStatement> statements) {
    const std::optional<Record> machine = tables_.machine(statements.front().machine);
    if (!machine)
        return;
    prompter().notify(statements.front().machine);
    // The first placement is where the machine's first statement stood, even before the period.
    std::vector<Placement> placements{{.partner = statements.front().partner}};
    // Pulses go to the customer where the later reading was taken: 500 at one and 530 at the next
    // give the next one 30. It starts at 0, so the first reading of the period only sets the base.
    Decimal previous; // the machine's, not the placement's
    for (const RouteStatement& statement : statements) {
        // Skipped visits do not set the previous reading either, so no pulses from before the
        // period come in.
        if (!period_.holds(statement.day))
            continue;
        // A machine that comes back to an earlier customer goes on in the same placement, whose
        // first and last day then also span the time away.
        auto placement = std::ranges::find(placements, statement.partner, &Placement::partner);
        if (placement == placements.end()) {
            placements.push_back({.partner = statement.partner});
            placement = placements.end() - 1;
        }
        // Set before the refill test: a refill adds no sums but does count for the days.
        placement->met = true;
        placement->first = std::min(placement->first, statement.day);
        placement->last = std::max(placement->last, statement.day);
        if (!statement.refill) {
            // A counter of 0 means no reading; a difference with it would add or take off the
            // whole counter state.
            if (!previous.isZero() && !statement.counter.isZero())
                placement->pulses += statement.counter - previous;
            placement->takings += statement.takings;
            placement->tests += statement.tests;
            placement->tokens += statement.tokens;
            placement->tokenValue += statement.tokens * prices_.token(statement.machine, statement.day);
            const DrinksPut put = drinks_.of(statement);
            placement->cups += put.cups;
            placement->drinks += put.drinks;
            placement->value += put.value;
        }
        // A refill's reading becomes the base as well, so the pulses up to it are left out of the
        // sums.
        if (!statement.counter.isZero())
            previous = statement.counter;
    }
    for (const Placement& placement : placements) {
        // A placement without a visit in the period still gets a row, with zero sums and 0 days,
        // as its starting dates would give a negative span. Calendar days are the plain
        // difference: 3 to 10 March gives 7, a single visit 0. CENAZET takes the summed value of
        // the tokens, not the price of one.
        result_.insert({{Field<QString>("VCISLO"), statements.front().machine},
                        {Field<QString>("PRKOD"), placement.partner},
                        {Field<QString>("KOD"), (*machine)[szcisl::kod]},
                        {Field<Date>("INSTDAT"), (*machine)[szcisl::instdat]},
                        {Field<Decimal>("STAV"), placement.pulses},
                        {Field<Decimal>("KELIMKY"), placement.cups},
                        {Field<Decimal>("TRZBA"), placement.takings},
                        {Field<Decimal>("SPOTPOC"), placement.drinks},
                        {Field<Decimal>("SPOTTRZ"), placement.value},
                        {Field<Decimal>("POCDNU"),
                         Decimal(placement.met ? VRATPRACDNY(placement.first, placement.last) : 0)},
                        {Field<Decimal>("POCKDNU"), Decimal(placement.met ? placement.last - placement.first : 0)},
                        {Field<Decimal>("TESTIMP"), placement.tests},
                        {Field<Decimal>("ZETONY"), placement.tokens},
                        {Field<Decimal>("CENAZET"), placement.tokenValue}});
    }
}

} // namespace

bool GENNOVYDENIPRUMER() {
    if (selectBuiltResult(dailyAveragesAlias))
        return true;
    const QString source = workAreas::selected();
    if (source.isEmpty())
        throw Error("Není vybrána žádná tabulka výkazů, ze které by se přehled sestavil.");
    const SplitSource split = splitSource(workAreas::get(source));
    Cursor& result = openRouteResult(dailyAveragesAlias, averageFields);
    Averages averages(result, split.period);
    forEachMachine(split.statements,
                   [&](std::span<const RouteStatement> machine) { averages.addMachine(machine); });
    result.top();
    return true;
}

bool DELNOVYDENIPRUMER() {
    removeResult(dailyAveragesAlias);
    return true;
}

} // namespace tavelorn
