// The model codes that a state step asks of each received item: the price of the item's own code, and a save
// refused for one missing code that writes none of them.

#include "actions_test_set.h"
#include "core/messages.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skpore.h"
#include "handles/skpzhb.h"
#include "support/user.h"

namespace tavelorn {
namespace {

/// Level 8: A1 at 40, A3 at 25; A1 is related to A3 and to itself (which the list leaves out).
struct ModelItemCodes : ModelPricesTest {
    ModelItemCodes() {
        books.unit("FV").open(skpore::table).insert({{skpore::kod, "A1"}, {skpore::relkod, "A1"}});
    }
};

TEST_F(ModelItemCodes, TheOwnCodeIsPricedFromItsOwnLevelAndAMissingCodeWritesNothing) {
    const DocumentNumber order = books.write("OV", {{"A1", 2, 10}, {"A2", 1, 10}});
    Value saved;
    user.start([&] { saved = Step{order}.run("STPRIJCENY"); });
    user.click("Uložit").sees(messageText("STAVY", 34)).click("OK");
    user.clickCell("seznam", 0, "Kód vz. položky").pick("akod", "A1");
    user.click("Uložit").sees(messageText("STAVY", 34)).click("OK");
    EXPECT_EQ(user.title(), "Kontrola naplnění cen");
    user.click("Skončit");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Refuse);
    EXPECT_EQ(line(order, 0)[skpzhb::akod], "") << "nothing written while a code is missing";
    EXPECT_EQ(line(order, 0)[skpzhb::djcena], 10_d);

    // Both given: A1 at its own level 8, 40; A2 scrapped keeps its price.
    user.start([&] { saved = Step{order}.run("STPRIJCENY"); });
    user.click("Uložit").sees(messageText("STAVY", 34)).click("OK");
    user.clickCell("seznam", 0, "Kód vz. položky").pick("akod", "A1");
    user.clickCell("seznam", 1, "Kód vz. položky").pick("akod", "SROT");
    user.click("Uložit");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Write);
    EXPECT_EQ(line(order, 0)[skpzhb::akod], "A1");
    EXPECT_EQ(line(order, 0)[skpzhb::djcena], 40_d);
}

// A document that is gone: the step is refused, no window.
TEST_F(ModelItemCodes, AMissingDocumentIsRefused) {
    Value saved = Step{DocumentNumber("OV0199999999")}.run("STPRIJCENY");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Refuse);
}

} // namespace
} // namespace tavelorn
