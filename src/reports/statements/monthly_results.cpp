/*
 * Sums the selected journal per account into month columns. Each GENUC routine takes the date
 * period out of the journal's filter, lets linesOf query the lines that meet the rest, and hands
 * them to build with a function that picks the column for one line. build makes a row per account,
 * shares the table under one alias and relates it by account. The three routines use the same
 * alias and return early when a result stands there, so RMUCOBR must run before a different one is
 * built. The journal has to be the selected work area when they are called.
 */
#include "reports/statements/monthly_results.h"

#include "core/context/session.h"
#include "core/expression_rewriting.h"
#include "handles/sysest.h"
#include "handles/uckohb.h"
#include "output/generator/report_data.h"
#include "output/generator/report_generator.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/query/query.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "reports/statements/account_totals.h"

#include <map>
#include <optional>

namespace tavelorn {
namespace {

const QString resultAlias = "DocUcObr";

// One journal line reduced to what the column choice needs. linesOf fills it by position, so the
// order of the members matters.
struct Line {
    bool debit;
    Date day;
    Decimal amount;
};

/// The join of a related table that the condition names: its relation term, qualified with the source's
/// alias, equal to the key of its current order, qualified with its own. Empty when it is not needed.
QString joinOf(const QString& related, const QString& term, const QString& source, const gensest& generator,
               const QString& condition, QStringList& from) {
    if (related.isEmpty() || term.trimmed().isEmpty() || !workAreas::find(related) ||
        !condition.contains(related, Qt::CaseInsensitive))
        return {};
    // The condition mentions the table, so the query must list it among its sources too.
    from << related;
    const KeyFormula* order = workAreas::get(related).key();
    if (!order)
        return {};
    // In the relation term "@" stands for the alias of the first related table and "#" for that of
    // the second.
    QString key = term.trimmed();
    key.replace(u'@', generator.related1()).replace(u'#', generator.related2());
    return VLOZALIAS(key, source) + "=" + VLOZALIAS(order->formula().text(), related);
}

/// The lines of the selected journal that the remaining condition of its filter takes, per account.
std::map<QString, std::vector<Line>> linesOf(const QString& remaining) {
    const QString source = workAreas::selected();
    QStringList from{source}, conditions;
    const QString condition = remaining.trimmed();
    // Relations are known only from the report generator's window. Without one the journal is
    // queried alone.
    if (const auto generator = Window::named<gensest>(session().gaktobj)) {
        const Record& definition = generator->definition();
        conditions << joinOf(generator->related1(), definition[sysest::rela1expr], source, *generator,
                             condition, from)
                   << joinOf(generator->related2(), definition[sysest::rela2expr], source, *generator,
                             condition, from);
    }
    if (!condition.isEmpty())
        conditions << VLOZALIAS(condition, source);
    // joinOf returns an empty text for a join that is not needed. Left in the list, it would put a
    // stray ".AND." into the WHERE clause.
    conditions.removeAll(QString());
    // Fields are qualified because a joined table may have fields of the same name, and renamed so
    // that the result carries the plain names.
    QStringList fields;
    for (const QString field : {"UCETNO", "UCSTR", "DATUM", "CASTKA"})
        fields << source + "." + field + " AS " + field;
    const QString where = conditions.isEmpty() ? QString() : " WHERE " + conditions.join(".AND.");
    Cursor rows = Query("SELECT " + fields.join(", ") + " FROM " + from.join(", ") + where).run();
    std::map<QString, std::vector<Line>> lines;
    for (const Record& row : rows.all())
        lines[row[uckohb::ucetno]].push_back({row[uckohb::ucstr], row[uckohb::datum], row[uckohb::castka]});
    return lines;
}

FieldDefinition amount(const QString& name) {
    return {.name = name, .type = FieldType::Number, .width = 15, .decimals = 2};
}

FieldDefinition date(const QString& name) {
    return {.name = name, .type = FieldType::Date};
}

/// One row per account of `lines`, each filled by `fill`; shared as the result, selected and related.
template <class Fill>
void build(const std::vector<FieldDefinition>& amounts, const std::map<QString, std::vector<Line>>& lines,
           Fill fill) {
    // The account comes first, then the columns that the calling routine asked for.
    std::vector<FieldDefinition> fields{FieldDefinition::parse("UCETNO", "C 10")};
    fields.insert(fields.end(), amounts.begin(), amounts.end());
    Cursor result = makeScratchTable(fields, {{.name = "UCETNO", .key = "UCETNO"}});
    for (const auto& [account, accountLines] : lines) {
        Record row = result.newRecord();
        row.set(uckohb::ucetno, account);
        // add reads a field before it writes it, so the sums must start from zero. Date fields are
        // left to `fill`, which runs at least once per account, since an account enters `lines`
        // only with a line.
        for (const FieldDefinition& field : amounts)
            if (field.type == FieldType::Number)
                row.setValue(field.name, Value(Decimal(0)));
        for (const Line& line : accountLines)
            fill(row, line);
        // The row is stored even if `fill` placed none of its lines in a column; its amounts are
        // then zero.
        result.insert(row);
    }
    result.orderBy("UCETNO");
    result.top();
    workAreas::add(resultAlias, std::move(result));
    relateByAccount(resultAlias);
}

void add(Record& row, const QString& field, Decimal amount) {
    row.setValue(field, Value(row.value(field).as<Decimal>() + amount));
}

/// The month's columns start with the period when it starts within the end's month, so that no line
/// counts both before the period and in its month.
bool GENUCMEOBR(std::optional<Value>) {
    if (selectBuiltResult(resultAlias))
        return true;
    // Read before build runs, because build leaves the result selected instead of the journal.
    const QString filter = workAreas::get(workAreas::selected()).filter().text();
    const FilterPeriod period = periodOfOperator(filter, uckohb::datum.name(), session().gdatum);
    const Date first = period.start, last = period.end;
    // For a period from 10 February to 30 April the month starts on 1 April and the earlier months
    // end on 31 March. For 10 to 30 April it starts on 10 April, and the M columns stay zero.
    const Date monthStart = std::max(first, last.firstOfMonth());
    const Date earlierEnd = last.firstOfMonth() - 1;
    // Only the remaining condition goes into the query. With the period still in it, the lines
    // before `first` that make up IMD and IDAL would be missing.
    build({amount("IMD"), amount("IDAL"), amount("MMD"), amount("MDAL"), amount("MD"), amount("DAL"),
           date("MINOBR"), date("MAXOBR"), date("MINMES"), date("MAXMES")},
          linesOf(period.remaining), [&](Record& row, const Line& line) {
              // The bounds are the same in every row and are simply set again for each line, so
              // that a layout can print them from any row.
              row.setValue("MINOBR", Value(first));
              row.setValue("MAXOBR", Value(earlierEnd));
              row.setValue("MINMES", Value(monthStart));
              row.setValue("MAXMES", Value(last));
              const QString side = line.debit ? "MD" : "DAL";
              // The order of the tests decides. In the period from 10 February to 30 April, a
              // debit of 5 February goes to IMD, one of 20 February to MMD and one of 15 April to
              // MD. A line after `last` is counted nowhere.
              if (line.day < first)
                  add(row, "I" + side, line.amount);
              else if (line.day <= earlierEnd && line.day < monthStart)
                  add(row, "M" + side, line.amount);
              else if (line.day <= last)
                  add(row, side, line.amount);
          });
    return true;
}

/// The working year's months, whatever dates the filter names.
std::vector<FieldDefinition> yearFields(bool withCredits) {
    std::vector<FieldDefinition> fields{amount("IMD")};
    if (withCredits)
        fields.push_back(amount("IDAL"));
    // With credits this makes 26 amount fields, IMD, IDAL and twelve pairs; without them 13.
    for (int month = 1; month <= 12; ++month) {
        fields.push_back(amount("MD" + QString::number(month)));
        if (withCredits)
            fields.push_back(amount("DAL" + QString::number(month)));
    }
    return fields;
}

// The filter of the selected journal without its period on the date field. The yearly routines
// sort lines by the working year instead.
QString remainingCondition() {
    const QString filter = workAreas::get(workAreas::selected()).filter().text();
    return periodOfOperator(filter, uckohb::datum.name(), session().gdatum).remaining;
}

bool GENUCROOBR(std::optional<Value>) {
    if (selectBuiltResult(resultAlias))
        return true;
    const int year = session().gdatum.year();
    // A credit of 5 March in the working year goes to DAL3, one from an earlier year to IDAL.
    // Lines of later years are left out.
    build(yearFields(true), linesOf(remainingCondition()), [year](Record& row, const Line& line) {
        const QString side = line.debit ? "MD" : "DAL";
        if (line.day.year() < year)
            add(row, "I" + side, line.amount);
        else if (line.day.year() == year)
            add(row, side + QString::number(line.day.month()), line.amount);
    });
    return true;
}

/// Balances, debit plus and credit minus: before the year, and within it up to the end of each month.
bool GENUCROSTAV(std::optional<Value>) {
    if (selectBuiltResult(resultAlias))
        return true;
    const int year = session().gdatum.year();
    build(yearFields(false), linesOf(remainingCondition()), [year](Record& row, const Line& line) {
        // One signed amount replaces the two sides, so the MD columns hold balances here and may
        // be negative.
        const Decimal balance = line.debit ? line.amount : -line.amount;
        // A debit of 100 in October is added to MD10, MD11 and MD12; a credit of 30 in December
        // then leaves 70 in MD12. The balance from before the year stays in IMD and is not carried
        // into the months.
        if (line.day.year() < year)
            add(row, "IMD", balance);
        else if (line.day.year() == year)
            for (int month = line.day.month(); month <= 12; ++month)
                add(row, "MD" + QString::number(month), balance);
    });
    return true;
}

bool RMUCOBR() {
    removeResult(resultAlias);
    return true;
}

} // namespace

void registerMonthlyResults(Registry& names) {
    names.routine("GENUCMEOBR", &GENUCMEOBR);
    names.routine("GENUCROOBR", &GENUCROOBR);
    names.routine("GENUCROSTAV", &GENUCROSTAV);
    names.routine("RMUCOBR", &RMUCOBR);
}

} // namespace tavelorn
