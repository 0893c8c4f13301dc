// The customer's processing minutes of a project are summed by the project's orders and each order's
// records, not over the whole table: at 1,000,000 records of 20,000 orders the sum of a project of five
// orders takes within 1.3 times what it takes at 10,000 records of 200 orders, with fifty records an order,
// two of them the customer's minutes, in both. The two plants are two units of one firm, summed in turns, so
// that what the machine does meanwhile slows both alike.

#include "support/plants.h"

#include "cards/prepress/project_hours.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/vypreb.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "platform/values/text.h"
#include "rules/module.h"
#include "rules/module_kinds.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <iostream>
#include <random>

namespace tavelorn::bench {
namespace {

constexpr int recordsPerOrder = 50;
constexpr int ordersPerProject = 5;
constexpr int smallPlant = 200;
constexpr int largePlant = 20'000;
constexpr int sumsPerRound = 200;
constexpr int rowsPerTransaction = 20'000;

const std::array otherCodes{"VY-VYSEK", "VY-ZVYSEK", "LA-SIT",  "BO-SIT",      "TI-LIC",       "TI-ODPAD1",
                            "KK-ODPAD", "PL-KART",   "PL-DOBA", "DTP-DOBADTP", "DTP-DOBAOBCH", "DTP-POCKOR"};

/// A plant's unit, and the numbers that its orders were stored under, by their place.
struct Plant {
    Unit unit;
    std::vector<DocumentNumber> numbers;
};

QString projectOf(int order) {
    return "P" + zeroPadded(order / ordersPerProject, 6);
}

/// The orders from `first` up to `last` with their records, the customer's minutes the first two of each
/// order's fifty, the orders' records mixed as a plant writes them over a year.
void fill(Plant& plant, int first, int last) {
    const Unit& unit = plant.unit;
    std::vector<DocumentNumber>& numbers = plant.numbers;
    Cursor headers = openHeaders(unit);
    Cursor records = unit.open(vypreb::table);
    Record header = headers.newRecord();
    Record row = records.newRecord();
    row.set({{vypreb::zadaval, "NOVAK"}, {vypreb::zodpoved, "NOVAK"}, {vypreb::smena, "R"}});
    {
        Transaction transaction(headers.database(), {.durable = false});
        for (int order = first; order < last; ++order) {
            header.set({{sypohb::doklad,
                         DocumentNumber(unit.module() + unit.number() + zeroPadded(10'000'000 + order, 8))},
                        {sypohb::projekt, projectOf(order)}});
            numbers.push_back(headers.insert(header, WriteContext(unit))[sypohb::doklad]);
        }
        transaction.commit();
    }
    const int orders = last - first;
    const int rows = orders * recordsPerOrder;
    for (int start = 0; start < rows; start += rowsPerTransaction) {
        Transaction transaction(records.database(), {.durable = false});
        for (int i = start; i < std::min(rows, start + rowsPerTransaction); ++i) {
            const int round = i / orders;
            const int order = first + i % orders;
            row.set({{vypreb::doklad, numbers[order]},
                     {vypreb::stav, round < 2 ? QString(customerMinutesCode)
                                              : QString::fromLatin1(otherCodes[round % otherCodes.size()])},
                     {vypreb::mnoz, 30},
                     {vypreb::datzada, Date(2026, 1, 1) + 365LL * i / rows}});
            records.insert(row);
        }
        transaction.commit();
    }
}

/// The project's sum of an order drawn anew each time, of `orders`.
Work summing(const Plant& plant) {
    return [&plant, random = std::mt19937(1)]() mutable {
        Cursor headers = openHeaders(plant.unit);
        for (int i = 0; i < sumsPerRound; ++i) {
            if (!headers.seek(plant.numbers[random() % plant.numbers.size()]))
                throw Error("An order of the plant has no header.");
            if (projectMinutes(plant.unit, headers.record()) != ordersPerProject * 2 * 30)
                throw Error("A project's minutes were summed wrong.");
        }
    };
}

void projectMinutesSum() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm({registerRules, registerDocuments});
    Plant large{firm.unit("VY")};
    // The small plant is a unit of its own beside the large one, so that the two are summed in turns.
    Plant small{plantBeside(large.unit, "02", {vypreb::table, headerStem(large.unit.moduleRow())})};
    fill(small, 0, smallPlant);
    fill(large, 0, largePlant);
    const Turns sums = inTurns(summing(large), summing(small));

    std::cout << "a project's processing minutes: " << 1000 * sums.yardstick / sumsPerRound << " ms at "
              << smallPlant * recordsPerOrder << " records, " << 1000 * sums.work / sumsPerRound << " ms at "
              << largePlant * recordsPerOrder << "\n";
    report("cards.project_minutes_at_a_million_records_against_ten_thousand", sums.ratio, 1.3);
}

const bool registered = addRun("project_minutes", &projectMinutesSum);

} // namespace
} // namespace tavelorn::bench
