/*
 * Times the same query on a large and a small store, and reports how many times longer the large
 * one takes, with 1.5 as the limit. Each side has its own cursor and generator.
 */
#include "query_figures.h"

#include "platform/query/query.h"
#include "sample_table.h"
#include "support/figures.h"

#include <random>

namespace tavelorn::bench {
namespace {

constexpr int queriesPerRound = 200;

/// Every query asks for a document drawn anew, so that the large table gains nothing from repetition.
Work pickingDocuments(int rows) {
    const auto items = std::make_shared<Cursor>(sample::withRows(rows).open(sample::table));
    // Mutable, so that the generator goes on from round to round instead of drawing the same
    // documents again.
    return [items, rows, random = std::mt19937(1)]() mutable {
        for (int i = 0; i < queriesPerRound; ++i) {
            // 10,000 rows hold 500 documents, 1,000,000 hold 50,000.
            const int document = static_cast<int>(random() % (rows / sample::itemsPerDocument));
            const Cursor found = Query("SELECT * FROM items WHERE cislopz = doklad")
                                     .from("items", *items)
                                     .with("doklad", sample::document(document))
                                     .run();
            if (found.rowCount() != sample::itemsPerDocument)
                throw Error("the query found other rows");
        }
    };
}

} // namespace

void reportQuerySpeed() {
    report("tables.query_by_prefix", ratio(pickingDocuments(1'000'000), pickingDocuments(10'000)), 1.5);
}

} // namespace tavelorn::bench
