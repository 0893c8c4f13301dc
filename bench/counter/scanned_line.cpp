/*
 * Times how long a counter sale takes to accept scanned codes, and how far that depends on the
 * number of goods in the firm. For each size, secondsPerScan builds a fresh firm, fills it through
 * writeGoods and replays a whole receipt. Writing and scanning both take their codes from codeOf,
 * so a change there keeps the two in step. scannedLine compares the means for 1,000 and 100,000
 * goods and reports them with their limits.
 */
#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/fields/items/quick_entry.h"
#include "documents/framework/document_opening.h"
#include "documents/module.h"
#include "handles/price_list_fields.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skstlo.h"
#include "platform/storage/store.h"
#include "platform/tables/database.h"
#include "platform/values/error.h"
#include "rules/module.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "trade/module.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

// Also the divisor that spaces the scanned codes, so a firm needs at least this many goods: with
// fewer the step is 0 and the scan asks for item 0, which writeGoods does not write.
constexpr int scans = 200;

// Pads the number with zeros to seven digits, so item 42 becomes Z0000042.
QString codeOf(int item) {
    return QString("Z%1").arg(item, 7, 10, QChar(u'0'));
}

/// Goods with their cards, a price and ten pieces at location 01, written straight into the store.
void writeGoods(Store& store, const Unit& stock, const Unit& sales, int count) {
    const QString cards = stock.tableName(skcisl::table), states = stock.tableName(skstlo::table);
    const QString prices = sales.tableName(skcsci::table);
    // The blanks are made once and copied for each item, so fields not set below keep what
    // newRecord gave them.
    const Record blankCard = stock.open(skcisl::table).newRecord();
    const Record blankState = stock.open(skstlo::table).newRecord();
    const Record blankPrice = sales.open(skcsci::table).newRecord();
    // All rows go into one transaction, three for each item: 300,000 for 100,000 goods.
    inTransaction(store,
                  [&] {
                      for (int item = 1; item <= count; ++item) {
                          const QString code = codeOf(item);
                          store.append(cards, Record(blankCard).set({{skcisl::kod, code},
                                                                     {skcisl::popis, code},
                                                                     {skcisl::mjedn, "ks"},
                                                                     {skcisl::dphprod, "T21"},
                                                                     {skcisl::aktivni, true}}));
                          store.append(states, Record(blankState)
                                                   .set({{skstlo::lokace, "01"},
                                                         {skstlo::kod, code},
                                                         {skstlo::stav, Decimal(10)}}));
                          store.append(prices, Record(blankPrice)
                                                   .set({{price_list_fields::kod, code},
                                                         {price_list_fields::platiod, Date(2026, 1, 1)},
                                                         {price_list_fields::cena1, Decimal(100)}}));
                      }
                  },
                  {.durable = false});
}

/// The time of one scanned code accepted onto a counter sale, as its code box takes it, in a firm of this
/// many goods: the mean of as many scans of other goods as a long receipt has.
double secondsPerScan(int goods) {
    const TestFirm firm({registerRules, registerDocuments, registerTrade});
    const Unit stock(firm.database(), "SK", "01"), sales(firm.database(), "PP", "01");
    writeGoods(firm.database().store(), stock, sales, goods);
    // The session is shared state, set before the first document opens; the location is the one
    // writeGoods gave the stock rows.
    session().gsklokace = "01";
    const auto receipt = [&] {
        EditedDocument document(sales);
        nactinova(document);
        novydoc(document);
        QuickEntry entry(document);
        // The step spreads the scans over all the goods without repeating one: 5, 10, up to 1,000
        // in the small firm, and 500, 1,000, up to 100,000 in the large.
        for (int scan = 1; scan <= scans; ++scan)
            if (enterCode(entry, codeOf(scan * (goods / scans))) != QuickResult::Added)
                throw Error("A scanned code was not accepted.");
    };
    // The time covers the whole receipt, including the opening of its document, so 0.4 s would
    // count as 2 ms a scan.
    return seconds(receipt, 5) / scans;
}

void scannedLine() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const double small = secondsPerScan(1'000), large = secondsPerScan(100'000);
    std::cout << "a scanned line: " << small * 1000 << " ms among 1,000 goods, " << large * 1000
              << " ms among 100,000\n";
    report("a scanned line among 100,000 goods, ms", large * 1000, 5.0);
    // A ratio of the two means: 2.4 ms against 2.0 ms gives 1.2, within the limit.
    report("a scanned line among 100,000 goods against 1,000, times", large / small, 1.3);
}

// Initialising this constant is what registers the run under its name.
const bool registered = addRun("scanned_line", &scannedLine);

} // namespace
} // namespace tavelorn::bench
