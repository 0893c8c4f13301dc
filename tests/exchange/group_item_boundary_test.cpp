#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skstlo.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// Tools of group NAR at location 01: A9 with 1, B2 with 3, C1 with 2. A least quantity equal to a stock
// qualifies, one thousandth more does not; a blank location finds nothing.
TEST(GroupItemBoundary, TheLeastQuantityIsReachedByAnEqualStock) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    const Unit stock = firm.unit("SK");
    stock.open(skkomo::table).insert({{skkomo::komodita, "NARADI"}, {skkomo::skupina1, "NAR"}});
    Cursor cards = stock.open(skcisl::table);
    Cursor states = stock.open(skstlo::table);
    for (const auto& [code, quantity] : {std::pair{"A9", 1_d}, {"B2", 3_d}, {"C1", 2_d}}) {
        cards.insert({{skcisl::kod, code}, {skcisl::komodita, "NARADI"}});
        states.insert({{skstlo::lokace, "01"}, {skstlo::kod, code}, {skstlo::stav, quantity}});
    }
    const struct {
        const char *asked, *found;
    } cases[] = {
        {"01NAR003000", "B2"}, {"01NAR003001", "01NAR003001"}, {"01NAR001000", "A9"},
        {"01NAR002000", "B2"}, {"01NAR001001", "B2"},          {"  NAR000000", "  NAR000000"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(registry().call("VRATKODDLESKUP", {QString(each.asked)}).text(), each.found) << each.asked;
}

} // namespace
} // namespace tavelorn
