// The overhead spreading pools a month's ledger in one pass over the lines of its days: a month of 200,000
// ledger lines takes within 1.3 times per line what a month of 2,000 takes. The same walk of the lines with
// nothing done but a sum is shown beside it, as what the read alone grows by.

#include "cards/spreading/overhead_spreading.h"
#include "handles/uckohb.h"
#include "platform/tables/transaction.h"
#include "support/figures.h"
#include "support/runs.h"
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

double perLine(const Unit& unit, Date first, int lines) {
    const OverheadSettings settings;
    const double taken = seconds(
        [&] {
            if (costPools(unit, settings, first, first.lastOfMonth()).centres.empty())
                throw Error("The month pooled no production centre.");
        },
        5);
    return taken / lines;
}

/// The same month's lines walked as the spreading walks them, with the same fields, and only summed: what the
/// read alone costs a line, the store's page reads among it.
double readPerLine(const Unit& unit, Date first, int lines) {
    const double taken = seconds(
        [&] {
            Decimal total;
            unit.open(uckohb::table, "datum")
                .between({first}, {first.lastOfMonth()})
                .inStoredOrder()
                .forEach({uckohb::zruseno.id(), uckohb::ucetno.id(), uckohb::stredisko.id(),
                          uckohb::ucstr.id(), uckohb::castka.id()},
                         [&](const Record& line) {
                             if (!line[uckohb::zruseno])
                                 total += line[uckohb::castka];
                         });
            if (total.isZero())
                throw Error("The month's lines sum to nothing.");
        },
        5);
    return taken / lines;
}

void overheadPools() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm;
    const Unit unit = firm.unit("SK");
    const Date quiet(2026, 3, 1), busy(2026, 8, 1);
    int posted = 0;
    post(unit, quiet, fewLines, posted);
    post(unit, busy, manyLines, posted);
    const double few = perLine(unit, quiet, fewLines);
    const double many = perLine(unit, busy, manyLines);
    std::cout << "a ledger line of the overhead spreading: " << 1e6 * few << " us of " << fewLines
              << " lines, " << 1e6 * many << " us of " << manyLines << "\n";
    report("cards.overhead_spreading_line_of_200000_against_2000", many / few, 1.3);
    const double fewRead = readPerLine(unit, quiet, fewLines);
    const double manyRead = readPerLine(unit, busy, manyLines);
    std::cout << "the same lines read alone: " << 1e6 * fewRead << " us a line of " << fewLines << ", "
              << 1e6 * manyRead << " us of " << manyLines << "\n";
    report("cards.overhead_spreading_read_alone_line_of_200000_against_2000", manyRead / fewRead,
           std::numeric_limits<double>::infinity());
}

const bool registered = addRun("overhead_pools", &overheadPools);

} // namespace
} // namespace tavelorn::bench
