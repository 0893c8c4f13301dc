/*
 * Times a Cursor against hand-written SQLite on one store, and measures the memory that a long
 * walk adds. The speed run lends one cursor and one ByHand to the seeks, then the scans, and last
 * the writes, which alter rows that the reads sum. Both sides of a reading add up the same
 * quantity field, and the sums must cancel out before the ratio is reported. The memory run has no
 * yardstick: it checks its row count and reports its peak against a fixed limit.
 */
#include "cursor_figures.h"

#include "by_hand.h"
#include "sample_table.h"
#include "support/figures.h"

#include <malloc.h>
#include <random>

namespace tavelorn::bench {
namespace {

constexpr int speedRows = 200'000;
constexpr int memoryRows = 1'000'000;
constexpr double slowestRatio = 2;

// The count is also the seed, so the same count gives the same keys in each run. Items count from
// 1 within a document: row 45 is item 6 of document 2.
std::vector<QString> randomKeys(int count) {
    std::mt19937 random(count);
    std::vector<QString> keys(count);
    for (QString& key : keys) {
        const auto row = static_cast<int>(random() % speedRows);
        key = sample::document(row / sample::itemsPerDocument).itemKey(row % sample::itemsPerDocument + 1);
    }
    return keys;
}

/// Both sides must come to the same sum, or they did not do the same work.
void compareReading(const std::string& name, const std::function<Decimal()>& ours,
                    const std::function<Decimal()>& theirs, int rounds) {
    // Runs over all rounds, with ours added and theirs subtracted, so it ends at zero only if
    // ratio calls both sides equally often.
    Decimal difference;
    const double times = ratio([&] { difference += ours(); }, [&] { difference -= theirs(); }, rounds);
    if (!difference.isZero())
        throw Error(QString("%1: the cursor read other rows").arg(name.c_str()));
    report(name, times, slowestRatio);
}

void compareSeeks(Cursor& items, ByHand& byHand) {
    const std::vector<QString> keys = randomKeys(5000);
    const auto sumOver = [&](const std::function<Decimal(const QString&)>& seek) {
        Decimal total;
        for (const QString& key : keys)
            total += seek(key);
        return total;
    };
    // A key that is not found adds 0 to the sum.
    const auto ours = [&](const QString& key) { return items.seek(key) ? items[sample::mnoz] : 0; };
    const auto theirs = [&](const QString& key) { return byHand.seek(key); };
    compareReading(
        "tables.seek", [&] { return sumOver(ours); }, [&] { return sumOver(theirs); }, 15);
}

void compareScans(Cursor& items, ByHand& byHand) {
    const auto ours = [&] {
        Decimal total;
        for (const Record& item : items.all())
            total += item[sample::mnoz];
        return total;
    };
    compareReading(
        "tables.ordered_scan", ours, [&] { return byHand.scan(); }, 5);
}

void compareWrites(Cursor& items, ByHand& byHand) {
    const std::vector<QString> keys = randomKeys(100);
    // Shared by both sides and kept from round to round, so a key written again gets a new
    // quantity. The dates start over after 365 changes: change 366 gives 2 January, as change 1
    // did.
    int change = 0; // every write changes a number and moves the row in one tag
    const auto ours = [&] {
        for (const QString& key : keys) {
            ++change;
            items.seek(key);
            items.update({{sample::mnoz, change}, {sample::datum, Date(2026, 1, 1) + change % 365}});
        }
    };
    const auto theirs = [&] {
        for (const QString& key : keys) {
            ++change;
            byHand.write(key, change, Date(2026, 1, 1) + change % 365);
        }
    };
    report("tables.durable_write", ratio(ours, theirs), slowestRatio);
}

} // namespace

void reportCursorSpeed() {
    Database& database = sample::withRows(speedRows);
    Cursor items = database.open(sample::table, "cislopz");
    ByHand byHand(database);
    compareSeeks(items, byHand);
    compareScans(items, byHand);
    compareWrites(items, byHand);
}

void reportCursorMemory() {
    // Makes the store if it is not there yet, so that the walk below only has to open it and the
    // filling is not measured.
    sample::withRows(memoryRows);
    Database::closeAll();
    malloc_trim(0); // or the walk would use what filling the table has left behind
    const double before = residentMegabytes();

    // Starts at the level before the walk, so the reported growth is never below zero.
    double most = before;
    int rows = 0;
    for ([[maybe_unused]] const Record& item :
         sample::withRows(memoryRows).open(sample::table, "cislopz").all()) {
        // Sampled at every 10,000th row, a hundred times in the walk.
        if (++rows % 10'000 == 0)
            most = std::max(most, residentMegabytes());
    }
    if (rows != memoryRows)
        throw Error("the walk missed some rows");
    report("tables.million_rows_mb", most - before, 20);
}

} // namespace tavelorn::bench
