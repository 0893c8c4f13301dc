/*
 * Serves report layouts with single values, sums and filter conditions, taken from tables of the
 * open firm, from the selected work area or from an open report generator. The generator is found
 * by its public name among the variables, its members yield aliases, and the aliases lead to
 * cursors. The conditions are returned as formula text for the caller to apply.
 */
#include "core/look_ups/for_reports.h"

#include "core/context/session.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/forms/prompter.h"
#include "platform/formula/literal.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

Cursor openInFirm(const QString& table, const QString& tag, bool descending) {
    return openTable(session().gpathf + table, tag,
                     descending ? Direction::Descending : Direction::Ascending);
}

/// The table whose alias a member of the report generator holds.
Cursor& tableOf(const QString& generator, const Formula& member) {
    const std::optional<Value> window = variables::find(generator);
    if (!window)
        throw Error("Generátor sestav " + generator + " není otevřen.");
    return workAreas::get(member.with("generator", *window).evaluate().as<QString>());
}

Cursor& resultOf(const QString& generator) {
    return tableOf(generator, "generator.zobrobj.zobraz.recordsource");
}

QString listOfWorkAreas() {
    QStringList lines;
    for (const QString& alias : workAreas::aliases()) {
        const Cursor& table = workAreas::get(alias);
        lines << padded(alias, 16) + padded(table.tableName(), 16) + table.order().tag;
    }
    return lines.join(u'\n');
}

} // namespace

Value VRATSBPOLE(const QString& table, const QString& tag, const Value& key, const QString& formula,
                 bool descending) {
    Cursor rows = openInFirm(table, tag, descending);
    // A text key matches by its beginning, a key of another type as a whole.
    const bool found = key.is(ValueType::Text) ? rows.seek(Prefix{key.text()}) : rows.seek(key);
    // Evaluated even after a miss, since the type of the blank result is known only from the
    // value.
    const Value value = rows.evaluate(formula);
    return found ? value : Value::blank(value.type());
}

Value LOKSBPOLE(const QString& table, const QString& tag, const QString& condition, const QString& formula,
                bool descending) {
    Cursor rows = openInFirm(table, tag, descending);
    // Unlike VRATSBPOLE, a miss gives empty text whatever the type of the formula, which is then
    // not evaluated.
    return rows.setFilter(condition).top() ? rows.evaluate(formula) : Value("");
}

Decimal SumDevCastku() {
    // Sums over a clone, so that the selected cursor keeps its row while a report is running
    // through it.
    return workAreas::get(workAreas::selected()).clone().all().sum(sypohb::devcastka);
}

Decimal FRXVYSKA() {
    constexpr Field<int> objtype{"OBJTYPE"};
    constexpr Field<Decimal> vpos{"VPOS"}, height{"HEIGHT"}, width{"WIDTH"};
    constexpr int line = 6, rectangle = 7;

    const Cursor& object = workAreas::get(workAreas::selected());
    // An ordinary object at 2400 with height 1200 gives 3. A rectangle or a line taller than it is
    // wide adds nothing to its position, and other lines add 250.
    Decimal below = object[height];
    if (object[objtype] == rectangle)
        below = 0;
    else if (object[objtype] == line)
        below = object[height] > object[width] ? 0 : 250;
    return (object[vpos] + below) / 1200;
}

QString VratStavWhere(const QString& generator) {
    const QString account = "UCETNO=" + literalOf(resultOf(generator).record().padded(uckohb::ucetno));
    const Formula& selection = tableOf(generator, "generator.aktsoubor").filter();
    // The brackets keep an .OR. in the selection from escaping the account:
    // UCETNO="311".AND.(A.OR.B).
    return selection.isEmpty() ? account : account + ".AND.(" + selection.text() + ")";
}

QString VratSaldoWhere(const QString& generator) {
    return "SALDO=" + literalOf(resultOf(generator)[uckohb::doklad]);
}

QString VratUcFAnlWhere(const QString& generator) {
    const Cursor& result = resultOf(generator);
    // The first day is recognised by record number 1, not by the place in an order, so the result
    // table must hold its earliest day in its first record.
    return (result.recordNumber() == 1 ? "DATUM<=" : "DATUM=") + literalOf(result[uckohb::datum]);
}

int VRATPOCTAB() {
    // Counted before the question and returned whatever the answer.
    const int count = static_cast<int>(workAreas::aliases().size());
    const Answer answer = prompter().ask({.text = "Počet otevřených oblastí je " + QString::number(count) +
                                                  "\nChcete otevřít seznam otevrřených oblastí ?",
                                          .icon = MessageIcon::Question,
                                          .buttons = {Answer::Ok, Answer::Cancel}});
    if (answer == Answer::Ok)
        prompter().editText({.title = "Otevřené oblasti", .text = listOfWorkAreas(), .readOnly = true});
    return count;
}

} // namespace tavelorn
