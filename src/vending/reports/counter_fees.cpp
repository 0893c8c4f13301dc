#include "handles/szcisl.h"
#include "output/generator/report_data.h"
#include "platform/tables/work_areas.h"
#include "vending/reports/result_table.h"
#include "vending/reports/route_data.h"
#include "vending/reports/route_reports.h"

namespace tavelorn {
namespace {

const std::vector<std::pair<QString, QString>> feeFields{
    {"VCISLO", "C 10"},   {"PRKOD", "C 20"},   {"PDAT", "D"},       {"PSTAV", "N 15"},
    {"KDAT", "D"},        {"KSTAV", "N 15"},   {"ZCENA", "N 12,2"}, {"KCENA", "N 12,2"},
    {"POCDNU", "N 5"},    {"ZETONY", "N 12"},  {"TESTIMP", "N 12"}, {"CENAZET", "N 12,2"},
};

/// The bounds of the period as the fee reads them: both of a range; else a lower one of ">" (a day later
/// without "="); else an upper one (a day earlier without "=").
DayBounds feeBounds(const QString& dateClause) {
    const QString clause = dateClause.toUpper();
    if (clause.contains("BETWEEN"))
        return boundsOf(clause);
    const std::optional<Date> day = dateIn(clause, 1);
    if (!day)
        return {};
    const int shift = clause.contains(u'=') ? 0 : 1;
    if (clause.contains(u'>'))
        return {*day + shift, std::nullopt};
    return {std::nullopt, *day - shift};
}

/// Whether a statement can open or close the period: it was paid (takings or tokens) and it was read. A visit
/// without a reading has no counter to bound the period with, so it is passed over as an unpaid one is.
bool paid(const RouteStatement& statement) {
    return (!statement.takings.isZero() || !statement.tokens.isZero()) && !statement.counter.isZero();
}

/// The figures of a placement: its opening and closing statements and what lies between.
struct Readings {
    const RouteStatement* opening = nullptr;
    const RouteStatement* closing = nullptr;
    Decimal tests, tokens;
};

/// The figures of a run of consecutive statements at one customer, newest first; none without a closing one.
std::optional<Readings> readingsOf(std::span<const RouteStatement*> run, const DayBounds& bounds) {
    std::size_t k = 0;
    while (k < run.size() && bounds.upper && run[k]->day > *bounds.upper)
        ++k;
    while (k < run.size() && !paid(*run[k]))
        ++k;
    if (k == run.size())
        return std::nullopt;
    Readings readings{.closing = run[k]};
    if (!bounds.lower) {
        for (std::size_t j = k; j < run.size(); ++j) {
            readings.tests += run[j]->tests;
            readings.tokens += run[j]->tokens;
        }
        readings.opening = run.back();
        return readings;
    }
    std::size_t j = k;
    for (; j < run.size() && run[j]->day > *bounds.lower; ++j) {
        readings.tests += run[j]->tests;
        readings.tokens += run[j]->tokens;
    }
    // The first statement on or before the lower bound opens the period when it was paid; else the unpaid ones
    // count and the next paid one opens it.
    for (; j < run.size(); ++j) {
        if (paid(*run[j])) {
            readings.opening = run[j];
            return readings;
        }
        readings.tests += run[j]->tests;
        readings.tokens += run[j]->tokens;
    }
    readings.opening = run.back();
    return readings;
}

class Fees {
public:
    Fees(Cursor& result, const DayBounds& bounds) : result_(result), bounds_(bounds) {}

    /// The statements of one machine, oldest first.
    void addMachine(std::span<const RouteStatement> statements);

private:
    void addRow(const QString& machine, const QString& partner, const Readings& readings);

    Cursor& result_;
    DayBounds bounds_;
    RouteTables tables_;
    MachinePrices prices_;
};

void Fees::addMachine(std::span<const RouteStatement> statements) {
    std::vector<const RouteStatement*> newestFirst;
    for (const RouteStatement& statement : statements)
        newestFirst.push_back(&statement);
    std::ranges::reverse(newestFirst);
    // Each run sets its customer's figures; an older run of the same customer replaces a newer one's.
    std::vector<std::pair<QString, std::optional<Readings>>> placements;
    for (std::size_t from = 0; from < newestFirst.size();) {
        std::size_t to = from + 1;
        while (to < newestFirst.size() && newestFirst[to]->partner == newestFirst[from]->partner)
            ++to;
        const QString& partner = newestFirst[from]->partner;
        auto placement = std::ranges::find(placements, partner, &std::pair<QString, std::optional<Readings>>::first);
        if (placement == placements.end()) {
            placements.emplace_back(partner, std::nullopt);
            placement = placements.end() - 1;
        }
        if (std::optional<Readings> readings =
                readingsOf(std::span(newestFirst.data() + from, to - from), bounds_))
            placement->second = readings;
        from = to;
    }
    for (const auto& [partner, readings] : placements) {
        if (readings)
            addRow(statements.front().machine, partner, *readings);
    }
}

void Fees::addRow(const QString& machine, const QString& partner, const Readings& readings) {
    const RouteStatement& opening = *readings.opening;
    const RouteStatement& closing = *readings.closing;
    if (opening.counter.isZero() && closing.counter.isZero())
        return;
    if (bounds_.lower ? !(closing.day > *bounds_.lower) : opening.day == closing.day)
        return;
    const int workingDays = VRATPRACDNY(opening.day, closing.day);
    Decimal fee, average;
    if (const std::optional<Record> device = tables_.machine(machine)) {
        const QString category = QString((*device)[szcisl::ckat]).trimmed();
        const Decimal surcharge = (*device)[szcisl::doplatek];
        if (!category.isEmpty() || !surcharge.isZero()) {
            const Decimal pulses = closing.counter - opening.counter;
            // Readings with no working day between them have no daily average: the tier of the whole
            // difference is taken then.
            fee = !surcharge.isZero()
                      ? surcharge
                      : VRATCKAT(category, workingDays == 0 ? pulses : pulses / Decimal(workingDays));
            average = prices_.average(machine, opening.day);
        }
    }
    result_.insert({{Field<QString>("VCISLO"), machine.left(10)},
                    {Field<QString>("PRKOD"), partner},
                    {Field<Date>("PDAT"), opening.day},
                    {Field<Decimal>("PSTAV"), opening.counter},
                    {Field<Date>("KDAT"), closing.day},
                    {Field<Decimal>("KSTAV"), closing.counter},
                    {Field<Decimal>("ZCENA"), average},
                    {Field<Decimal>("KCENA"), fee},
                    {Field<Decimal>("POCDNU"), Decimal(workingDays)},
                    {Field<Decimal>("ZETONY"), readings.tokens},
                    {Field<Decimal>("TESTIMP"), readings.tests},
                    {Field<Decimal>("CENAZET"), prices_.token(machine, opening.day)}});
}

} // namespace

bool GENIMPSPOTR() {
    if (selectBuiltResult(counterFeesAlias))
        return true;
    const QString source = workAreas::selected();
    if (source.isEmpty())
        throw Error("Není vybrána žádná tabulka výkazů, ze které by se přehled sestavil.");
    Cursor& statements = workAreas::get(source);
    const QString filter = statements.filter().text();
    const SplitSource split = splitSource(statements);
    const FilterPeriod period = periodOfOperator(filter, "PHDAT", Date());
    const DayBounds bounds = split.dated ? feeBounds(period.dateClause) : DayBounds{};
    Cursor& result = openRouteResult(counterFeesAlias, feeFields, {{.name = "PRKOD", .key = "PRKOD"}});
    Fees fees(result, bounds);
    forEachMachine(split.statements, [&](std::span<const RouteStatement> machine) { fees.addMachine(machine); });
    workAreas::select(counterFeesAlias);
    result.orderBy("PRKOD");
    result.top();
    return true;
}

bool DELIMPSPOTR() {
    removeResult(counterFeesAlias);
    return true;
}

} // namespace tavelorn
