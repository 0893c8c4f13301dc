/*
 * Brings exchange rate lists from a file into the accounting set's tables. Each command gets a
 * path from chosenList and passes importList a reader for its format; the whole file is parsed
 * before addPublishedRates opens a table, so a list that fails to parse stores nothing. The
 * commands answer true even when the user cancels or the list is refused.
 */
#include "exchange/rates/rate_import.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/sylusk.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "ui/windows/progress.h"

#include <set>

namespace tavelorn {
namespace {

Unit currentBooks() {
    return Unit(session().firm(), Sets{.accounting = session().gucakt});
}

/// The given file, or else the one the user picks in the import folder; nothing when they cancel.
std::optional<QString> chosenList(const QString& given) {
    // A name that leads to no existing file is not an error; it brings up the dialog as an empty
    // one does.
    if (!given.trimmed().isEmpty() && fileExists(given.trimmed()))
        return given.trimmed();
    QString folder = asFolder(userRow()[sylusk::pathimp].trimmed());
    if (!folderExists(folder))
        folder.clear();
    const auto chosen = prompter().askPath({.title = "Kurzovní lístek", .path = folder, .extensions = "txt"});
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

/// Reads and stores one list; a list that cannot be read is refused whole, and the user is told why.
void importList(const QString& path,
                const std::function<std::vector<PublishedRate>(const QByteArray&)>& read) {
    std::vector<PublishedRate> rates;
    try {
        // The progress object ends with the try block, so it is gone before Chyba reports.
        sybott progress("Načítám kurzovní lístek");
        rates = read(readBytes(path));
    } catch (const Error& refusal) {
        const Scope lent{{"soubor", path}, {"duvod", refusal.message()}};
        Chyba("KURZYCNB", 1);
        return;
    }
    // Storing stands outside the try, so an Error from the tables goes up to the caller and is not
    // reported as an unreadable list.
    addPublishedRates(currentBooks(), rates);
}

} // namespace

int addPublishedRates(const Unit& books, const std::vector<PublishedRate>& rates) {
    Cursor currencies = books.open(ucmeny::table, "mena");
    Cursor stored = books.open(uckurz::table, "kurz");
    // A yearly list repeats each currency for many days; these sets spare a new search of the
    // currency table for every rate.
    std::set<QString> known, unknown;
    Transaction whole(stored.database());
    int added = 0;
    for (const PublishedRate& rate : rates) {
        if (unknown.contains(rate.currency))
            continue;
        if (!known.contains(rate.currency)) {
            (currencies.seek(rate.currency) ? known : unknown).insert(rate.currency);
            if (unknown.contains(rate.currency))
                continue;
        }
        // Stored days are passed over, so a second import of the same list adds nothing.
        if (stored.seek(rate.currency, rate.day))
            continue;
        stored.insert({{uckurz::mena, rate.currency},
                       {uckurz::datum, rate.day},
                       {uckurz::jednotka, Decimal(rate.amount)},
                       {uckurz::stred, rate.rate}});
        ++added;
    }
    whole.commit();
    return added;
}

bool IMPROKURZYCNB(const QString& insoubor) {
    if (const auto path = chosenList(insoubor))
        importList(*path, [](const QByteArray& list) { return readYearlyRates(list); });
    return true;
}

bool IMPDEKURZYCNB(const Value& inposun) {
    // A value that is not a number counts as a shift of 0 days.
    const int shift = inposun.is(ValueType::Number) ? inposun.number().toInt() : 0;
    if (const auto path = chosenList({}))
        importList(*path, [shift](const QByteArray& list) { return readDailyRates(list, shift); });
    return true;
}

} // namespace tavelorn
