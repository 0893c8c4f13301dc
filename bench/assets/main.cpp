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

    int small = 100, large = 10'000;
    if (argc == 3) {
        small = std::atoi(argv[1]);
        large = std::atoi(argv[2]);
    }
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerDocuments, registerAccounting});
    Database& big = firm.database();
    // A few small firms, the fastest of which counts: a run of a hundred cards is over in moments.
    std::vector<Database*> smallFirms;
    for (int copy = 1; copy <= 5; ++copy)
        smallFirms.push_back(&big.copyTo(QString("MALA%1\\").arg(copy)));
    addCards(big, large);
    double fastest = 0;
    for (Database* one : smallFirms) {
        addCards(*one, small);
        const double taken = yearOf(*one);
        fastest = fastest == 0 ? taken : std::min(fastest, taken);
    }
    const double perSmallCard = fastest / small;
    const double perLargeCard = yearOf(big) / large;
    report("depreciation_year_per_card_of_10000_against_100", perLargeCard / perSmallCard, 1.3);
    report("depreciation_year_per_card_ms", 1000 * perLargeCard, 5);
    return exitStatus();
}
