// The stock of a location at a day, from its movements: what stock-takings and reports count as held.

#include "handles/skzbhb.h"
#include "stock/common/stock_at_date.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {

void PrintTo(const HeldStock& held, std::ostream* out) {
    *out << held.code.toStdString() << " " << held.quantity.toString().toStdString();
}

namespace {

using testing::ElementsAreArray;

struct Moved {
    const char* location;
    const char* code;
    bool receipt;
    Decimal quantity;
    Date day;
    bool cancelled = false;
};

/// Item A moves in and out at 01, with a cancelled issue between; AB, which A is the beginning of, came in
/// before any stock date was kept; B went out without coming in; location 02 holds A of its own.
struct StockAtDate : testing::Test {
    StockAtDate() {
        Cursor movements = firm.unit("SK").open(skzbhb::table);
        const std::vector<Moved> moved{
            {"01", "A", true, 10, Date(2026, 3, 1)},  {"01", "B", false, 2, Date(2026, 3, 5)},
            {"01", "A", false, 3, Date(2026, 3, 5)},  {"01", "AB", true, 1, Date()},
            {"01", "A", false, 4, Date(2026, 3, 2), true}, {"02", "A", true, 100, Date(2026, 3, 1)},
            {"01", "A", true, 5, Date(2026, 3, 20)},
        };
        for (const Moved& row : moved)
            movements.insert({{skzbhb::lokace, row.location},
                              {skzbhb::kod, row.code},
                              {skzbhb::skstr, row.receipt},
                              {skzbhb::mnoz, row.quantity},
                              {skzbhb::datusk, row.day},
                              {skzbhb::zruseno, row.cancelled}});
    }

    TestFirm firm;
};

TEST_F(StockAtDate, CountsTheLiveMovementsOfEachItemUpToTheDay) {
    const Unit unit = firm.unit("SK");
    const struct {
        Date day;
        std::vector<HeldStock> held;
    } cases[] = {
        {Date(), {}},
        {Date(2026, 2, 28), {{"A", 0}, {"AB", 1}, {"B", 0}}},
        {Date(2026, 3, 1), {{"A", 10}, {"AB", 1}, {"B", 0}}},
        {Date(2026, 3, 5), {{"A", 7}, {"AB", 1}, {"B", -2}}},
        {Date(2026, 3, 31), {{"A", 12}, {"AB", 1}, {"B", -2}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.day.toKey().toStdString());
        EXPECT_THAT(stockAtDate(unit, "01", each.day), ElementsAreArray(each.held));
        for (const HeldStock& item : each.held)
            EXPECT_EQ(stockAtDate(unit, "01", item.code, each.day), item.quantity) << item.code.toStdString();
    }
    EXPECT_EQ(stockAtDate(unit, "02", "A", Date(2026, 3, 31)), 100);
    EXPECT_EQ(stockAtDate(unit, "03", "A", Date(2026, 3, 31)), 0);
}

} // namespace
} // namespace tavelorn
