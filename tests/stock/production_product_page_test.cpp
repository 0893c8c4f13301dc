// The product page of a production order: the serial number that only some units let be typed, the product
// code in upper case, and the receipt location that the product's row follows.

#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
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

// Without a location to receive the product in, or one to issue the components from, its code is not entered.
TEST_F(ProductionProductPage, AProductCodeNeedsTheLocationsFirst) {
    for (const char* location : {"dolokace", "zlokace"}) {
        SCOPED_TRACE(location);
        newOrder();
        ASSERT_FALSE(user.text(location).isEmpty());
        user.click(location).press("CTRL+A", "DELETE", "TAB");
        ASSERT_TRUE(user.text(location).isEmpty());
        user.click("kodsest").sees(messageText("POLOZKY", 52));
        if (user.isAsked(messageText("POLOZKY", 52)))
            user.click("OK");
        EXPECT_NE(user.focus(), "kodsest");
        user.closeWindow();
        while (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

// Under VSPEC of OP the order's production specification is kept with it: the first track (slot 22) and the
// boxes (slot 27) are two rows of block "V", five apart ("V2" and "V7"); the boxes emptied later lose their
// row.
TEST_F(ProductionProductPage, TheSpecificationKeepsARowForEachFilledText) {
    shell.set("VSPEC", true, {"OP"});
    newOrderOf("S1");
    user.click("Výrobní specifikace");
    user.page("Kódování").type("desc22", "Stopa 1").press("TAB");
    user.page("Boxy / Klipy").type("desc27", "Boxy po 50").press("TAB");
    user.click("konec");
    save();
    const DocumentNumber order = last();
    const auto stored = [&] {
        QStringList rows;
        Cursor texts = books->unitOf(order).open(sydesc::table, "doklad");
        for (const Record& row : texts.startingWith(order, Prefix{"V"}))
            rows << row.padded(sydesc::typ) + " " + QString(row[sydesc::popis]);
        return rows;
    };
    EXPECT_THAT(stored(), testing::ElementsAre("V2 Stopa 1", "V7 Boxy po 50"));

    user.start([order] { openDocument(order); }).click("Opravit");
    alt("Výrobek");
    user.click("Výrobní specifikace").page("Boxy / Klipy");
    EXPECT_EQ(user.text("desc27"), "Boxy po 50");
    user.tabTo("desc27").press("CTRL+A", "DELETE", "TAB");
    user.click("konec").click("Uložit");
    EXPECT_THAT(stored(), testing::ElementsAre("V2 Stopa 1"));
}

} // namespace
} // namespace tavelorn
