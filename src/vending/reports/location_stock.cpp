/*
 * Works out the stock of a location before a given day, a document's own movement and their sum,
 * and publishes them as an array in the variable named by locationStockName. GENKAVAVYKAZKOMO
 * gives a row to each listed commodity, GENKAVAVYKAZ to each item code of the commodities whose
 * refmn is 1. Both leave the counting to stockOf and differ in the key function they pass it, then
 * hand the filled array to publishStock. The variable stays until DELKAVAVYKAZ releases it.
 */
#include "core/context/unit.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skzbhb.h"
#include "platform/formula/variables.h"
#include "platform/values/array.h"
#include "vending/reports/route_reports.h"

#include <map>

namespace tavelorn {
namespace {

// The array has this fixed height: unused rows stay blank, and commodities or items beyond it are
// left out.
constexpr int stockRows = 30;

/// A movement as the stock before a document and the document's own movement count it: plus on the receipt
/// side.
Decimal signedQuantity(const Record& movement) {
    // A quantity of 5 counts as 5 on the receipt side and as -5 on the other.
    return movement[skzbhb::skstr] ? Decimal(movement[skzbhb::mnoz]) : -Decimal(movement[skzbhb::mnoz]);
}

/// The stock of a location before a day and a document's own movement, by a key that each movement's item
/// gives (its commodity, or its code); movements whose item gives none are not counted.
struct LocationStock {
    // Kept beside the map because the map sorts by key and would lose this order.
    std::vector<QString> keys; ///< in the order they were met
    std::map<QString, std::pair<Decimal, Decimal>> sums; ///< before, movement
    // Set by a movement of whatever date, even one whose item gives no key.
    bool moved = false;   ///< whether the location has any movement at all
};

// Reads the movements twice: by location for the stock before the day, then the whole table for
// the document. Rows marked zruseno are left out of both.
LocationStock stockOf(const QString& location, Date day, const QString& document,
                      const std::function<QString(const QString& item)>& keyOf) {
    const Unit stock = Unit::current();
    Cursor movements = stock.open(skzbhb::table, "DLOKACE");
    movements.setTest([](const Record& row) { return !row[skzbhb::zruseno]; });
    LocationStock result;
    const auto add = [&](const Record& movement, bool asMovement) {
        const QString key = keyOf(movement[skzbhb::kod]);
        if (key.isEmpty())
            return;
        auto [entry, isNew] = result.sums.try_emplace(key);
        if (isNew)
            result.keys.push_back(key);
        const Decimal quantity = signedQuantity(movement);
        if (!asMovement) {
            entry->second.first += quantity;
            return;
        }
        // With a document movement of 4 dated before the day, the first pass has put 4 into the
        // stock before; here 4 goes to the movement and comes off the stock, so the sum is 4 and
        // not 8. The second pass meets other locations too, whose movements the first never added,
        // hence the location test.
        entry->second.second += quantity;
        // A movement of the document dated before the day is its own, not the stock before it.
        if (Date(movement[skzbhb::datusk]) < day && QString(movement[skzbhb::lokace]).trimmed() == location.trimmed())
            entry->second.first -= quantity;
    };
    // Padding to two characters keeps location "A" from also matching "AB".
    for (const Record& movement : movements.startingWith(location.trimmed().leftJustified(2))) {
        result.moved = true;
        // The day itself is not part of the stock before it.
        if (Date(movement[skzbhb::datusk]) < day)
            add(movement, false);
    }
    // A location without movements gets no figures, not even the document's.
    if (!result.moved)
        return result;
    const QString prefix = document.trimmed();
    Cursor all = stock.open(skzbhb::table);
    all.setTest([](const Record& row) { return !row[skzbhb::zruseno]; });
    for (const Record& movement : all.all()) {
        // The number is matched by its beginning. An empty one would match every row, so it counts
        // no movement.
        if (!prefix.isEmpty() && QString(movement[skzbhb::cislopz]).startsWith(prefix))
            add(movement, true);
    }
    return result;
}

// Rows and columns count from 1. Each cell gets a value of its column's type, so that rows left
// unfilled read as an empty name and zeros.
Array emptyStock() {
    Array rows(stockRows, 4);
    for (int row = 1; row <= stockRows; ++row) {
        rows.at(row, 1) = Value(QString());
        for (int column = 2; column <= 4; ++column)
            rows.at(row, column) = Value(Decimal());
    }
    return rows;
}

// The variable is published first if it does not exist yet; a later call only replaces its value.
void publishStock(Array rows) {
    if (!variables::exists(locationStockName))
        variables::publish({locationStockName, Value(Array(stockRows, 4))});
    variables::assign(locationStockName, Value(std::move(rows)));
}

} // namespace

bool GENKAVAVYKAZKOMO(const QString& location, Date day, const QString& document) {
    Array rows = emptyStock();
    const Unit stock = Unit::current();
    std::vector<QString> commodities;
    for (const Record& row : stock.open(skkomo::table, "KOMODITA").all()) {
        // The limit also keeps the row numbers below within the array.
        if (int(commodities.size()) < stockRows)
            commodities.push_back(QString(row[skkomo::komodita]).trimmed());
    }
    // Names are set before the stock is known, so a commodity without movements still shows, with
    // zeros.
    for (int k = 0; k < int(commodities.size()); ++k)
        rows.at(k + 1, 1) = Value(commodities[k]);
    Cursor items = stock.open(skcisl::table, "KOD");
    // Items outside the listed commodities give an empty key, which stockOf passes over. The
    // cursor is shared and moves with each lookup.
    const LocationStock found = stockOf(location, day, document, [&](const QString& item) {
        const QString commodity = items.seek(item) ? QString(items[skcisl::komodita]).trimmed() : QString();
        return std::ranges::find(commodities, commodity) != commodities.end() ? commodity : QString();
    });
    if (found.moved) {
        for (int k = 0; k < int(commodities.size()); ++k) {
            const auto sums = found.sums.find(commodities[k]);
            if (sums == found.sums.end())
                continue;
            rows.at(k + 1, 2) = Value(sums->second.first);
            rows.at(k + 1, 3) = Value(sums->second.second);
            rows.at(k + 1, 4) = Value(sums->second.first + sums->second.second);
        }
    }
    publishStock(std::move(rows));
    return true;
}

bool GENKAVAVYKAZ(const QString& location, Date day, const QString& document) {
    const Unit stock = Unit::current();
    QStringList byPiece;
    for (const Record& row : stock.open(skkomo::table, "KOMODITA").all()) {
        if (row[skkomo::refmn] == Decimal(1))
            byPiece << QString(row[skkomo::komodita]).trimmed();
    }
    Cursor items = stock.open(skcisl::table, "KOD");
    const LocationStock found = stockOf(location, day, document, [&](const QString& item) {
        const QString commodity = items.seek(item) ? QString(items[skcisl::komodita]).trimmed() : QString();
        // The commodity only decides whether the item counts; the key is the item's own code, so
        // each code gets its own sums.
        return byPiece.contains(commodity) ? item.trimmed() : QString();
    });
    Array rows = emptyStock();
    int row = 0;
    for (const QString& code : found.keys) {
        const auto& [before, movement] = found.sums.at(code);
        // An item shows if either figure is above 0: 5 before and -5 moved gives a row ending in
        // 0, while 0 before and -2 moved gives none. Once the array is full, the remaining codes
        // are passed over.
        if (row == stockRows || !(before > 0 || movement > 0))
            continue;
        ++row;
        rows.at(row, 1) = Value(code);
        rows.at(row, 2) = Value(before);
        rows.at(row, 3) = Value(movement);
        rows.at(row, 4) = Value(before + movement);
    }
    publishStock(std::move(rows));
    return true;
}

bool DELKAVAVYKAZ() {
    // The test lets this be called when nothing has been published.
    if (variables::exists(locationStockName))
        variables::release(locationStockName);
    return true;
}

} // namespace tavelorn
