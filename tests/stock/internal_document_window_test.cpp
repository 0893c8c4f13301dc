// The internal receipt and issue as their user saves them: the boxes of the header, the stock and its cost
// that a saved document leaves, and a shown document that another user deleted meanwhile.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// A1 bought as ten pieces at 100 and K1 as ten at 30, at location 01.
struct InternalDocumentWindow : testing::Test {
    InternalDocumentWindow() {
        books.on(Date(2026, 3, 2));
        for (const char* code : {"A1", "K1"})
            books.addItem(code);
        books.write("FP", {{"A1", 10, 100}, {"K1", 10, 30}});
    }

    void answerAll() {
        while (user.isAsked(""))
            user.press("ESC");
    }

    /// Saves a new internal document of one item for ALFA through its window.
    void saveOne(bool receipt, const QString& code, const QString& quantity, const QString& price) {
        user.start([receipt] { openNewDocument("ID", "01", {.receipt = receipt}); });
        user.type("prkod", "ALFA").press("TAB").click("Vlož").type("kod", code).type("mnoz", quantity);
        user.type(receipt ? "dcena" : "djcena", price).press("TAB").click("Ulož").click("Skončit");
        user.click("Uložit");
        answerAll();
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(InternalDocumentWindow, ItsHeaderBoxesTakeTheirWidths) {
    user.start([] { openNewDocument("ID", "01", {.receipt = true}); });
    expectBoxesTakeTheirWidths(user, {
                                         {"popis", 200, QString(200, 'k')},
                                         {"nazev", 70, QString(70, 'n')},
                                         {"ulice", 70, QString(70, 'u')},
                                         {"mesto", 30, QString(30, 'm')},
                                         {"vcislo", 32, QString(32, '7')},
                                     });
}

// Worked by hand: an issue of 2 × A1 takes them from the one layer of ten bought at 100, leaving 8 worth
// 800.00, whatever unit price the user typed; a receipt of 2 × K1 at a total of 90 lays a second layer of
// 2 worth 90.00 after the ten at 30.
TEST_F(InternalDocumentWindow, ASavedDocumentMovesTheStockAtItsFifoCost) {
    saveOne(false, "A1", "2", "45");
    EXPECT_EQ(books.stock("A1"), Decimal(8));
    EXPECT_THAT(books.layers("A1"), ElementsAre("8 / 800.00"));
    user.closeWindow();
    answerAll();
    saveOne(true, "K1", "2", "90");
    EXPECT_EQ(books.stock("K1"), Decimal(12));
    EXPECT_THAT(books.layers("K1"), ElementsAre("10 / 300.00", "2 / 90.00"));
}

// Another user deleted the issue while it was shown; asking to edit it and saving must not bring it back,
// nor issue its A1 a second time.
TEST_F(InternalDocumentWindow, AnIssueDeletedMeanwhileIsNotWrittenBack) {
    const DocumentNumber issue = books.write("ID", {{"A1", 1, 100}});
    ASSERT_EQ(books.stock("A1"), Decimal(9));
    user.start([issue] { openDocument(issue); });
    ASSERT_TRUE(books.cancel(issue));
    for (const Record& row : books.lines(issue))
        ASSERT_TRUE(row[skuchb::zruseno]);
    const Decimal afterCancel = books.stock("A1");
    user.click("uloz");
    answerAll();
    if (user.isEnabled("popis")) {
        user.click("Uložit");
        answerAll();
    }
    EXPECT_EQ(books.stock("A1"), afterCancel) << "the deleted issue took its piece again";
    for (const Record& row : books.lines(issue))
        EXPECT_TRUE(row[skuchb::zruseno]) << "a cancelled row came back";
}

// A stored issue's item has been taken from stock already, so the window refuses to cancel it and the piece
// stays issued: 9 of the ten bought at 100, worth 900.00.
TEST_F(InternalDocumentWindow, AStoredIssuesItemIsNotCancelled) {
    const DocumentNumber issue = books.write("ID", {{"A1", 1, 100}});
    user.start([issue] { openDocument(issue); }).click("Opravit");
    user.pickRow("polozky", 0)
        .click("Zruš")
        .sees("Položka je už zčásti dodána nebo vyfakturována")
        .click("OK");
    EXPECT_THAT(user.rows("polozky"), testing::SizeIs(1));
    user.click("Uložit");
    answerAll();
    for (const Record& row : books.lines(issue))
        EXPECT_FALSE(row[skuchb::zruseno]);
    EXPECT_EQ(books.stock("A1"), Decimal(9));
    EXPECT_THAT(books.layers("A1"), ElementsAre("9 / 900.00"));
}

// The partner's unit is shown only under ZMENPRNO, the posting group only where the unit allows
// over-payments, and the account only under KONTUJ; each switch alone.
TEST_F(InternalDocumentWindow, ItsSwitchedBoxesFollowTheirRightOrUnit) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        firm.set("ZMENPRNO", on, {.module = "ID"});
        firm.set("KONTUJ", !on, {.module = "ID"});
        books.changeUnit("ID", {{syjedn::preplatek, on}});
        user.start([] { openNewDocument("ID", "01", {.receipt = true}); });
        EXPECT_EQ(user.isVisible("prno"), on);
        EXPECT_EQ(user.isVisible("kodp"), on);
        EXPECT_EQ(user.isVisible("ucetno"), !on);
        user.closeWindow();
        while (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

} // namespace
} // namespace tavelorn
