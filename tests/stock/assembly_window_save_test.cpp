// A simple assembly saved through its window: its caption and boxes, the product's quantity taken anew with
// its code, the stock and FIFO cost that it leaves, and a change another user made meanwhile.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "set_of_two.h"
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

/// K1 bought as ten at 30 and K2 as ten at 20 into 01, and the set S1 of two K1 and one K2.
struct AssemblyWindowSave : testing::Test {
    AssemblyWindowSave() {
        books.on(Date(2026, 3, 2));
        for (const char* code : {"K1", "K2"})
            books.addItem(code);
        books.write("FP", {{"K1", 10, 30}, {"K2", 10, 20}});
        addSetOfTwo(books, "NIKDE");
    }

    void answerAll() {
        while (user.isAsked(""))
            user.press("ESC");
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(AssemblyWindowSave, ItsCaptionAndBoxes) {
    user.start([] { openNewDocument("JM", "01"); });
    EXPECT_EQ(user.title(), "Montáž : JM01");
    expectBoxesTakeTheirWidths(user, {{"popis", 200, QString(200, 'k')}, {"popsest", 50, QString(50, 'p')}});
}

// Worked by hand: two S1 assembled from 4 × K1 and 2 × K2 take K1 from its layer at 30 (4 × 30 = 120) and K2
// from its layer at 20 (2 × 20 = 40), so the product's layer is 2 worth 160.00 and the components keep 6
// worth 180.00 and 8 worth 160.00. The code validated again sets the quantity back to 1 before it is typed
// as 2.
TEST_F(AssemblyWindowSave, AnAssemblyReceivesItsProductAtItsComponentsFifoCost) {
    user.start([] { openNewDocument("JM", "01"); });
    user.type("kodsest", "S1").press("TAB");
    user.type("kssest", "3").press("TAB");
    user.type("kodsest", "S1").press("TAB");
    EXPECT_EQ(user.text("kssest"), "1,000") << "a validated code starts the quantity again at 1";
    user.type("kssest", "2").press("TAB");
    for (const auto& [code, quantity] : {std::pair{"K1", "4"}, std::pair{"K2", "2"}})
        user.click("Vlož")
            .type("kod", code)
            .type("mnoz", quantity)
            .press("TAB")
            .click("Ulož")
            .click("Skončit");
    user.click("Uložit");
    answerAll();
    EXPECT_THAT(books.layers("S1"), ElementsAre("2 / 160.00"));
    EXPECT_THAT(books.layers("K1"), ElementsAre("6 / 180.00"));
    EXPECT_THAT(books.layers("K2"), ElementsAre("8 / 160.00"));
}

// In a dismantling the product's head row sorts before its components, in an assembly after them.
TEST_F(AssemblyWindowSave, TheHeadRowSortsFirstInADismantlingAndLastInAnAssembly) {
    for (const bool dismantling : {false, true}) {
        SCOPED_TRACE(dismantling);
        if (dismantling)
            books.assemble({"S1", 1, 0}, {{"K1", 2, 0}, {"K2", 1, 0}});
        const DocumentNumber made = dismantling
                                        ? books.dismantle({"S1", 1, 0}, {{"K1", 2, 30}, {"K2", 1, 20}})
                                        : books.assemble({"S1", 1, 0}, {{"K1", 2, 0}, {"K2", 1, 0}});
        QStringList order;
        for (const Record& row : books.unit("JM").open(skpzhb::table, "cislopz").startingWith(made).records())
            order << QString(row[skpzhb::kod]).trimmed() + (row[skpzhb::hlav] ? "*" : "");
        EXPECT_EQ(order, dismantling ? (QStringList{"S1*", "K1", "K2"}) : (QStringList{"K1", "K2", "S1*"}));
    }
}

// Another user changed the assembly's comment while it was shown; the edit reads it again and the save keeps
// that comment, and the product is not received twice.
TEST_F(AssemblyWindowSave, AnAssemblyChangedMeanwhileKeepsTheOtherUsersChange) {
    const DocumentNumber made = books.assemble({"S1", 1, 0}, {{"K1", 2, 0}, {"K2", 1, 0}});
    ASSERT_THAT(books.layers("S1"), ElementsAre("1 / 80.00"));
    user.start([made] { openDocument(made); });
    books.changeHeader(made, {{sypohb::popis, QString("Změněno jinde")}});
    user.click("Opravit");
    answerAll();
    EXPECT_EQ(user.text("popis"), "Změněno jinde");
    user.click("Uložit");
    answerAll();
    EXPECT_EQ(QString(books.header(made)[sypohb::popis]).trimmed(), "Změněno jinde");
    EXPECT_THAT(books.layers("S1"), ElementsAre("1 / 80.00"));
}

} // namespace
} // namespace tavelorn
