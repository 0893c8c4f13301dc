// The windows that propose items from the stock limits and the requirements of a location, as an issued order
// and a transfer open them: the options they start with, the supplier's code, the target location chosen for
// the user, the locations offered, and what they refuse.

#include "codelists/module.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// At location 01, A1 of supplier ALFA has 3 against a minimum of 10; location 02 is empty.
struct ReplenishChoices : testing::Test {
    ReplenishChoices() {
        books.on(Date(2026, 3, 2));
        books.addLocation("02");
        books.addItem("A1", {{skcisl::prkod, "ALFA"}});
        books.write("FP", {{"A1", 3, 100}});
        Cursor states = books.unit("SK").open(skstlo::table, "kod");
        states.seek("01", "A1");
        states.update({{skstlo::minstav, 10_d}});
    }

    void close(const QString& lokace) {
        Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
        ASSERT_TRUE(locations.seek(lokace));
        locations.update({{skjelo::uzzamek, QString("I")}});
    }

    /// The items of the new document's copy that are not cancelled: "code quantity".
    QStringList proposed(const QString& document) {
        QStringList rows;
        if (EditedDocument* edited = documentOf(document))
            for (const Record& row : edited->items().clone().all())
                if (!row[skpzhb::zruseno])
                    rows << QString(row[skpzhb::kod]).trimmed() + " " + row[skpzhb::mnoz].toString(0);
        return rows;
    }
    int items(const QString& document) { return static_cast<int>(proposed(document).size()); }

    void newOrder() {
        user.start([] { openNewDocument("OV", "01"); });
        user.type("prkod", "ALFA").press("TAB");
    }

    QStringList offeredLocations() {
        QStringList codes;
        for (const QStringList& row : user.rows("lokace"))
            codes << row.value(0).trimmed();
        return codes;
    }

    RightPlace stockUnit(const QString& location = {}) {
        RightPlace place{.module = "SK", .unit = books.unit("FV").sets().stock};
        if (!location.isEmpty())
            place.location = location;
        return place;
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    User user;
};

// Opened from an issued order of ALFA: the third mode is chosen, the supplier option is ticked and its code
// box, ten characters in upper case, holds ALFA; untick it and the box is disabled. "Skonči" proposes
// nothing.
TEST_F(ReplenishChoices, TheStockWindowStartsOnMissingStockWithTheOrdersSupplier) {
    newOrder();
    user.click("Převzít").choose("Doplnění stavu…");
    EXPECT_EQ(user.text("typstavu"), "Doplnění chybějících zásob");
    EXPECT_TRUE(user.isChecked("iprkod"));
    EXPECT_EQ(user.text("prkod"), "ALFA");
    EXPECT_TRUE(user.isEnabled("prkod"));
    expectBoxesTakeTheirWidths(user, {{"prkod", 10, "abcdefghij", "ABCDEFGHIJ"}});
    user.check("iprkod", false);
    EXPECT_FALSE(user.isEnabled("prkod"));
    user.click("Skonči");
    EXPECT_EQ(items("OV0100000000"), 0);
}

// Opened from a transfer for its destination with a mode of its own, the window starts on the third mode too.
TEST_F(ReplenishChoices, TheTransfersStockWindowStartsOnMissingStockToo) {
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít").choose("Doplnění stavu cílové lokace…");
    EXPECT_EQ(user.title(), "02 Sklad 02");
    EXPECT_EQ(user.text("typstavu"), "Doplnění chybějících zásob");
    user.click("Skonči");
    EXPECT_EQ(items("SP0100000000"), 0);
}

// Worked by hand: a transfer from 01 to 02 empties its source: the 3 A1 of 01 are proposed, taken from 01.
// The entry says what it does, so the proposals come at once, without the window that would start on missing
// stock.
TEST_F(ReplenishChoices, ATransferEmptiesItsSource) {
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít").choose("Vyprázdnění zdrojové lokace");
    ASSERT_EQ(user.title(), "Výběr opravovaných položek");
    user.click("Pokračovat");
    EXPECT_EQ(proposed("SP0100000000"), QStringList{"A1 3"});
    EditedDocument* transfer = documentOf(QString("SP0100000000"));
    ASSERT_TRUE(transfer);
    EXPECT_EQ(QString(transfer->items().clone().all().records().front()[skpzhb::lokace]), "01");
}

// The requirement cover runs from seven days before the working day to the working day, with the order's
// supplier ticked; "Skonči" proposes nothing.
TEST_F(ReplenishChoices, TheRequirementWindowRunsToTheWorkingDay) {
    newOrder();
    user.click("Převzít").choose("Pokrytí požadavků…");
    EXPECT_EQ(user.text("oddata"), "23.02.2026");
    EXPECT_EQ(user.text("dodata"), "02.03.2026");
    EXPECT_TRUE(user.isChecked("iprkod"));
    EXPECT_EQ(user.text("prkod"), "ALFA");
    user.click("Skonči");
    EXPECT_EQ(items("OV0100000000"), 0);
}

// The user's current location of LOKAKT is the target while it is open, and becomes the current stock
// location; closed, the first open location is taken instead, silently.
TEST_F(ReplenishChoices, TheTargetIsTheUsersLocationOrTheFirstOpenOne) {
    firm.set("LOKAKT", QString("02"), {.module = "SK"});
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        if (closed)
            close("02");
        newOrder();
        user.click("Převzít").choose("Doplnění stavu…");
        EXPECT_EQ(user.title(), closed ? "01 Hlavní sklad" : "02 Sklad 02");
        user.click("Skonči");
        EXPECT_EQ(session().gsklokace, closed ? "01" : "02") << "and stays so after the window";
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

// The combo offers the open locations that the user may replenish (DODOBCHPRI of the location); choosing one
// makes it the caption.
TEST_F(ReplenishChoices, TheLocationsOfferedAreTheOpenOnesTheUserMayReplenish) {
    books.addLocation("03");
    close("03");
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        firm.set("DODOBCHPRI", granted, stockUnit("02"));
        newOrder();
        user.click("Převzít").choose("Doplnění stavu…");
        EXPECT_EQ(offeredLocations(), granted ? (QStringList{"01", "02"}) : QStringList{"01"});
        if (granted) {
            user.pick("lokace", "02");
            EXPECT_EQ(user.title(), "02 Sklad 02");
        }
        user.click("Skonči");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

// With every location closed there is no target: "Vyber" is refused with ULOZENI 22 and the window stays.
TEST_F(ReplenishChoices, WithEveryLocationClosedTheSelectionIsRefused) {
    newOrder();
    close("01");
    close("02");
    user.click("Převzít").choose("Doplnění stavu…");
    user.click("Vyber").sees(messageText("ULOZENI", 22)).click("OK");
    EXPECT_TRUE(user.isVisible("typstavu")) << "the window stays";
    user.click("Skonči");
    EXPECT_EQ(items("OV0100000000"), 0);
}

// Worked by hand: A1 lacks 10 − 3 = 7 when the window opens; another user receives 2 before "Vyber", so the
// proposal is taken from the stock as it stands then: 10 − 5 = 5.
TEST_F(ReplenishChoices, TheProposalFollowsStockReceivedWhileTheWindowStood) {
    newOrder();
    user.click("Převzít").choose("Doplnění stavu…");
    books.write("FP", {{"A1", 2, 100}});
    user.click("Vyber").click("Pokračovat");
    EXPECT_EQ(proposed("OV0100000000"), QStringList{"A1 5"});
}

// Worked by hand: an issued order keeps 4 A1 ordered and a received order 2. "Pro doplnění použít jen OP"
// over the issued order alone proposes its 4; over both, 4 + 2 = 6.
TEST_F(ReplenishChoices, OnlyTheListedDocumentsOrderedQuantitiesAreProposed) {
    const DocumentNumber issued = books.write("OV", {{"A1", 4, 100}});
    const DocumentNumber received = books.write("OP", {{"A1", 2, 150}});
    for (const auto& [listed, expected] : {std::pair{issued.text(), QStringList{"A1 4"}},
                                           {issued.text() + "," + received.text(), QStringList{"A1 6"}}}) {
        SCOPED_TRACE(listed.toStdString());
        newOrder();
        user.click("Převzít").choose("Doplnění stavu…");
        user.check("opjedn").type("seznop", listed).click("Vyber").click("Pokračovat");
        EXPECT_EQ(proposed("OV0100000000"), expected);
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

// The take-over of an issued order without a partner is refused DOKLAD 4.
TEST_F(ReplenishChoices, AnOrderWithoutItsPartnerIsRefused) {
    user.start([] { openNewDocument("OV", "01"); });
    user.click("Převzít").sees(messageText("DOKLAD", 4)).click("OK");
    EXPECT_EQ(items("OV0100000000"), 0);
}

// Worked by hand: P0 of ALFA was never bought nor priced, and at 01 it has nothing against a minimum of 4.
// Missing stock proposes 4 of it, and as the price it would get is nought, its unit price is 1.
TEST_F(ReplenishChoices, AProposalThatWouldCostNothingIsPricedAtOne) {
    books.addItem("P0", {{skcisl::prkod, "ALFA"}});
    Cursor states = books.unit("SK").open(skstlo::table, "kod");
    states.insert(
        states.newRecord().set({{skstlo::lokace, "01"}, {skstlo::kod, "P0"}, {skstlo::minstav, 4_d}}));
    newOrder();
    user.click("Převzít").choose("Doplnění stavu…");
    user.click("Vyber").click("Pokračovat");
    EXPECT_TRUE(proposed("OV0100000000").contains("P0 4"));
    EditedDocument* order = documentOf(QString("OV0100000000"));
    ASSERT_TRUE(order);
    for (const Record& row : order->items().clone().all())
        if (QString(row[skpzhb::kod]).trimmed() == "P0") {
            EXPECT_EQ(row[skpzhb::djcena], 1_d);
        }
}

// Worked by hand: a transfer from 01 to 02, where A1 has a minimum of 10, lacks 10 and 01 gives its 3. The 7
// it cannot give are reported only under ZOBRREP: without it nothing is shown and the 3 stand.
TEST_F(ReplenishChoices, WithoutZobrrepTheShortfallIsNotShown) {
    {
        Cursor states = books.unit("SK").open(skstlo::table, "kod");
        states.insert(
            states.newRecord().set({{skstlo::lokace, "02"}, {skstlo::kod, "A1"}, {skstlo::minstav, 10_d}}));
    }
    firm.set("ZOBRREP", false, {.module = "SP"});
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít").choose("Doplnění stavu cílové lokace…");
    user.click("Vyber");
    EXPECT_EQ(user.title(), "Výběr opravovaných položek") << "no report is shown";
    user.click("Pokračovat");
    EXPECT_EQ(proposed("SP0100000000"), QStringList{"A1 3"});
}

} // namespace
} // namespace tavelorn
