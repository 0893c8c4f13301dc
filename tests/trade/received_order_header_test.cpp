// The header of a received order as its user fills it: the widths of its boxes, the advance on an order
// without items, the totals hidden from a user who may not see prices, and an order that another user
// deleted while it was shown.

#include "codelists/module.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

// Each test builds this fixture afresh. The constructor's body runs once the three members exist,
// and puts ten A1 in stock with a sale price of 100, so a test starts from goods that an order can
// take.
struct ReceivedOrderHeader : testing::Test {
    ReceivedOrderHeader() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    // Leaves an unsaved order on the page Plátce. TAB moves out of prkod, so the partner is
    // entered before the test goes on; a test that calls this ends by closing the window and
    // answering the question about unsaved changes.
    void newOrder() {
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
    }

    // Members are built in the order they are declared: firm has to stand before books, which
    // takes its database.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ReceivedOrderHeader, TheBoxesTakeTheirWidths) {
    newOrder();
    // Each row names a box, its width, a text that fills it exactly and the page it stands on:
    // DOPLNEK-0001 is 12 characters for the 12 of fdoklad. The row of popis names no page.
    expectBoxesTakeTheirWidths(user, {
                                         {"nazev", 70, QString(70, 'N'), {}, "Plátce"},
                                         {"ulice", 70, QString(70, 'U'), {}, "Plátce"},
                                         {"mesto", 30, QString(30, 'M'), {}, "Plátce"},
                                         {"psc", 10, "1234567890", {}, "Plátce"},
                                         {"prnazev", 70, QString(70, 'P'), {}, "Příjemce"},
                                         {"prulice", 70, QString(70, 'R'), {}, "Příjemce"},
                                         {"prmesto", 30, QString(30, 'S'), {}, "Příjemce"},
                                         {"prpsc", 10, "0987654321", {}, "Příjemce"},
                                         {"vsymbol", 10, "1234567890", {}, "Platba"},
                                         {"fdoklad", 12, "DOPLNEK-0001", {}, "Ostatní"},
                                         {"popis", 200, QString(200, 'K')},
                                     });
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(ReceivedOrderHeader, TheVatNumberTakesFourteenCharacters) {
    newOrder();
    // CZ and twelve digits make the 14 characters.
    expectBoxesTakeTheirWidths(user, {{"dic", 14, "CZ123456789012", {}, "Plátce"}});
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(ReceivedOrderHeader, AnOrderWithoutItemsShowsNoPercentageOfItsAdvanceAndBearsIt) {
    // The percentage is of a total of 0: it shows 0 rather than failing on the division, before and after an
    // advance is typed.
    newOrder();
    user.page("Platba");
    EXPECT_EQ(user.text("procento"), "0,00");
    user.type("fdevcastka", "100").press("TAB");
    EXPECT_EQ(user.text("procento"), "0,00");
    // The advance stays as typed; the percentage of 0 does not compute it back to nothing.
    EXPECT_EQ(user.text("fdevcastka"), "100,00");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(ReceivedOrderHeader, WithoutTheRightToSeePricesTheTotalsAreMaskedCharacterByCharacter) {
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}});
    // Here a setting that is true takes something away. It is set before the window opens on the
    // order.
    firm.set("BEZCEN", true, {.module = "OP"});
    user.start([order] { openDocument(order); });
    for (const char* total : {"doklcena", "dokldph"}) {
        SCOPED_TRACE(total);
        const QString shown = user.text(total);
        // An empty box would equal a string of no asterisks and pass the next check, so it is
        // ruled out first.
        EXPECT_FALSE(shown.isEmpty());
        // Ten at 100 make 1 000 net, and 210 of tax brings the total to 1 210,00.
        EXPECT_EQ(shown, QString(shown.size(), '*')) << "1 210,00 and 210,00 are not to be seen";
    }
}

TEST_F(ReceivedOrderHeader, APayerIsNeededBeforeAnythingIsTakenOver) {
    user.start([] { openNewDocument("OP", "01"); });
    const QString title = user.title();
    user.click("Převzít").sees("Nejdříve vyplňte partnera dokladu, teprve potom jeho položky.").click("OK");
    EXPECT_EQ(user.title(), title) << "neither the pop-up's dialog nor the take-over dialog opens";
    EXPECT_TRUE(user.isVisible("prkod"));
    user.click("Vlož").sees("Nejdříve vyplňte partnera dokladu, teprve potom jeho položky.").click("OK");
    EXPECT_EQ(user.title(), title) << "no item window without a payer";
}

TEST_F(ReceivedOrderHeader, AShownOrderThatAnotherUserDeletedIsNotTakenIntoEditing) {
    const DocumentNumber order = books.write("OP", {{"A1", 4, 100}});
    user.start([order] { openDocument(order); });
    Cursor headers = openHeaders(books.unit("OP"));
    // The row to delete is the one the cursor stands on, so the test stops here if the order is
    // not found.
    ASSERT_TRUE(headers.seek(order));
    headers.remove();

    // On a shown order this button begins the editing; nothing is being saved yet.
    user.click("uloz").sees(messageText("SYMODS", 7)).click("OK");
    EXPECT_FALSE(user.isVisible("preber")) << "the order did not become editable";
    Cursor again = openHeaders(books.unit("OP"));
    EXPECT_FALSE(again.seek(order)) << "the deleted order is not written back";
}

} // namespace
} // namespace tavelorn
