// The product page of a production order: the serial number that only some units let be typed, the product
// code in upper case, and the receipt location that the product's row follows.

#include "core/context/shared_tables.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "production_order_fixture.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class ProductionProductPage : public ProductionOrderFixture {
protected:
    /// A new order from the register for ALFA, on its product page.
    void newOrder() {
        user.press("ALT+L");
        user.press("v");
        alt("Nový doklad");
        fill("prkod", "ALFA");
        user.press("TAB");
        alt("Výrobek");
    }
};

TEST_F(ProductionProductPage, TheSerialNumberIsTypedOnlyWhereTheUnitLetsIt) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "editvyrno" : "without editvyrno");
        books->changeUnit("VY", {{syjedn::editvyrno, typed}});
        newOrder();
        EXPECT_EQ(user.isEnabled("vcislo"), typed);
        user.closeWindow();
        while (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

// Worked by hand: "s1" typed is the product S1; the receipt location changed to 02 before the save puts the
// product's row, which has nothing delivered, into 02.
TEST_F(ProductionProductPage, TheProductsRowIsReceivedWhereThePageSays) {
    books->addLocation("02");
    newOrder();
    fill("kodsest", "s1");
    user.press("TAB");
    EXPECT_EQ(user.text("kodsest"), "S1");
    user.pick("dolokace", "02");
    user.press("TAB");
    alt("Uložit");
    user.sees("Chcete jej vytisknout?").press("ESC");
    Cursor headers = openHeaders(books->unit("VY"));
    ASSERT_TRUE(headers.seekLast(Prefix{QString("VY01")}));
    const DocumentNumber order = headers[sypohb::doklad];
    QStringList products;
    for (const Record& row : books->lines(order))
        if (row[skpzhb::hlav])
            products << QString(row[skpzhb::kod]).trimmed() + " " + QString(row[skpzhb::lokace]).trimmed();
    EXPECT_THAT(products, testing::ElementsAre("S1 02"));
}

} // namespace
} // namespace tavelorn
