/*
 * Offers short pick lists that answer with a text, and reads the conditions of a report that
 * decide what is offered. The conditions come from the selected work area, which therefore has to
 * be theirs before OverPred(), VYBERJEDN() or VYBERLOK() is called. The last two take the first
 * two letters of a condition's value to choose the rows that GENVYBER() then shows.
 */
#include "codelists/picking/quick_pick.h"

#include "codelists/units/modules.h"
#include "core/messages.h"
#include "handles/skjelo.h"
#include "handles/vkjelo.h"
#include "platform/tables/work_areas.h"
#include "ui/dialogs/value_pick.h"

namespace tavelorn {
namespace {

const Cursor& conditionRows() {
    return workAreas::get(workAreas::selected());
}

std::optional<Record> conditionRow(const QString& report, int position, const QString& field, int part) {
    // The search runs on a cursor opened anew, because OverPred() still holds a reference to the
    // selected cursor's record, which must not move.
    Cursor rows = conditionRows().openAgain();
    const bool found = rows.locate([&](const Record& row) {
        return row.value("sestkod") == Value(upper(report.trimmed())) && row.value("poradi") == Value(position) &&
               row.value("sestpol") == Value(upper(field.trimmed())) && row.value("dilci") == Value(part);
    });
    return found ? std::optional(rows.record()) : std::nullopt;
}

/// The first two letters of a condition's value; empty when there is no such condition.
QString moduleIn(const std::optional<Record>& condition) {
    // Trimmed before it is cut, so " sk01" gives "SK".
    return condition ? upper(condition->value("vyber").text().trimmed().left(2)) : QString();
}

} // namespace

QString GENVYBER(Cursor rows, const QString& entry, const Formula& result) {
    const Value chosen = vyberzcisl::vrathodnotu(std::move(rows), {.fields = {entry}, .navrat = result});
    // STR pads the number to twenty places and ALLTRIM strips them again, so 42 becomes "42".
    if (chosen.is(ValueType::Number))
        return Formula("ALLTRIM(STR(chosen, 20))").with("chosen", chosen).evaluate().text();
    if (chosen.is(ValueType::Date))
        return Formula("DTOC(chosen)").with("chosen", chosen).evaluate().text();
    return chosen.as<QString>();
}

bool OverPred() {
    const Record& part = conditionRows().record();
    const std::optional<Record> previous = conditionRow(part.value("sestkod").text(), part.value("poradi").as<int>(),
                                                        part.value("sestpol").text(), part.value("dilci").as<int>() - 1);
    // Part 3 is judged by part 2. When no row has the number one lower, nothing stands in the way.
    if (!previous)
        return true;
    const QString kind = upper(previous->value("typzprac").text().trimmed());
    return previous->value("zpracovat").logical() && kind != u"OD,DO" && kind != u"SEZNAM";
}

QString VYBERJEDN(const QString& report, int position, const QString& field, int part) {
    const QString module = moduleIn(conditionRow(report, position, field, part));
    // A missing condition and one with a blank value both end here, as moduleIn() returns an empty
    // text for either.
    if (module.isEmpty()) {
        Chyba("SYSEST", 12);
        return {};
    }
    return GENVYBER(unitsOfModule(module), "jednno + ' - ' + nazev", "jednno");
}

QString VYBERLOK(const Unit& unit, const QString& report, int position, const QString& field, int part) {
    const QString type = moduleIn(conditionRow(report, position, field, part));
    // Any other type, the empty one included, gets the message and the fixed answer "01", where
    // VYBERJEDN() would return an empty text.
    if (type != u"SK" && type != u"VK") {
        Chyba("SYSEST", 13);
        return "01";
    }
    return GENVYBER(unit.open(type == u"SK" ? skjelo::table : vkjelo::table, "lokace"), "lokace + ' - ' + loknazev",
                    "lokace");
}

} // namespace tavelorn
