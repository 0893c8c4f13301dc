// A stock transfer takes over, from its take-over pop-up, the components that entered production orders wait
// for at its destination, and the components of a set.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skvkus.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Each test fills the books first, then opens a new SP transfer from location 01 in the simulated
// window, picks 02 as its destination and uses the "Převzít" menu. The transfer is not saved: the
// checks read the rows of the open document, found under the number SP0100000000. Orders are
// written through the bookkeeper, while the breakdown of a set is inserted straight into its
// table. The source and the destination must be settled before the take-over, because the expected
// rows depend on both.
struct TransferFromProduction : testing::Test {
    TransferFromProduction() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.addLocation("02");
        books.addLocation("03");
        // Without delivery notes in this unit, the components keep the quantities that
        // production() writes.
        books.changeUnit("VY", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    }

    /// A production order in the state with components of 3 pieces, each going to its location.
    DocumentNumber production(const QString& state, std::vector<std::pair<QString, QString>> components) {
        std::vector<Line> lines;
        for (const auto& [code, to] : components)
            lines.push_back({.kod = code,
                             .mnoz = 3,
                             .price = 10,
                             .receipt = false,
                             .fields = {{skpzhb::cillok, to}, {skpzhb::mnobje, 3}}});
        return books.write("VY", lines, {.partner = {}, .fields = {{sypohb::stav, state}}});
    }

    // Gives each row as "code quantity location", the quantity without decimals. If the transfer
    // is not open the list is empty, so a comparison fails instead of following a null pointer.
    QStringList items() {
        QStringList rows;
        if (EditedDocument* document = documentOf(QString("SP0100000000")))
            for (const Record& row : document->items().clone().all())
                rows << QString(row[skpzhb::kod]) + " " + row[skpzhb::mnoz].toString(0) + " " +
                            row[skpzhb::lokace];
        return rows;
    }

    // Must stay declared before books, which is initialised from its database and has to be
    // destroyed before it.
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(TransferFromProduction, TheComponentsOfEnteredOrdersThatGoToTheDestinationAreTakenOnce) {
    const DocumentNumber entered = production("ZADANY", {{"A1", "02"}, {"A2", "03"}});
    production("VYDEJ", {{"A2", "02"}});
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít").choose("z výrobních příkazů");
    // The row stands at 01, the transfer's source, although the component's own cillok is 02; its
    // 3 pieces come from the order line.
    EXPECT_THAT(items(), ElementsAre("A1 3 01")) << "not what goes to 03, nor an order whose parts are out";
    // The taken row keeps the number of the order line it came from, here the first component of
    // the entered order.
    EXPECT_EQ(documentOf(QString("SP0100000000"))->items().clone().all().records().front()[skpzhb::aradek],
              books.lines(entered)[0][skpzhb::cislopz]);
}

// The production orders are offered only to whom may look at them.
TEST_F(TransferFromProduction, AreOfferedOnlyToWhomMayLookAtProductionOrders) {
    production("ZADANY", {{"A1", "02"}});
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít");
    EXPECT_THAT(user.menu(), testing::Contains("z výrobních příkazů"));
    // Closes the menu, so that the next click builds it again under the changed right. The
    // document stays open throughout, so the right has to be read when the menu opens.
    user.press("ESC");
    firm.set("LOOK", false, {.module = "VY"});
    user.click("Převzít");
    EXPECT_THAT(user.menu(), testing::Not(testing::Contains("z výrobních příkazů")));
    // Proves that the menu did open; an empty one would also pass the check before.
    EXPECT_THAT(user.menu(), testing::Contains("z dokladu"));
    user.press("ESC");
}

TEST_F(TransferFromProduction, ASetGivesItsLiveComponentsAtTheSourceLocation) {
    books.addItem("S1", {{skcisl::rozklad, true}});
    Cursor breakdown = books.unit("SK").open(skvkus::table);
    // A1 stands twice, 2 live and 5 cancelled, so a cancelled row that slipped in would show as an
    // extra row or as 7 pieces.
    for (const auto& [code, quantity, cancelled] :
         {std::tuple{"A1", 2, false}, {"A2", 1, false}, {"A1", 5, true}})
        breakdown.insert({{skvkus::kod, "S1"},
                          {skvkus::typ, "SK"},
                          {skvkus::kompkod, code},
                          {skvkus::mnoz, quantity},
                          {skvkus::zruseno, cancelled}});
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít").choose("z rozkladu sestavy").type("kod", "S1").click("Vyber");
    EXPECT_THAT(items(), ElementsAre("A1 2 01", "A2 1 01")) << "the cancelled row gives nothing";
    for (const Record& row : documentOf(QString("SP0100000000"))->items().clone().all()) {
        // Before the save a row refers to itself; in a saved transfer the issue row names its
        // receipt twin here.
        EXPECT_EQ(row[skpzhb::cislopr], row[skpzhb::cislopz]);
        EXPECT_EQ(row[skpzhb::djcena], 1) << "a component without a price costs 1";
    }
}

// A unit that reserves on REZE and rounds its totals to crowns: A1 2 × 10,30 and A2 1 × 5,15 at the stock
// prices of the source location make 25,75, so the rounding line of 0,25 follows the components and the total
// is 26.
TEST_F(TransferFromProduction, TheComponentsReserveOnTheUnitsLevelAndTheTotalIsRoundedAfterThem) {
    books.changeUnit("SP", {{syjedn::urrez, "REZE"},
                            {syjedn::zaokrdokl, true},
                            {syjedn::zaokrzp, "R"},
                            {syjedn::zaokrkod, "ZAOKROUHLENI"}});
    books.addItem("S1", {{skcisl::rozklad, true}});
    // Ten pieces of each cover the 2 and the 1 that the set needs.
    books.write("FP", {{"A1", 10, 10.30_d}, {"A2", 10, 5.15_d}}); // a transfer is priced from stock
    Cursor breakdown = books.unit("SK").open(skvkus::table);
    for (const auto& [code, quantity] : {std::pair{"A1", 2}, {"A2", 1}})
        breakdown.insert(
            {{skvkus::kod, "S1"}, {skvkus::typ, "SK"}, {skvkus::kompkod, code}, {skvkus::mnoz, quantity}});
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít").choose("z rozkladu sestavy").type("kod", "S1").click("Vyber");
    EditedDocument* transfer = documentOf(QString("SP0100000000"));
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_TRUE(transfer);
    QStringList rows;
    for (const Record& row : transfer->items().clone().all())
        rows << QString(row[skpzhb::kod]) + " " + row[skpzhb::dcena].toString() + " " +
                    row[skpzhb::mnreze].toString(0) + " " + row[skpzhb::mnpovo].toString(0);
    // The columns are code, line price, reserved and permitted quantity. A1 costs 2 × 10.30 =
    // 20.6, and REZE puts its whole 2 on the reserved level and nothing on the permitted one. The
    // rounding line reserves nothing.
    EXPECT_THAT(rows, ElementsAre("A1 20.6 2 0", "A2 5.15 1 0", "ZAOKROUHLENI 0.25 0 0"));
    // The total includes the rounding line: 20.6 + 5.15 = 25.75, and 0.25 more makes 26. The sum
    // before rounding is kept beside it.
    EXPECT_EQ(transfer->totals.doklcena, 26_d);
    EXPECT_EQ(transfer->totals.nezaokrdoklcena, 25.75_d);
}

} // namespace
} // namespace tavelorn
