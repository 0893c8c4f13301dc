// The item window of a delivery note: what it never lets be changed, what the rights open, and a line
// lowered to nothing and taken back whole.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An order of ALFA for ten A1, permitted to be delivered, and a new delivery note taking it over.
struct DeliveryNoteItemFields : testing::Test {
    DeliveryNoteItemFields() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
        order = books.write("OP", {{"A1", 10, 150}});
        books.permit(order);
    }
    User& openItem() {
        user.start([this] { openNewDocument("DL", "01", {.source = order}); });
        return user.doubleClickRow("polozky", 0);
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

TEST_F(DeliveryNoteItemFields, TheCardsFieldsAreFixedAndTheRightsOpenCostCentreAndProject) {
    Cursor cards = books.unit("DL").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("A1"));
    const QString described = cards[skcisl::popis];

    const struct { bool centre, project; } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& [centre, project] : cases) {
        SCOPED_TRACE(testing::Message() << centre << project);
        firm.set("EDITSTR", centre, {.module = "DL"});
        firm.set("EDITPROJ", project, {.module = "DL"});
        openItem();
        EXPECT_EQ(user.title(), "Detail položky dodacího listu");
        EXPECT_EQ(user.text("popis"), described) << "the card's description";
        for (const QString fixed : {"lokace", "kod", "popis", "mjedn"})
            EXPECT_TRUE(!user.isEnabled(fixed) || user.isReadOnly(fixed)) << fixed.toStdString();
        EXPECT_EQ(user.isEnabled("stredisko") && !user.isReadOnly("stredisko"), centre);
        EXPECT_EQ(user.isEnabled("projekt") && !user.isReadOnly("projekt"), project);
        EXPECT_TRUE(user.isEnabled("serc"));
        user.click("konec").closeWindow();
        if (user.isAsked("Změny nejsou"))
            user.click("OK");
    }
}

/// Ten taken over, lowered to 0: all ten may be taken back, eleven may not.
TEST_F(DeliveryNoteItemFields, ALineLoweredToNothingMayTakeBackAllThatWasTakenOver) {
    openItem().type("mnoz", "0").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "0,000");
    user.type("mnoz", "11").press("TAB");
    EXPECT_EQ(user.notice(), "Množství nelze zvýšit o víc, než je dodáno.");
    EXPECT_EQ(user.text("mnoz"), "0,000");
    user.type("mnoz", "10").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "10,000");
    user.type("mnoz", "0").press("TAB").click("uloz");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("0,000"));
    user.closeWindow();
    if (user.isAsked("Změny nejsou"))
        user.click("OK");
}

} // namespace
} // namespace tavelorn
