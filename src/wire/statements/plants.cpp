/*
 * Reads the shared tables that describe plants and their code lists. plantOf() turns one row into
 * the settings the statement pages work with, while plantChoices() and plantCodes() fill the lists
 * to choose from. A table that cannot be opened gives defaults or an empty list and no error.
 */
#include "wire/statements/plants.h"

#include "core/context/session.h"
#include "core/context/shared_folder.h"
#include "handles/provozy.h"
#include "platform/formula/formula.h"
#include "platform/values/code_page.h"

#include <map>

namespace tavelorn {

bool isOffered(const Record& row) {
    // A table without the column PRISTUP counts as having no condition, so its rows are offered.
    const QString condition = row.has("PRISTUP") ? row.value("PRISTUP").text().trimmed() : QString();
    return condition.isEmpty() || Formula(condition).holds();
}

Plant plantOf(const QString& provoz) {
    // The session's stock location holds only while no row is found; a found row replaces it, even
    // with an empty value.
    Plant plant{.provoz = provoz.trimmed(), .lokace = session().gsklokace};
    std::optional<Cursor> plants = openSharedTable(provozy::table, "provoz");
    if (!plants || plant.provoz.isEmpty() || !plants->seek(plant.provoz))
        return plant;
    const Record& row = plants->record();
    const int type = row[provozy::prtyp].toInt();
    plant.found = true;
    // A type of 12 or 0 falls back to page 1.
    plant.page = type >= 1 && type <= 9 ? type : 1;
    plant.vyjednno = row[provozy::vyjednno];
    plant.lokace = row[provozy::lokace];
    plant.inlokace = row[provozy::inlokace];
    plant.typrez = row[provozy::typrez];
    // Padding before the cut keeps the mark two characters long: "M" becomes "M ".
    plant.typprov = row.padded(provozy::typprov).left(2);
    return plant;
}

Items plantChoices() {
    std::optional<Cursor> plants = openSharedTable(provozy::table, "provoz");
    Items items;
    if (!plants)
        return items;
    QString last;
    for (const Record& row : plants->all()) {
        const QString code = row[provozy::provoz];
        // Comparing with the last code suffices because the rows come ordered by plant. A row not
        // offered does not set it, so a later row of the same plant can still be taken.
        if (code == last || !isOffered(row))
            continue;
        last = code;
        items.add(Item{Value(code), Value(QString(row[provozy::popis]))});
    }
    return items;
}

Items plantCodes(TableStem list, const QString& field, const QString& provoz) {
    std::optional<Cursor> rows = openSharedTable(list);
    Items items;
    if (!rows)
        return items;
    const bool ofPlant = rows->has("PROVOZ");
    std::map<QByteArray, QString> ordered; // by the bytes of code page 1250, as every list
    for (const Record& row : rows->all()) {
        if (ofPlant && row.value("PROVOZ").text().trimmed() != provoz.trimmed())
            continue;
        const QString value = row.value(field).text();
        // The map sorts by key and keeps the first of equal values, so a value repeated in the
        // table is listed once.
        ordered.emplace(encode(value), value);
    }
    for (const auto& [key, value] : ordered)
        items.add(Item{Value(value)});
    return items;
}

} // namespace tavelorn
