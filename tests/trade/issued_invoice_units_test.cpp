/*
 * Types items into a new issued invoice and checks what the item window makes of units and
 * captions. One test sells goods by the box, has them priced by the pieces inside, and then
 * returns the line to a base unit. The other renames a caption for one unit and looks at the
 * labels. Neither test saves its invoice.
 */
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skdjed.h"
#include "handles/syjedn.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/captions.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

#include "boxed_goods.h"

namespace tavelorn {
namespace {

/// A user at a new issued invoice: goods A1 at 100 without VAT, sold by the piece and in boxes of 12.
struct InvoiceUnits : testing::Test {
    InvoiceUnits() { sellBoxedGoods(books); }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(InvoiceUnits, GoodsSoldInBoxesArePricedByThePiecesInThem) {
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").type("popis", "Krabice šroubů");
    // The quantity follows from the boxes: 2 × 12 = 24 pieces, and 24 × 100 × 1.21 = 2 904 with
    // VAT. Each TAB lets the window take the value before the next one is typed.
    user.page("Ostatní").type("distjedn", "KRT").press("TAB").type("distmnoz", "2").press("TAB");
    user.page("Cena");
    EXPECT_EQ(user.text("mnoz"), "24,000") << "two boxes of twelve";
    EXPECT_EQ(user.text("dmena3"), "Kč") << "the currency beside the total";
    EXPECT_EQ(user.text("dcena"), "2 904,00");

    firm.set("EDITMJEDN", true, {.module = "FV"});
    user.page("Sklad").page("Cena");
    user.type("mjedn", "kg").press("TAB");
    user.page("Ostatní");
    EXPECT_EQ(user.text("distjedn"), "kg") << "a base unit chosen takes the line back to it";
    user.click("Ulož").click("Skončit");
    // Changing the unit to kg leaves the amount of the line as it was.
    EXPECT_EQ(user.text("doklcena"), "2 904,00");
}

TEST_F(InvoiceUnits, TheUnitGivesTheItemWindowItsOwnCaptions) {
    // The key joins the unit, 01, with the name of the label in capitals, here lpfvkod.
    renameCaptions({{"01LPFVKOD", "Katalogové číslo"}});

    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    EXPECT_EQ(user.text("lpfvkod"), "Katalogové číslo");
    EXPECT_EQ(user.text("lpfvpopis"), "Popis") << "a label that the unit leaves alone";
    user.click("Skončit");
    workAreas::close("sycapt");
}

} // namespace
} // namespace tavelorn
