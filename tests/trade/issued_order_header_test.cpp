// The header of an issued order as its buyer fills it: the widths of its boxes, the supplier's confirmation
// number with its duplicate test and the variable symbol it gives, the supplier before a take-over, and an
// order that another user deleted while it was shown.

#include "codelists/module.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "handles/sypopu.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

// An order for A1, which has a sale price and ten pieces in stock, at location 01.
struct IssuedOrderHeader : testing::Test {
    IssuedOrderHeader() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    // Leaves the user in an unsaved document with ALFA as partner. An issued order has its partner
    // on the page "Dodavatel", the received order on "Plátce", so the module decides which page is
    // opened.
    void newOrder(const QString& module = "OV") {
        user.start([module] { openNewDocument(module, "01"); });
        user.page(module == "OV" ? "Dodavatel" : "Plátce").type("prkod", "ALFA").press("TAB");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(IssuedOrderHeader, TheBoxesTakeTheirWidths) {
    newOrder();
    // Each sample is exactly as long as the width beside it, so a narrower box would show. The
    // last text in a row is the page on which the box sits.
    expectBoxesTakeTheirWidths(user, {
                                         {"fob", 30, QString(30, 'R'), {}, "Příjemce"},
                                         {"vcislo", 32, QString(32, 'J'), {}, "Příjemce"},
                                         {"vsymbol", 10, "1234567890", {}, "Platba"},
                                         {"ksymbol", 10, "0000000308", {}, "Platba"},
                                         {"ssymbol", 10, "9876543210", {}, "Platba"},
                                     });
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(IssuedOrderHeader, TheConfirmationsDigitsAreCutToTheVariableSymbolsTen) {
    newOrder();
    // Letters and hyphens are dropped first, which leaves 12345678901234, and only then is the
    // number cut to ten. The symbol is filled in as TAB leaves the confirmation number.
    user.page("Dodavatel").type("doklno", "FA-1234-5678-9012-34").press("TAB").page("Platba");
    EXPECT_EQ(user.text("vsymbol"), "1234567890") << "fourteen digits, the first ten kept";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(IssuedOrderHeader, TheSuppliersConfirmationDateHasNoDefault) {
    newOrder();
    user.page("Dodavatel");
    EXPECT_EQ(user.text("dokldat"), "") << "unlike the customer's order date of a received order";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(IssuedOrderHeader, AConfirmationNumberIsRefusedOnlyWhereTheSameSupplierHasIt) {
    // The issued order tests the number against the same unit and supplier; the received order does not
    // test it without the right to.
    struct Case {
        // The new document is made out to ALFA in every case; earlierPartner is the one that
        // already holds the number K-77.
        const char* module;
        const char* earlierPartner;
        bool refused;
    };
    for (const Case& c : {Case{"OV", "ALFA", true}, Case{"OV", "BETA", false}, Case{"OP", "ALFA", false}}) {
        SCOPED_TRACE(QString("%1 %2").arg(c.module, c.earlierPartner).toStdString());
        books.write(c.module, {{"A1", 1, 100}},
                    {.partner = c.earlierPartner, .fields = {{sypohb::doklno, "K-77"}}});
        newOrder(c.module);
        user.type("doklno", "K-77").press("TAB");
        if (c.refused) {
            // The refusal keeps the user in the box, while an accepted number lets TAB move on.
            // The focus therefore tells the two outcomes apart.
            user.sees("Stejné číslo už má doklad").click("OK");
            EXPECT_EQ(user.focus(), "doklno");
        } else {
            EXPECT_NE(user.focus(), "doklno");
        }
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
        Cursor headers = openHeaders(books.unit(c.module));
        // Clears the module's headers before the next case, going back to the top because the row
        // under the cursor has just been removed. If the ALFA order of the first case stayed, it
        // would still hold K-77 and the BETA case would be refused as well.
        for (bool more = headers.top(); more; more = headers.top())
            headers.remove();
    }
}

TEST_F(IssuedOrderHeader, WithoutItsPopUpTheTakeOverOpensNothing) {
    user.start([] { openNewDocument("OV", "01"); });
    // Without a partner both ways of adding items, the take-over and a new line, end in the same
    // message. This is tried before the pop-up rows are removed.
    user.click("Převzít").sees("Nejdříve vyplňte partnera dokladu, teprve potom jeho položky.").click("OK");
    user.click("Vlož").sees("Nejdříve vyplňte partnera dokladu, teprve potom jeho položky.").click("OK");

    Cursor popups = openTable(sypopu::table);
    // After a removal the search starts again from the top, otherwise it moves on by one row. It
    // ends once a whole pass finds no OVIMPAKCE row left.
    for (bool more = popups.top(); more;) {
        if (popups[sypopu::typ] == u"OVIMPAKCE") {
            popups.remove();
            more = popups.top();
        } else {
            more = popups.next();
        }
    }
    user.page("Dodavatel").type("prkod", "ALFA").press("TAB");
    // The title is remembered with the partner already filled in, so an unchanged title means that
    // the missing pop-up, not the missing partner, kept the dialog away.
    const QString title = user.title();
    user.click("Převzít");
    EXPECT_EQ(user.title(), title) << "the issued order has no direct road to the take-over dialog";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(IssuedOrderHeader, AShownOrderThatAnotherUserDeletedIsNotTakenIntoEditing) {
    const DocumentNumber order = books.write("OV", {{"A1", 4, 100}});
    user.start([order] { openDocument(order); });
    // This second cursor plays the other user: it deletes the header while the window still shows
    // the order it has read.
    Cursor headers = openHeaders(books.unit("OV"));
    ASSERT_TRUE(headers.seek(order));
    headers.remove();

    // On a shown order this button asks for editing, and that is where the missing header is
    // noticed.
    user.click("uloz").sees(messageText("SYMODS", 7)).click("OK");
    EXPECT_FALSE(user.isVisible("preber")) << "the order did not become editable";
    // A newly opened cursor looks for the order, so the answer does not depend on the position of
    // the one that deleted it.
    Cursor again = openHeaders(books.unit("OV"));
    EXPECT_FALSE(again.seek(order)) << "the deleted order is not written back";
}

} // namespace
} // namespace tavelorn
