// The wire plant's stock figures stay as quick in a works of many years: the stock-taking's fill over
// 500,000 FIFO rows within 1.3 times the time per row over 5,000, "Provést" with 2,000 differing rows within
// 1.3 times the time per item with 20, and the stock card of a code with 20,000 rows within 1.3 times the
// time per row with 200.

#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/sypohb.h"
#include "platform/tables/transaction.h"
#include "platform/values/text.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "two_sizes.h"
#include "ui/module.h"
#include "wire/stock/stock_card.h"
#include "wire/stocktaking/correction.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

const Date day(2026, 3, 16);

/// FIFO rows from `first` to `last` at location 01: receipts of coils of a thousand codes, each followed by
/// a consumption of half of it, so that the fill looks each receipt's consumptions up.
void fillFifoRows(int first, int last) {
    Cursor rows = openTable(skrohb::table);
    Transaction transaction(rows.database(), {.durable = false});
    for (int number = first; number < last; number += 2) {
        const QString code = "H" + zeroPadded(number / 2 % 1000, 4) + "K0800TR";
        const QString delivery = "DL01" + zeroPadded(number, 16);
        const Changes common{{skrohb::lokace, "01"}, {skrohb::kod, code},
                             {skrohb::scislo, "C9D       |M |  |TA|"}, {skrohb::datum, Date(2026, 3, 1)}};
        rows.insert(common, asSupplied());
        rows.update({{skrohb::cisloro, zeroPadded(number, 12)},
                     {skrohb::cislopz, "FP01" + zeroPadded(number, 16)},
                     {skrohb::cislozb, delivery},
                     {skrohb::skstr, true},
                     {skrohb::mnoz, Decimal(500)},
                     {skrohb::zbyva, Decimal(250)}},
                    asSupplied());
        rows.insert(common, asSupplied());
        rows.update({{skrohb::cisloro, zeroPadded(number + 1, 12)},
                     {skrohb::cislopz, "VY01" + zeroPadded(number, 16)},
                     {skrohb::cislozb, "DL01" + zeroPadded(number + 1, 16)},
                     {skrohb::odkazzb, delivery},
                     {skrohb::skstr, false},
                     {skrohb::mnoz, Decimal(250)}},
                    asSupplied());
    }
    transaction.commit();
}

Work fillOf(const CountRequest& request) {
    return [request] {
        if (fillCounts(Unit::current(), request).rows().empty())
            throw Error("The fill found nothing.");
    };
}

void stockTakingFill() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm({registerRules, registerUi, registerDocuments});
    const CountRequest request{day, "01", {"Tažírna", "T", 1}};
    const TwoSizes times = atTwoSizes(fillFifoRows, 5'000, 500'000, fillOf(request), 3);
    const double small = times.small / 5'000, large = times.large / 500'000;
    std::cout << "the stock-taking's fill: " << 1e6 * small << " µs a row over 5,000 FIFO rows, " << 1e6 * large
              << " µs over 500,000\n";
    report("wire.stocktaking_fill_over_500000_rows_per_row_against_5000", large / small, 1.3);
}

/// The surpluses of so many coils, each found 5 kg more than the books hold.
std::vector<CountRow> surpluses(int count) {
    std::vector<CountRow> rows;
    for (int number = 0; number < count; ++number)
        rows.push_back({.kod = "H" + zeroPadded(number, 4) + "K0800TR", .popis = "Tažený drát", .spec = "A",
                        .skut = 5});
    return rows;
}

Work carryOut(int count) {
    return [rows = surpluses(count)] {
        if (!carryOutStockTaking(Unit::current(), {day, "01", {"Tažírna", "T", 1}}, rows))
            throw Error("The stock-taking was not saved.");
    };
}

void stockTakingRun() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm({registerRules, registerUi, registerDocuments, registerTrade, registerStock});
    Bookkeeper books(firm.database());
    books.on(day);
    books.addPartner("INVENTURA");
    for (const CountRow& row : surpluses(2'000))
        books.addItem(row.kod, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
    const double perItem = ratio(carryOut(2'000), carryOut(20), 3) / 100;
    report("wire.stocktaking_run_of_2000_per_item_against_20", perItem, 1.3);
}

/// Rows from `first` to `last` of the rod at 01, each of a document of its own dated in the first months.
void fillRodRows(int first, int last) {
    Cursor rows = openTable(skrohb::table);
    Cursor headers = openTable(sypohb::table);
    Transaction transaction(rows.database(), {.durable = false});
    for (int number = first; number < last; ++number) {
        const QString document = (number % 2 ? "OP01" : "OV01") + zeroPadded(number, 8);
        headers.insert({{sypohb::doklad, DocumentNumber(document)}, {sypohb::phdat, Date(2026, 1 + number % 4, 5)}},
                       asSupplied());
        rows.insert({{skrohb::cisloro, zeroPadded(number, 12)},
                     {skrohb::lokace, "01"},
                     {skrohb::kod, "V0550C9D"},
                     {skrohb::cislopz, document + "00000001"},
                     {skrohb::cislozb, "DL01" + zeroPadded(number, 16)},
                     {skrohb::scislo, number % 3 ? "C9D       |M |  |  |" : "C9D       |  |  |  |"},
                     {skrohb::skstr, number % 2 == 0},
                     {skrohb::mnoz, Decimal(100)}},
                    asSupplied());
    }
    transaction.commit();
}

Work card() {
    return [] { rodCard(Unit::current(), {"V0550C9D", "01", 3, 2026}); };
}

void stockCard() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm({registerRules, registerUi, registerDocuments});
    openTable(skcisl::table).insert({{skcisl::kod, "V0550C9D"}});
    const TwoSizes times = atTwoSizes(fillRodRows, 200, 20'000, card());
    const double small = times.small / 200, large = times.large / 20'000;
    std::cout << "the stock card: " << 1e6 * small << " µs a row over 200 rows of the code, " << 1e6 * large
              << " µs over 20,000\n";
    report("wire.stock_card_over_20000_rows_per_row_against_200", large / small, 1.3);
}

const bool fillRegistered = addRun("stocktaking_fill", &stockTakingFill);
const bool runRegistered = addRun("stocktaking_run", &stockTakingRun);
const bool cardRegistered = addRun("stock_card", &stockCard);

} // namespace
} // namespace tavelorn::bench
