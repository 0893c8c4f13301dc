#include "reports/statements/account_totals.h"

#include "core/context/session.h"
#include "handles/uckohb.h"
#include "output/generator/report_data.h"
#include "output/generator/report_generator.h"
#include "platform/forms/window.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "reports/statements/cash_basis.h"

#include <map>

namespace tavelorn {
namespace {

constexpr Field<Decimal> md{"MD"}, dal{"DAL"}, imd{"IMD"}, idal{"IDAL"};

struct Sums {
    Decimal md, dal, imd, idal;
};

FieldDefinition amountField(const char* name) {
    return {.name = name, .type = FieldType::Number, .width = 15, .decimals = 2};
}

FieldDefinition accountFieldOf(const Cursor& source) {
    for (const FieldDefinition& field : source.shape()->definition().fields)
        if (field.name == uckohb::ucetno.name())
            return {.name = field.name, .type = field.type, .width = field.width, .decimals = field.decimals};
    return FieldDefinition::parse(uckohb::ucetno.name(), "C 10");
}

/// The period that the filter's date clause names; without any clause the working date's whole year.
FilterPeriod periodOf(const QString& filter) {
    const Date today = session().gdatum;
    const Date yearEnd(today.year(), 12, 31);
    FilterPeriod period = periodOfOperator(filter, uckohb::datum.name(), yearEnd);
    if (period.dateClause.isEmpty()) {
        period.start = Date(today.year(), 1, 1);
        period.end = yearEnd;
    }
    return period;
}

/// Lines dated after the period add nothing, but their account still gets its row. Every line before the
/// period's start is opening, also when a clause ending before the working year puts the end before the
/// start: such a line lies after the end too, and the balance brought into the year still holds it.
void addLine(Sums& sums, const Record& line, const FilterPeriod& period) {
    const Date day = line[uckohb::datum];
    const Decimal amount = line[uckohb::castka];
    const bool debit = line[uckohb::ucstr];
    if (day < period.start)
        (debit ? sums.imd : sums.idal) += amount;
    else if (day <= period.end)
        (debit ? sums.md : sums.dal) += amount;
}

} // namespace

void buildAccountTotals(bool cashBasis) {
    if (selectBuiltResult(accountTotalsAlias))
        return;
    Cursor& source = workAreas::get(workAreas::selected());
    const FilterPeriod period = periodOf(source.filter().text());
    variables::assign("g_vykdatum", Value(period.end));

    Cursor lines = cashBasis ? cashBasisJournal(source).clone() : source.openAgain();
    if (!period.remaining.trimmed().isEmpty())
        lines.setFilter(Formula(period.remaining));
    std::map<QString, Sums> accounts;
    for (const Record& line : lines.all())
        addLine(accounts[line[uckohb::ucetno]], line, period);

    const FieldDefinition account = accountFieldOf(source);
    Cursor totals = makeScratchTable(
        {account, amountField("MD"), amountField("DAL"), amountField("IMD"), amountField("IDAL")},
        {{.name = account.name, .key = account.name}});
    for (const auto& [number, sums] : accounts)
        totals.insert(
            {{uckohb::ucetno, number}, {md, sums.md}, {dal, sums.dal}, {imd, sums.imd}, {idal, sums.idal}});
    totals.orderBy(account.name);
    totals.top();
    workAreas::add(accountTotalsAlias, std::move(totals));
    workAreas::select(accountTotalsAlias);
}

void relateByAccount(const QString& alias) {
    workAreas::select(alias);
    const auto generator = Window::named<gensest>(session().gaktobj);
    if (!generator || generator->related1().isEmpty() || !workAreas::find(generator->related1()))
        return;
    workAreas::unrelate(alias, generator->related1());
    workAreas::relate(alias, {.child = generator->related1(), .key = Formula("UCETNO")});
}

} // namespace tavelorn
