#include "accounting/assets/depreciation_runs.h"
#include "accounting/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/ucmevi.h"
#include "platform/files/files.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "support/figures.h"
#include "support/test_firm.h"

#include <algorithm>
#include <chrono>

namespace tavelorn::bench {
namespace {

constexpr int rowsInATransaction = 1000;

/// `count` machines bought for 120,000 at the start of the year, written as they are, without the rules:
/// each depreciates in the books by the month over five years and in tax by the group 2 uniform rates.
void addCards(Database& firm, int count) {
    const Unit assets(firm, "MA", "01");
    Cursor cards = openHeaders(assets);
    WriteContext asItIs;
    asItIs.replica = true;
    for (int serial = 1; serial <= count;) {
        Transaction transaction(firm, {.durable = false});
        for (const int end = std::min(serial + rowsInATransaction, count + 1); serial < end; ++serial)
            cards.insert({{ucmevi::doklad, DocumentNumber("MA", "01", serial)},
                          {ucmevi::cislodokl, serial},
                          {ucmevi::popmaj, "Stroj"},
                          {ucmevi::kodm, "MOVITE"},
                          {ucmevi::ucetpor, "022"},
                          {ucmevi::ucetopr, "082"},
                          {ucmevi::ucetodp, "551"},
                          {ucmevi::ucporobr, 120000},
                          {ucmevi::datuved, Date(2026, 1, 15)},
                          {ucmevi::datuodp, Date(2031, 1, 14)},
                          {ucmevi::zpodp, "LIN"},
                          {ucmevi::typodp, "M"},
                          {ucmevi::danzp, "ROV"},
                          {ucmevi::dansk, "2"},
                          {ucmevi::danupl, "PLN"}},
                         asItIs);
        transaction.commit();
    }
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek("MA", "01");
    units.update({{syjedn::ident, count}});
}

/// The year's depreciation of every card: the tax run, then the accounting run to the year's end.
double yearOf(Database& firm) {
    const Unit books(firm, Sets{.accounting = "01"});
    const auto start = std::chrono::steady_clock::now();
    runTaxDepreciation(books, Date(2026, 12, 31), {});
    runAccountingDepreciation(books, {.target = Unit(firm, "UD", "01"), .date = Date(2026, 12, 31)}, {});
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace
} // namespace tavelorn::bench

/// With arguments SMALL LARGE it compares other numbers of cards.
int main(int argc, char** argv) {
    using namespace tavelorn;
    using namespace tavelorn::bench;

    int small = 100, large_ = 10'000;
    if (argc == 3) {
        small = std::atoi(argv[1]);
        large_ = std::atoi(argv[2]);
    }
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerDocuments, registerAccounting});
    // Every firm a copy of the same new one, each with its own store: a few small ones, whose middle time
    // counts, for a run of a hundred cards is over in moments.
    Database& large = firm.database().copyTo("VELKA\\");
    std::vector<double> smallRuns;
    for (int copy = 1; copy <= 5; ++copy) {
        Database& one = firm.database().copyTo(QString("MALA%1\\").arg(copy));
        addCards(one, small);
        smallRuns.push_back(yearOf(one));
    }
    std::ranges::sort(smallRuns);
    addCards(large, large_);
    const double perSmallCard = smallRuns[smallRuns.size() / 2] / small;
    const double perLargeCard = yearOf(large) / large_;
    report("depreciation_year_per_card_of_10000_against_100", perLargeCard / perSmallCard, 1.3);
    report("depreciation_year_per_card_ms", 1000 * perLargeCard, 5);
    return exitStatus();
}
