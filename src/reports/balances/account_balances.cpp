#include "reports/balances/account_balances.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "handles/uckohb.h"
#include "output/generator/report_data.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/text.h"
#include "reports/result_tables.h"

namespace tavelorn {
namespace {

const QString balances = "DocUcStav";
const QString turnover = "DocObRo";
const QString byDate = "UCETNO+DTOS(DATUM)";

namespace obro {
constexpr Field<QString> ucetno{"UCETNO"};
constexpr Field<Date> mindat{"MINDAT"};
constexpr Field<Date> maxdat{"MAXDAT"};
constexpr Field<Decimal> pocmd{"POCMD"};
constexpr Field<Decimal> pocdal{"POCDAL"};
constexpr Field<Decimal> md{"MD"};
constexpr Field<Decimal> dal{"DAL"};
} // namespace obro

struct Sides {
    Decimal debit;
    Decimal credit;

    void add(const Record& line) { (line[uckohb::ucstr] ? debit : credit) += line[uckohb::castka]; }
};

/// The figures of one account over a period.
struct AccountFigures {
    QString account;
    Date first; ///< the date of its first line
    Sides opening;
    Sides period;
    bool hasPeriod = false;
};

/// The period of the filter's date clause; without one, from the accounting unit's closing date to the
/// working date.
FilterPeriod periodOfSource(const Cursor& source) {
    const std::optional<Unit> accounting = Unit::find(session().firm(), "UC", session().gucakt);
    const Date closed = accounting ? accounting->row()[syjedn::uzdat] : Date();
    return periodOfRange(source.filter().text(), "DATUM", closed, session().gdatum);
}

/// Walks the lines that pass the remaining condition account by account, in date order within each, and
/// gives each account's figures. The source is left without its filter.
void walkAccounts(Cursor& source, const FilterPeriod& period,
                  const std::function<void(const AccountFigures&)>& each) {
    source.setFilter({});
    Cursor lines = source.clone();
    const Formula remaining = period.remaining.trimmed().isEmpty() ? Formula() : Formula(period.remaining);
    // The journal's own tag has the key that the walk needs, which spares indexing every line again.
    if (lines.hasTag("UCETNO") &&
        upper(lines.orderBy("UCETNO").key()->formula().text()).remove(u' ') == byDate)
        lines.setFilter(remaining);
    else
        lines.addIndex("genucobro", Formula(byDate), remaining);
    const Formula inPeriod(period.dateClause);
    std::optional<AccountFigures> current;
    for (const Record& line : lines.all()) {
        const QString account = line[uckohb::ucetno];
        if (!current || current->account != account) {
            if (current)
                each(*current);
            current = AccountFigures{.account = account, .first = line[uckohb::datum]};
        }
        if (inPeriod.evaluate(line).logical()) {
            current->period.add(line);
            current->hasPeriod = true;
        } else if (line[uckohb::datum] <= period.start) {
            current->opening.add(line);
        }
    }
    if (current)
        each(*current);
}

} // namespace

bool GENUCSTAV() {
    if (selectBuiltResult(balances)) {
        relateToAccounts(balances);
        return true;
    }
    Cursor lines = selectedSource().clone();
    lines.orderBy("UCETNO");
    const std::vector<FieldDefinition> fields =
        fieldsOf(lines, {"UCETNO", "DATUM", "UCSTR", "CASTKA", "DCASTKA", "SCASTKA"});
    Cursor result = makeScratchTable(fields);
    std::optional<Record> row;
    const auto append = [&result, &row] {
        if (row)
            result.insert(*row);
    };
    for (const Record& line : lines.all()) {
        if (!row || (*row)[uckohb::ucetno] != line[uckohb::ucetno]) {
            append();
            row = result.newRecord();
            row->copyFrom(line);
            row->set(uckohb::scastka, Decimal()).set(uckohb::dcastka, Decimal());
        }
        row->add(line[uckohb::ucstr] ? uckohb::scastka : uckohb::dcastka, line[uckohb::castka]);
    }
    append();
    openResult(balances, std::move(result));
    relateToAccounts(balances);
    return true;
}

bool GENUCOBRO() {
    if (selectBuiltResult(balances)) {
        relateToAccounts(balances);
        return true;
    }
    Cursor& source = selectedSource();
    const FilterPeriod period = periodOfSource(source);
    Cursor result = makeScratchTable(source.shape()->definition().fields);
    const auto append = [&result](const QString& account, Date day, const Sides& sides) {
        result.insert({{uckohb::ucetno, account},
                       {uckohb::datum, day},
                       {uckohb::castka, sides.debit - sides.credit},
                       {uckohb::scastka, sides.debit},
                       {uckohb::dcastka, sides.credit}});
    };
    walkAccounts(source, period, [&](const AccountFigures& figures) {
        append(figures.account, period.start, figures.opening);
        if (figures.hasPeriod)
            append(figures.account, {}, figures.period);
        append(
            figures.account, period.end,
            {figures.opening.debit + figures.period.debit, figures.opening.credit + figures.period.credit});
    });
    openResult(balances, std::move(result));
    relateToAccounts(balances);
    return true;
}

bool GENUCOBRON() {
    if (!selectBuiltResult(turnover)) {
        Cursor& source = selectedSource();
        const FilterPeriod period = periodOfSource(source);
        Cursor result = makeScratchTable(
            {FieldDefinition::parse("UCETNO", "C 10"), FieldDefinition::parse("MINDAT", "D"),
             FieldDefinition::parse("MAXDAT", "D"), FieldDefinition::parse("POCMD", "N 14,2"),
             FieldDefinition::parse("POCDAL", "N 14,2"), FieldDefinition::parse("MD", "N 14,2"),
             FieldDefinition::parse("DAL", "N 14,2")});
        walkAccounts(source, period, [&](const AccountFigures& figures) {
            // An account that only begins after the period has nothing in it, whatever the clause says.
            const bool later = figures.first > period.end;
            result.insert({{obro::ucetno, figures.account},
                           {obro::mindat, period.start},
                           {obro::maxdat, period.end},
                           {obro::pocmd, later ? Decimal() : figures.opening.debit},
                           {obro::pocdal, later ? Decimal() : figures.opening.credit},
                           {obro::md, later ? Decimal() : figures.period.debit},
                           {obro::dal, later ? Decimal() : figures.period.credit}});
        });
        openResult(turnover, std::move(result));
    }
    relateToAccounts(turnover);
    return true;
}

bool RMUCSTAV() {
    removeResult(balances);
    return true;
}

bool RMUCOBRON() {
    removeResult(turnover);
    return true;
}

} // namespace tavelorn
