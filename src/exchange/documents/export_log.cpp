/*
 * Writes and searches the log of exchanged documents in SYEIST. logExchange adds a new row for
 * each exchange and changes no earlier one, so a number can have several rows, and both lookups go
 * through latest to pick the newest that suits them.
 */
#include "exchange/documents/export_log.h"

#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

std::optional<Record> latest(const Unit& unit, const QString& number,
                             const std::function<bool(const Record&)>& wanted) {
    std::optional<Record> found;
    // The log holds request items too, under the document's number and the item's.
    for (const Record& row : unit.open(syeist::table, "cislopz").startingWith(number)) {
        // The prefix search also finds longer keys, so the whole number is compared. Only the date
        // decides, and of rows with the same date the one later in the index order wins because of
        // >=.
        if (row[syeist::cislopz].trimmed() == number.trimmed() && wanted(row) &&
            (!found || row[syeist::datum] >= (*found)[syeist::datum]))
            found = row;
    }
    return found;
}

} // namespace

std::optional<Record> latestExport(const Unit& unit, const QString& number, bool sent) {
    return latest(unit, number, [sent](const Record& row) { return row[syeist::export_] == sent; });
}

std::optional<Record> latestExchange(const Unit& unit, const QString& number) {
    return latest(unit, number, [](const Record&) { return true; });
}

void logExchange(const Unit& unit, const QString& number, const QString& partner, const QString& file,
                 qint64 version, bool sent) {
    // The clock is read once, so date and time belong together even around midnight.
    const DateTime now = Clock::now();
    unit.open(syeist::table)
        .insert(Changes{{syeist::cislopz, number},
                        {syeist::datum, now.date()},
                        {syeist::cas, czech::time(now)},
                        {syeist::prkod, partner},
                        {syeist::soubor, file},
                        {syeist::stav, 1},
                        {syeist::verze, Decimal(version)},
                        {syeist::export_, sent}},
                WriteContext(unit));
}

} // namespace tavelorn
