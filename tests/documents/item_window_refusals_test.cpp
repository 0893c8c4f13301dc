// The item buttons of a document window and the item window's save: what each refuses, and what it leaves
// when it refuses, also where another user changed the document's rows since the window read them.

#include "core/messages.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class ItemRefusals : public testing::Test {
protected:
    ItemRefusals() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
        giveTheFirmItsParticulars();
    }
    User& openNew(const QString& module = "FV") {
        return user.start([module] { openNewDocument(module, "01"); });
    }
    User& edit(const DocumentNumber& number) {
        return user.start([number] { openDocument(number); }).click("uloz");
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    User user;
};

// An invoice without partner takes no item (DOKLAD 4, no item window); a stock transfer is not asked for
// one.
TEST_F(ItemRefusals, ANewItemNeedsAPartnerWhereTheModuleHasOne) {
    openNew("FV").click("vloz").sees(messageText("DOKLAD", 4)).click("OK");
    EXPECT_EQ(user.windows().size(), 1);
    user.closeWindow();
    if (user.isAsked(""))
        user.click("OK");

    openNew("SP").click("vloz");
    EXPECT_FALSE(user.isAsked(messageText("DOKLAD", 4)));
    while (user.isAsked(""))
        user.click("OK");
}

// Worked by hand: the invoice sells 2 pieces at 200 without VAT; a cancel that the user declines leaves
// the item and the document's totals as they were.
TEST_F(ItemRefusals, ADeclinedCancelKeepsTheItemAndTheTotals) {
    const DocumentNumber sold = books.write("FV", {{"A1", 2, 200}});
    edit(sold);
    basedoklad& window = *Window::named<basedoklad>(sold.text());
    const Decimal total = window.document().totals.doklcena, vat = window.document().totals.dokldph;
    ASSERT_NE(total, 0_d);
    user.pickRow("polozky", 0).click("zrus").sees(messageText("POLOZKY", 1)).click("Zrušit");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A1"});
    EXPECT_EQ(window.document().totals.doklcena, total);
    EXPECT_EQ(window.document().totals.dokldph, vat);
}

// Worked by hand: an order of 4 pieces, permitted, is taken for editing; meanwhile 1 piece is delivered
// from it. The item is then partly delivered: its cancel is refused (POLOZKY 54), or, where the window still
// holds the row as it read it, the save tells what it could not write; in no case may the saved order hold
// a delivered item as cancelled.
TEST_F(ItemRefusals, AnItemDeliveredMeanwhileIsNotCancelled) {
    const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
    books.permit(order);
    edit(order);
    books.deliver(order, {{0, 1}});
    ASSERT_EQ(books.request(order)[skpzhb::dodano], 1_d);
    user.pickRow("polozky", 0).click("zrus");
    const bool refused = user.isAsked(messageText("POLOZKY", 54));
    if (!refused) {
        user.sees(messageText("POLOZKY", 1)).click("OK");
        user.click("Uložit");
        while (user.isAsked(""))
            user.click("OK");
        const QString document = order.text();
        ASSERT_FALSE(user.title().contains(document)) << "the save told nothing";
        user.closeWindow(); // the list of what the save could not write
    } else {
        user.click("OK");
    }
    const Record stored = books.request(order);
    EXPECT_FALSE(stored[skpzhb::zruseno] && stored[skpzhb::dodano] != 0_d) << "a delivered item cancelled";
}

// Worked by hand: a new item saved without a code is refused (POLOZKY 5) and the working copy keeps no
// row of it.
TEST_F(ItemRefusals, AnItemWithoutCodeIsNotSaved) {
    openNew().page("Plátce").type("prkod", "ALFA").click("vloz");
    user.click("Ulož").sees(messageText("POLOZKY", 5)).click("OK");
    user.click("Skončit");
    EXPECT_TRUE(user.rows("polozky").empty());
}

// Worked by hand: the received invoice brought 100 pieces in on a receipt note; 2 of them were sold since on
// the sale's own note, from that receipt's layer. The receipt's item is asked about (POLOZKY 74) and kept
// whatever the answer: declined, nothing more; accepted, the documents that took from it are listed,
// read-only.
TEST_F(ItemRefusals, AReceiptThatGoodsWereIssuedFromIsNotCancelled) {
    Cursor headers = openHeaders(books.unit("DL"));
    ASSERT_TRUE(headers.seek(Prefix{"DL01"}));
    const DocumentNumber receipt = headers[sypohb::doklad];
    books.changeUnit("FV", {{syjedn::dlvyd, true}}); // the sale goes out on a note of its own
    books.write("FV", {{"A1", 2, 200}});
    QString issue;
    for (const Record& layer : books.unit("DL").open(skrohb::table).all())
        if (layer[skrohb::odkazzb].startsWith(receipt.text()))
            issue = layer[skrohb::cislozb].left(12);
    ASSERT_FALSE(issue.isEmpty()) << "the sale's note took from the receipt";
    edit(receipt);
    const std::size_t items = user.rows("polozky").size();
    ASSERT_GE(items, 1u);
    for (const char* answer : {"Zrušit", "OK"}) {
        SCOPED_TRACE(answer);
        user.pickRow("polozky", 0).click("zrus").sees(messageText("POLOZKY", 74)).click(answer);
        if (QString(answer) == u"OK")
            user.sees(issue).click("OK"); // the documents that took from it
        EXPECT_EQ(user.rows("polozky").size(), items);
    }
}

// Worked by hand: an assembly of P1 from 2 pieces of A1 went out on one note: A1 issued, P1 received. The
// component's row of that note may not be cancelled while its product is received (STAVY 5), unless the
// right PRIMODEL of the assembly lets it, when the cancel is only asked about.
TEST_F(ItemRefusals, AComponentOfAReceivedProductIsNotCancelledWithoutPrimodel) {
    books.addItem("P1");
    const DocumentNumber assembly = books.assemble({"P1", 1, 0}, {{"A1", 2, 0}});
    DocumentNumber note;
    for (const Record& row : books.unit("DL").open(skzbhb::table).all())
        if (row[skzbhb::cislopz].startsWith(assembly.text()) && row[skzbhb::kod] == u"A1")
            note = DocumentNumber(row[skzbhb::cislozb].left(12));
    ASSERT_FALSE(note.isEmpty()) << "the component went out";
    ASSERT_EQ(books.request(assembly, 1)[skpzhb::kod], "P1");
    ASSERT_TRUE(books.request(assembly, 1)[skpzhb::hlav]);
    ASSERT_EQ(books.request(assembly, 1)[skpzhb::dodano], 1_d) << "the product is received";
    for (const bool primodel : {false, true}) {
        SCOPED_TRACE(primodel);
        firm.set("PRIMODEL", primodel, {.module = "JM"});
        edit(note).pick("polozky", "A1").click("zrus");
        EXPECT_TRUE(user.isAsked(primodel ? messageText("POLOZKY", 1) : messageText("STAVY", 5)));
        while (user.isAsked(""))
            user.click(user.isAsked(messageText("POLOZKY", 1)) ? "Zrušit" : "OK");
        EXPECT_THAT(user.column("polozky", "Kód"), testing::Contains("A1"));
        user.closeWindow();
        while (user.isAsked(""))
            user.click("OK");
    }
}

// Worked by hand: an invoice entered directly sells 5 pieces of A1, of which 3 went out since. Its item is
// delivered, so its cancel is refused (POLOZKY 54); an item added now and never stored is not asked about its
// deliveries, and its cancel is only confirmed.
TEST_F(ItemRefusals, ADirectlyInvoicedItemThatWentOutIsNotCancelled) {
    const DocumentNumber sold = books.write("FV", {{"A1", 5, 100}});
    books.deliver(sold, {{0, 3}});
    edit(sold).pick("polozky", "A1").click("zrus").sees(messageText("POLOZKY", 54)).click("OK");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A1"});

    user.click("vloz").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", "1");
    user.type("djcena", "100").click("Ulož").click("Skončit");
    ASSERT_EQ(user.rows("polozky").size(), 2u);
    user.pickRow("polozky", 1).click("zrus").sees(messageText("POLOZKY", 1)).click("OK");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A1"});
}

// Worked by hand, under DELDODL of the issued orders: an order of 3 pieces of A2, received whole and not yet
// invoiced, may be cancelled while the 3 are in stock (only confirmed); once 2 of them are sold, the stock of
// 1 is below what was received, and the cancel is refused (POLOZKY 54).
TEST_F(ItemRefusals, AReceivedOrderItemIsCancelledOnlyWhileItsGoodsAreInStock) {
    books.addItem("A2");
    firm.set("DELDODL", true, {.module = "OV"});
    const DocumentNumber order = books.write("OV", {{"A2", 3, 100}});
    books.permit(order);
    books.deliver(order);
    ASSERT_EQ(books.stock("A2"), 3_d);
    edit(order).pick("polozky", "A2").click("zrus").sees(messageText("POLOZKY", 1)).click("Zrušit");
    user.closeWindow();
    while (user.isAsked(""))
        user.click("OK");

    books.changeUnit("FV", {{syjedn::dlvyd, true}}); // the sale goes out on a note at once
    books.write("FV", {{"A2", 2, 200}});
    ASSERT_EQ(books.stock("A2"), 1_d);
    edit(order).pick("polozky", "A2").click("zrus").sees(messageText("POLOZKY", 54)).click("OK");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A2"});
}

} // namespace
} // namespace tavelorn
