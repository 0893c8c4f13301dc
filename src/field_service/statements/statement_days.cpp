/*
 * Works out which daily work statements a cost centre still lacks, and judges whether a filled-in
 * day may be stored. The functions keep no state and show no messages: a question goes out through
 * the callback, and a refusal comes back as a message number. The statement window gets its limit
 * from statementLimit, passes it to missingDays for the rows to offer, and runs refusalOf over
 * those rows before it saves them.
 */
#include "field_service/statements/statement_days.h"

#include "field_service/statements/statement_messages.h"
#include "handles/syvyka.h"

namespace tavelorn {

Date statementLimit(Date statementDate, Date workingDate, bool mayStateToday) {
    if (statementDate.isEmpty())
        statementDate = workingDate;
    const bool ahead = statementDate >= workingDate;
    if (ahead && statementDate.month() != 12 && statementDate.day() != 31)
        return mayStateToday ? workingDate : workingDate - 1;
    return statementDate;
}

std::vector<Date> missingDays(const Cursor& statements, const QString& costCentre, Date limit,
                              const std::function<bool(int days)>& confirmLong) {
    Cursor rows = statements.clone();
    rows.setFilter({}).setTest({});
    const QString centre = costCentre.trimmed();
    Date latest;
    bool anyRow = false;
    for (const Record& row : rows.all()) {
        anyRow = true;
        if (row[syvyka::stredisko].trimmed() != centre)
            continue;
        const Date day = row[syvyka::datum];
        if (day == limit)
            return {};
        latest = std::max(latest, day);
    }
    if (!anyRow || latest.isEmpty() || limit <= latest)
        return {limit};
    // A latest statement of 3 May and a limit of 6 May give a gap of 3 and the days 4, 5 and 6
    // May. A gap of 10 is filled without asking, a gap of 11 is not.
    const int gap = limit - latest;
    if (gap > 10 && !confirmLong(gap))
        return {limit};
    std::vector<Date> days;
    days.reserve(gap);
    for (Date day = latest + 1; day <= limit; day = day + 1)
        days.push_back(day);
    return days;
}

std::optional<int> refusalOf(const Record& day) {
    if (day[syvyka::typ].trimmed().isEmpty())
        return statement_messages::kindMissing;
    // Kind 0 is refused here only when both times are zero, so a shift that starts or ends at 0.00
    // passes.
    if (day[syvyka::typ] == u"0" && day[syvyka::zacatekpr].isZero() && day[syvyka::konecpr].isZero())
        return statement_messages::timesMissing;
    if ((!day[syvyka::prescasz].isZero() || !day[syvyka::prescask].isZero()) &&
        day[syvyka::koment].trimmed().isEmpty())
        return statement_messages::commentMissing;
    return std::nullopt;
}

QString weekdayName(Date day) {
    static const char* const names[]{"Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"};
    const int weekday = day.dayOfWeek();
    return weekday == 0 ? QString() : QString::fromUtf8(names[weekday - 1]);
}

} // namespace tavelorn
