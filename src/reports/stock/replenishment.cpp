#include "reports/stock/stock_reports.h"

#include "core/context/session.h"
#include "handles/skdjed.h"
#include "handles/sklohi.h"
#include "handles/skstlo.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "platform/values/text.h"
#include "reports/result_tables.h"
#include "reports/stock/stock_source.h"

#include <set>

namespace tavelorn {
namespace {

const QString planAlias = "DocMrpSkladu";

namespace mrp {
constexpr Field<QString> lokace{"LOKACE"};
constexpr Field<QString> kod{"KOD"};
constexpr Field<Decimal> stav{"STAV"};
constexpr Field<Decimal> minstav{"MINSTAV"};
constexpr Field<Decimal> pvydej{"PVYDEJ"};
constexpr Field<Decimal> mvydej{"MVYDEJ"};
constexpr Field<Decimal> ovydej{"OVYDEJ"};
constexpr Field<Decimal> dmnoz{"DMNOZ"};
constexpr Field<Decimal> oprijem{"OPRIJEM"};
} // namespace mrp

/// A month that the lead time touches, with the share of its days that lie within it.
struct MonthShare {
    QString month; ///< "01" to "12", as the issue history keys it
    int days;
    int length;
};

/// The months from the plan's first day to the day the lead time ends, each with the days of it that the
/// window covers: the first from its start day on, the last up to its end day, those between whole. Every
/// month counts at its own length, a leap February too.
std::vector<MonthShare> leadTimeWindow(Date start, int leadDays) {
    const Date end = start + leadDays;
    const auto share = [](Date day, int days) {
        return MonthShare{zeroPadded(day.month(), 2), days, day.lastOfMonth().day()};
    };
    if (start.firstOfMonth() == end.firstOfMonth())
        return {share(start, leadDays)};
    std::vector<MonthShare> months{share(start, start.lastOfMonth().day() + 1 - start.day())};
    for (Date month = start.firstOfMonth().addMonths(1); month < end.firstOfMonth();
         month = month.addMonths(1))
        months.push_back(share(month, month.lastOfMonth().day()));
    months.push_back(share(end, end.day()));
    return months;
}

/// The issues expected within the window from those of the same months of the past year.
Decimal forecast(Cursor& history, const Record& state, const QString& type,
                 const std::vector<MonthShare>& window) {
    Decimal expected;
    for (const MonthShare& month : window)
        if (history.seek(state[skstlo::lokace], type, state[skstlo::kod], month.month))
            expected += history.record()[sklohi::vydej] * month.days / month.length;
    return expected;
}

Date planStart() {
    const auto given = criterion("_aktdatum");
    return given && given->is(ValueType::Date) && !given->date().isEmpty() ? given->date() : session().gdatum;
}

int leadTime() {
    const auto given = criterion("_dobadod");
    const int days = given && given->is(ValueType::Number) ? given->number().toInt() : 0;
    return days == 0 ? 30 : days;
}

bool GENMRPSKL() {
    if (selectBuiltResult(planAlias))
        return true;
    const std::vector<MonthShare> window = leadTimeWindow(planStart(), leadTime());
    const auto unitCode = criterion("_nakjedn");
    const bool converts = unitCode && unitCode->is(ValueType::Text);
    const Unit unit = stockUnit();
    Cursor history = unit.open(sklohi::table, "vydej");
    Cursor units = unit.open(skdjed::table, "kod");
    units.setFilter(Formula("!ZRUSENO"));
    Cursor result = resultOf({{"LOKACE", "C 2"},
                              {"KOD", "C 15"},
                              {"STAV", "N 12,3"},
                              {"MINSTAV", "N 12,3"},
                              {"PVYDEJ", "N 12,3"},
                              {"MVYDEJ", "N 12,3"},
                              {"OVYDEJ", "N 12,3"},
                              {"DMNOZ", "N 12,3"},
                              {"OPRIJEM", "N 12,3"}},
                             {{.name = "LKOD", .key = "LOKACE+KOD"}});
    std::set<QString> seen;
    for (const Record& state : selectedSource().clone().all()) {
        if (!seen.insert(state.padded(skstlo::lokace) + state.padded(skstlo::kod)).second)
            continue;
        const bool hasUnit = converts && units.seek(state[skstlo::kod], unitCode->text());
        result.insert({{mrp::lokace, state[skstlo::lokace]},
                       {mrp::kod, state[skstlo::kod]},
                       {mrp::stav, state[skstlo::stav]},
                       {mrp::minstav, state[skstlo::minstav]},
                       {mrp::pvydej, forecast(history, state, "  ", window)},
                       {mrp::mvydej, forecast(history, state, "JM", window)},
                       {mrp::ovydej, state[skstlo::objvyd] + state[skstlo::rezvyd] + state[skstlo::blkvyd] +
                                         state[skstlo::povvyd]},
                       {mrp::dmnoz, hasUnit ? units.record()[skdjed::dmnoz] : Decimal(1)},
                       {mrp::oprijem, state[skstlo::objprij] + state[skstlo::rezprij] +
                                          state[skstlo::blkprij] + state[skstlo::povprij]}});
    }
    result.orderBy("LKOD");
    openResult(planAlias, std::move(result));
    return true;
}

} // namespace

void registerReplenishment(Registry& names) {
    names.routine("GENMRPSKL", &GENMRPSKL);
    names.routine("RMMRPSKL", [] { return removeResult(planAlias), true; });
}

} // namespace tavelorn
