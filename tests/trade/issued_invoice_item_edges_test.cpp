// An issued invoice's line window at its edges: a breakdown asked for before a code is typed, the boxes at
// their widths, the item order at the ends of its range, and a payment line saved without what it pays.

#include "codelists/module.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/vkcisl.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Members are built in the order declared, so firm must stay above books, which works on its
// database. Only then does the constructor's body set the date and book the goods, and A1 has to
// exist before the invoice that names it.
struct IssuedInvoiceItemEdges : testing::Test {
    IssuedInvoiceItemEdges() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
    }

    // Leaves two windows open, the invoice and the item window above it, and returns the user so
    // that a test can go on typing in the same chain.
    User& newLine() {
        user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
        return user.click("Vlož");
    }
    // The first close ends the item window, the second the invoice, whose unsaved entries bring up
    // the question. A test must still have both windows open when it calls this.
    void leave() { user.closeWindow().closeWindow().sees("Opravdu chcete skončit bez uložení?").click("OK"); }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(IssuedInvoiceItemEdges, GoodsWithoutACodeHaveNeitherBreakdownNorSerialNumbers) {
    newLine();
    user.click("rozkad").sees(messageText("POLOZKY", 59)).click("OK");
    EXPECT_EQ(user.title(), "Detail položky faktury vydané") << "no breakdown opened";
    user.click("serc").sees(messageText("POLOZKY", 39)).click("OK");
    EXPECT_EQ(user.title(), "Detail položky faktury vydané") << "no serial numbers opened";
    leave();
}

TEST_F(IssuedInvoiceItemEdges, TheCountryAndClassificationBoxesTakeTheirWidths) {
    newLine().type("kod", "A1").press("TAB");
    expectBoxesTakeTheirWidths(
        user, {{"zeme", 20, QString(20, 'Z'), {}, "Ostatní"}, {"skp", 15, QString(15, '9'), {}, "Ostatní"}});
    leave();
}

// The item order is a spinner from −9 to 99.
TEST_F(IssuedInvoiceItemEdges, TheItemOrderTakesMinusNineToNinetyNine) {
    newLine().type("kod", "A1").press("TAB").page("Ostatní");
    struct Case {
        const char* typed;
        bool taken;
    };
    // The last value taken and the first one refused at each end: -9 against -10, and 99 against
    // 100.
    for (const Case& c : {Case{"-9", true}, Case{"99", true}, Case{"-10", false}, Case{"100", false}}) {
        SCOPED_TRACE(c.typed);
        // Going back to 0 first keeps the cases apart: a value left from the case before cannot
        // pass for the one typed now, and a refused -10 is cleared.
        user.type("pocopra", "0").press("TAB");
        user.type("pocopra", c.typed).press("TAB");
        if (c.taken) {
            EXPECT_EQ(user.text("pocopra"), c.typed);
        } else {
            EXPECT_EQ(user.notice(), "Zadejte číslo od -9 do 99.");
            EXPECT_EQ(user.focus(), "pocopra") << "a value out of the range is let through";
        }
    }
    leave();
}

TEST_F(IssuedInvoiceItemEdges, APaymentLineIsNotSavedWithoutTheDocumentItPays) {
    // The kodz UHRADA makes UHR1 a payment, so typing its code below is what brings up saldo and
    // bsaldo.
    books.addWork("UHR1", {{vkcisl::kodz, "UHRADA"}});
    firm.set("SKTYP", "VK", {"FV"});
    firm.set("PLATPOL", true, {"FV"});
    EXPECT_TRUE(newLine().isVisible("typ"));
    EXPECT_FALSE(user.isVisible("saldo")) << "hidden until a payment is typed";
    user.type("kod", "UHR1").press("TAB");
    EXPECT_TRUE(user.isVisible("saldo"));
    EXPECT_TRUE(user.isVisible("bsaldo"));
    user.page("Cena").type("djcena", "100").press("TAB");
    user.click("Ulož").sees(messageText("UCKONT", 6)).click("OK");
    EXPECT_EQ(user.title(), "Detail položky faktury vydané") << "the line is not saved";
    leave();
}

} // namespace
} // namespace tavelorn
