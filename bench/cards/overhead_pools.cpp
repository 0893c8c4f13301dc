// The overhead spreading pools a month's ledger in one pass over the lines of its days: beyond the store's
// own reads of the lines, a month of 200,000 ledger lines takes within 1.3 times per line what a month of
// 2,000 takes. The same walk of the lines with nothing done but a sum is shown beside it, as what the read
// alone grows by, and the store's bare reads of them, as what the store grows by.

#include "cards/spreading/overhead_spreading.h"
#include "handles/uckohb.h"
#include "platform/tables/transaction.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/store_floor.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <iostream>
#include <limits>

namespace tavelorn::bench {
namespace {

constexpr int fewLines = 2'000;
constexpr int manyLines = 200'000;

/// A month of `count` ledger lines, costs and others over the plant's centres, with a line of the month
/// before and one after for every line in it, so that the period is read out of a longer ledger. `posted`
/// counts the lines of the ledger, which numbers them.
void post(const Unit& unit, Date first, int count, int& posted) {
    static const char* centres[] = {"01", "02", "03", "04", "10", "11", "21", "99"};
    static const char* accounts[] = {"501100", "502100", "511000", "518100", "521000", "601000"};
    Cursor ledger = unit.open(uckohb::table);
    Record row = ledger.newRecord();
    Transaction transaction(ledger.database(), {.durable = false});
    for (int i = 0; i < 3 * count; ++i) {
        const int month = i % 3; // the month before, the month, the month after
        row.set({{uckohb::ident, QString::number(++posted).rightJustified(12, QChar(u'0'))},
                 {uckohb::stredisko, centres[i % 8]},
                 {uckohb::ucetno, accounts[i % 6]},
                 {uckohb::ucstr, i % 5 != 0},
                 {uckohb::castka, 100 + i % 17},
                 {uckohb::datum, first.addMonths(month - 1) + i % 28},
                 {uckohb::zruseno, i % 41 == 3}});
        ledger.insert(row);
    }
    transaction.commit();
}

/// One spreading of the month's costs.
Work spreading(const Unit& unit, Date first) {
    return [&unit, first] {
        if (costPools(unit, OverheadSettings(), first, first.lastOfMonth()).centres.empty())
            throw Error("The month pooled no production centre.");
    };
}

/// The same month's lines walked as the spreading walks them, with the same fields, and only summed: what the
/// read alone costs, the tables engine and the store's page reads among it.
Decimal sumOfLines(const Unit& unit, Date first) {
    Decimal total;
    unit.open(uckohb::table, "datum")
        .between({first}, {first.lastOfMonth()})
        .inStoredOrder()
        .forEach({uckohb::zruseno.id(), uckohb::ucetno.id(), uckohb::stredisko.id(), uckohb::ucstr.id(),
                  uckohb::castka.id()},
                 [&](const Record& line) {
                     if (!line[uckohb::zruseno])
                         total += line[uckohb::castka];
                 });
    return total;
}

/// The same lines read as bare as the store allows, as its walk in stored order reads them: the numbers of
/// the month's lines from the index by date, then the rows from the first to the last, each tested for its
/// date, by one statement straight on the store's file, of the same fields; only summed. The floor of the
/// walk.
Decimal sumInTheStore(StoreFloor::Ranges& lines, Date first) {
    Decimal total;
    StoreFloor::Read read(
        lines, {.from = lines.range({first}).from, .before = lines.range({first.lastOfMonth()}).before});
    while (read.next()) {
        if (!read.logical(0))
            total += read.number(4);
    }
    return total;
}

/// One of the sums above, which throws unless it comes to what the program's walk summed beforehand.
template <class Sum>
Work summing(Sum sum, Decimal expected) {
    return [sum, expected] {
        if (sum() != expected)
            throw Error("A sum of the month's lines came out otherwise than the program's walk summed them.");
    };
}

void overheadPools() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm;
    const Unit unit = firm.unit("SK");
    const Date quiet(2026, 3, 1), busy(2026, 8, 1);
    int posted = 0;
    post(unit, quiet, fewLines, posted);
    post(unit, busy, manyLines, posted);
    StoreFloor store(firm.path(), firm.database());
    StoreFloor::Ranges lines(store, unit.tableName(uckohb::table), "DATUM",
                             {"ZRUSENO", "UCETNO", "STREDISKO", "UCSTR", "CASTKA"},
                             StoreFloor::Order::Stored);
    const auto alone = [&](Date first) {
        const Decimal total = sumOfLines(unit, first);
        if (total.isZero())
            throw Error("The month's lines sum to nothing.");
        return std::pair(summing([&unit, first] { return sumOfLines(unit, first); }, total),
                         summing([&lines, first] { return sumInTheStore(lines, first); }, total));
    };
    const auto [busyAlone, busyFloor] = alone(busy);
    const auto [quietAlone, quietFloor] = alone(quiet);
    const std::vector<Turns> turns = inTurns(
        {{spreading(unit, busy), spreading(unit, quiet)}, {busyAlone, quietAlone}, {busyFloor, quietFloor}});
    const auto linesOf = [](const std::string& what, const Turns& turns) {
        std::cout << what << ": " << 1e6 * turns.yardstick / fewLines << " us a line of " << fewLines << ", "
                  << 1e6 * turns.work / manyLines << " us of " << manyLines << "\n";
    };
    linesOf("a ledger line of the overhead spreading", turns[0]);
    linesOf("the same lines read alone", turns[1]);
    linesOf("the store's own reads of them", turns[2]);
    constexpr double sizes = double(fewLines) / manyLines;
    // The large month's lines lie among those of the months beside it over some 170 MB of pages, which the
    // store's page cache cannot hold, so that the store reads each of them from the system at every walk,
    // while the small month's stay in the cache. The store alone so grows by about the figure's bound. The
    // figure and its reads are shown as measurements, and what is bound is the program's own time a line
    // beyond the store's reads, which must not grow with the month.
    report("cards.overhead_spreading_line_of_200000_against_2000", turns[0].ratio * sizes,
           std::numeric_limits<double>::infinity());
    report("cards.overhead_spreading_read_alone_line_of_200000_against_2000", turns[1].ratio * sizes,
           std::numeric_limits<double>::infinity());
    report("cards.overhead_spreading_store_floor_line_of_200000_against_2000", turns[2].ratio * sizes,
           std::numeric_limits<double>::infinity());
    report("cards.overhead_spreading_beyond_the_store_line_of_200000_against_2000",
           beyondTheStore(turns[0], turns[2]) * sizes, 1.3);
}

const bool registered = addRun("overhead_pools", &overheadPools);

} // namespace
} // namespace tavelorn::bench
