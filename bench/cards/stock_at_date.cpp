// The stock of a location at a day is read in one pass over its movements: a stock-taking that lists 300
// items of 2,000,000 movements takes within 1.3 times per item what one of 30 items of 200,000 takes, and the
// state of one item over 500,000 movements within 1.3 times per movement what it takes over 5,000.

#include "handles/skzbhb.h"
#include "platform/tables/transaction.h"
#include "stock/common/stock_at_date.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int movementsOfAnItem = 6'667;
constexpr int fewItems = 30;
constexpr int manyItems = 300;
constexpr int shortHistory = 5'000;
constexpr int longHistory = 500'000;
const Date day(2026, 6, 30);

/// `count` movements of an item at a location, a receipt after every two issues, dated over the year.
void move(Cursor& movements, Record& row, const QString& location, const QString& code, int count) {
    for (int i = 0; i < count; ++i) {
        row.set({{skzbhb::lokace, location},
                 {skzbhb::kod, code},
                 {skzbhb::skstr, i % 3 == 0},
                 {skzbhb::mnoz, i % 3 == 0 ? 3 : 1},
                 {skzbhb::datusk, Date(2026, 1, 1) + i % 365},
                 {skzbhb::zruseno, i % 50 == 7}});
        movements.insert(row);
    }
}

void fill(const Unit& unit, const QString& location, int items, int each) {
    Cursor movements = unit.open(skzbhb::table);
    Record row = movements.newRecord();
    Transaction transaction(movements.database(), {.durable = false});
    for (int item = 0; item < items; ++item)
        move(movements, row, location, "MAT" + QString::number(item).rightJustified(5, '0'), each);
    transaction.commit();
}

double inventory(const Unit& unit, const QString& location, int items) {
    const double taken = seconds([&] {
        if (stockAtDate(unit, location, day).size() != std::size_t(items))
            throw Error("The stock-taking did not list every item.");
    }, 5);
    return taken / items;
}

double history(const Unit& unit, const QString& location, int movements) {
    const double taken = seconds([&] { stockAtDate(unit, location, "MAT00000", day); }, 9);
    return taken / movements;
}

void stockAtADay() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm;
    const Unit unit = firm.unit("SK");
    fill(unit, "S1", fewItems, movementsOfAnItem);
    fill(unit, "S2", manyItems, movementsOfAnItem);
    fill(unit, "H1", 1, shortHistory);
    fill(unit, "H2", 1, longHistory);

    const double few = inventory(unit, "S1", fewItems);
    const double many = inventory(unit, "S2", manyItems);
    std::cout << "a listed item of a stock-taking: " << 1000 * few << " ms of " << fewItems << " items, "
              << 1000 * many << " ms of " << manyItems << "\n";
    report("cards.stock_taking_item_of_300_against_30", many / few, 1.3);

    const double shortly = history(unit, "H1", shortHistory);
    const double long_ = history(unit, "H2", longHistory);
    std::cout << "a movement of the state at a day: " << 1e6 * shortly << " us over " << shortHistory
              << " movements, " << 1e6 * long_ << " us over " << longHistory << "\n";
    report("cards.state_at_a_day_movement_of_500000_against_5000", long_ / shortly, 1.3);
}

const bool registered = addRun("stock_at_date", &stockAtADay);

} // namespace
} // namespace tavelorn::bench
