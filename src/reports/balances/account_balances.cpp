#include "reports/balances/account_balances.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "handles/uckohb.h"
#include "output/generator/report_data.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"

#include <QRegularExpression>

#include "reports/result_tables.h"
#include <map>

namespace tavelorn {
namespace {

const QString balances = "DocUcStav";
const QString turnover = "DocObRo";
/// What the print of the turnover says of documents whose posting leaves a side open; empty when none does.
const QString oneSided = "_nevyrovnane";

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

/// Whether a line's date satisfies the date clause. The two clauses that the report generator and the
/// defaults write are decided from the period's bounds, which spares evaluating a formula on every line of
/// a large journal; any other clause is evaluated as it stands.
std::function<bool(const Record&)> periodTest(const FilterPeriod& period) {
    static const QRegularExpression range(
        R"(^\s*BETWEEN\(\s*DATUM\s*,\s*\{[^{}]*\}\s*,\s*\{[^{}]*\}\s*\)\s*$)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression after(R"(^\s*DATUM\s*>\s*\{[^{}]*\}\s*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    if (range.match(period.dateClause).hasMatch() && !period.start.isEmpty() && !period.end.isEmpty())
        return [start = period.start, end = period.end](const Record& line) {
            const Date day = line[uckohb::datum];
            return day >= start && day <= end;
        };
    if (after.match(period.dateClause).hasMatch())
        return [start = period.start](const Record& line) { return line[uckohb::datum] > start; };
    return
        [clause = Formula(period.dateClause)](const Record& line) { return clause.evaluate(line).logical(); };
}

/// Gives the figures of each account of the lines that pass the remaining condition, in account order. The
/// lines are read once in the order they are stored, which a large journal reads fastest; the sums do not
/// depend on the order. The source is left without its filter.
void walkAccounts(Cursor& source, const FilterPeriod& period,
                  const std::function<void(const AccountFigures&)>& each,
                  std::map<QString, Sides>* documents = nullptr) {
    source.setFilter({});
    Cursor lines = source.clone();
    lines.orderBy(Order{});
    lines.setFilter(period.remaining.trimmed().isEmpty() ? Formula() : Formula(period.remaining));
    const auto inPeriod = periodTest(period);
    std::map<QString, AccountFigures> accounts;
    for (const Record& line : lines.all()) {
        if (!countsInBalances(line))
            continue;
        const QString account = line[uckohb::ucetno];
        const Date day = line[uckohb::datum];
        AccountFigures& figures =
            accounts.try_emplace(account, AccountFigures{.account = account}).first->second;
        if (inPeriod(line)) {
            figures.period.add(line);
            figures.hasPeriod = true;
        } else if (day <= period.start) {
            figures.opening.add(line);
        } else {
            continue;
        }
        if (documents)
            (*documents)[DocumentNumber(line[uckohb::doklad]).text()].add(line);
    }
    for (const auto& [account, figures] : accounts)
        each(figures);
}

/// The documents among the counted lines whose debit and credit differ: a line posted on its own, such as a
/// bank's opening balance, waits for its counter side, and until it gets one the turnover cannot balance.
QString oneSidedNote(const std::map<QString, Sides>& documents) {
    int count = 0;
    Decimal difference;
    QString first;
    for (const auto& [document, sides] : documents) {
        if (sides.debit == sides.credit)
            continue;
        if (count++ == 0)
            first = document;
        difference += sides.debit - sides.credit;
    }
    if (count == 0)
        return {};
    const QString amount = czech::number(difference.abs(), 2);
    if (count == 1)
        return QString(
                   "Zaúčtování 1 dokladu (%1) není vyrovnané: čeká na zaúčtování své protistrany, a proto "
                   "se obraty Má dáti a Dal liší o %2. Protistranu zaúčtujte v dokladu tlačítkem Kontovat.")
            .arg(first, amount);
    return QString(
               "Zaúčtování %1 dokladů (první %2) není vyrovnané: čekají na zaúčtování svých protistran, a "
               "proto se obraty Má dáti a Dal liší o %3. Protistrany zaúčtujte v dokladech tlačítkem "
               "Kontovat; doklady ukáže sestava Nevyrovnané doklady.")
        .arg(QString::number(count), first, amount);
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
        if (!countsInBalances(line))
            continue;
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
        // Every account takes the lines that the clause takes, also one whose first line lies after the
        // period's end: its counter lines of that day are counted on their own accounts, and the debits
        // must equal the credits.
        std::map<QString, Sides> documents;
        walkAccounts(
            source, period,
            [&](const AccountFigures& figures) {
                result.insert({{obro::ucetno, figures.account},
                               {obro::mindat, period.start},
                               {obro::maxdat, period.end},
                               {obro::pocmd, figures.opening.debit},
                               {obro::pocdal, figures.opening.credit},
                               {obro::md, figures.period.debit},
                               {obro::dal, figures.period.credit}});
            },
            &documents);
        variables::publish({oneSided, oneSidedNote(documents)});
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
    variables::release(oneSided);
    return true;
}

} // namespace tavelorn
