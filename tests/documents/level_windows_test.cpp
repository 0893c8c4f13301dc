// The windows that change the reservation levels of an order's items, opened from its reservation window: the
// stock figures and controls of one item, leaving it without saving, its confirmed date, and one level for
// all items at once with what it tells.

#include "core/messages.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// Ten pieces of A1 and three of A2 at 01; an order of 4 A1 and 5 A2 on the level ordered.
struct LevelWindows : testing::Test {
    LevelWindows() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.write("FP", {{"A1", 10, 100}, {"A2", 3, 50}});
        order = books.write("OP", {{"A1", 4, 200}, {"A2", 5, 80}});
    }

    User& open(const DocumentNumber& document) {
        return user.start([document] {
            showNamedWindow("reze" + document.text(), "skreze", {"OP", "01", 0, document, ""});
        });
    }
    QString host(const DocumentNumber& document) {
        return "Změna úrovně rezervace dokladu " + document.text();
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

// Worked by hand: of the 10 A1, another order keeps 3 reserved and a third 2 permitted; this order's 4 stand
// 1 ordered. Skutečné 10; K dispozici 10 − 2 − 0 = 8; Volné 8 − 3 = 5; Nadbytečné 5 − 1 = 4; Bez úrovně
// 4 − 1 = 3. Only the levels and the confirmed date can be edited.
TEST_F(LevelWindows, TheItemWindowShowsItsStockFiguresAndEditsOnlyItsLevels) {
    const DocumentNumber reserved = books.write("OP", {{"A1", 3, 200}});
    ASSERT_TRUE(books.reserve(reserved));
    const DocumentNumber permitted = books.write("OP", {{"A1", 2, 200}});
    ASSERT_TRUE(books.permit(permitted));
    Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(order)[skpzhb::cislopz]));
    items.update({{skpzhb::mnobje, 1_d}});
    ASSERT_EQ(books.state("A1")[skstlo::objvyd], 1_d);

    open(order).pickRow("polozky", 0).click("Opravit");
    ASSERT_EQ(user.title(), "Změna úrovní rezervace");
    EXPECT_EQ(user.text("skutecne"), "10,000");
    EXPECT_EQ(user.text("kdispozici"), "8,000");
    EXPECT_EQ(user.text("volne"), "5,000");
    EXPECT_EQ(user.text("nadbytecne"), "4,000");
    EXPECT_EQ(user.text("bezurovne"), "3,000");
    for (const char* shown : {"lokace", "kod", "popis", "datusk"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    for (const char* edited : {"mnobje", "mnreze", "mnblok", "mnpovo", "datdod"})
        EXPECT_TRUE(user.isEnabled(edited) && !user.isReadOnly(edited)) << edited;
    user.sees("Požadované datum dodání").sees("Potvrzené datum dodání");
    user.press("ESC");
}

// "S/N" stands on a goods item, where it opens the item's serial numbers, and not on a work item.
TEST_F(LevelWindows, OnlyAGoodsItemHasItsSerialNumbersButton) {
    books.addWork("W1");
    const DocumentNumber work = books.write("OP", {{"W1", 1, 300}});
    for (const auto& [document, shown] : {std::pair{order, true}, {work, false}}) {
        SCOPED_TRACE(shown);
        open(document).pickRow("polozky", 0).click("Opravit");
        ASSERT_EQ(user.title(), "Změna úrovní rezervace");
        EXPECT_EQ(user.isVisible("sc"), shown);
        if (shown) {
            user.click("S/N");
            EXPECT_EQ(user.title(), "Sériová čísla");
            EXPECT_EQ(user.text("kod"), "A1");
            user.press("ESC");
            ASSERT_EQ(user.title(), "Změna úrovní rezervace");
        }
        user.press("ESC");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

// Worked by hand: an item of 10 A1, 3 delivered and 2 permitted, shows 5 without level. With enough stock 7
// permitted is taken, 8 is more than the 7 left to deliver (POLOZKY 27); under NADCELKMN 8 is asked about
// (POLOZKY 103) and, confirmed, raises the quantity to 8 + 3 = 11.
TEST_F(LevelWindows, APermitReachesWhatIsLeftToDeliverOrByQuestionRaisesTheQuantity) {
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber ten = books.write("OP", {{"A1", 10, 200}});
    Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(ten)[skpzhb::cislopz]));
    items.update({{skpzhb::dodano, 3_d}, {skpzhb::mnpovo, 2_d}, {skpzhb::mnobje, 0_d}});
    for (const bool beyond : {false, true}) {
        SCOPED_TRACE(beyond);
        firm.set("NADCELKMN", beyond, {.module = "OP"});
        open(ten).pickRow("polozky", 0).click("Opravit");
        EXPECT_EQ(user.text("bezurovne"), "5,000");
        if (!beyond) {
            user.type("mnpovo", "8").press("ENTER").sees(messageText("POLOZKY", 27));
            EXPECT_EQ(user.focus(), "mnpovo");
            user.type("mnpovo", "7").press("ENTER");
            EXPECT_EQ(user.text("mnpovo"), "7,000");
        } else {
            user.type("mnpovo", "8").press("ENTER").sees(messageText("POLOZKY", 103)).click("OK");
            EXPECT_EQ(user.text("mnpovo"), "8,000");
            EXPECT_EQ(user.text("mnoz"), "11,000");
        }
        user.press("ESC");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

// An item whose type the list of item types does not know shows it as "Neurčeno", and, not being goods, has
// no "S/N".
TEST_F(LevelWindows, AnUnknownItemTypeIsShownUndetermined) {
    Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(order, 1)[skpzhb::cislopz]));
    items.update({{skpzhb::typ, QString("QQ")}});
    open(order).pickRow("polozky", 1).click("Opravit");
    EXPECT_EQ(user.text("typpol"), "Neurčeno");
    EXPECT_FALSE(user.isVisible("sc"));
    user.press("ESC");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Worked by hand: 3 of the 4 A1 typed blocked moves them off the ordered level in the item window; leaving it
// by Esc or by its closing button writes nothing, so the order is saved with its 4 ordered and none blocked.
TEST_F(LevelWindows, LeavingTheItemWindowWithoutSavingKeepsTheItem) {
    for (const char* leave : {"ESC", "konec"}) {
        SCOPED_TRACE(leave);
        open(order).pickRow("polozky", 0).click("Opravit");
        user.type("mnblok", "3").press("ENTER");
        ASSERT_EQ(user.text("mnobje"), "1,000");
        if (QString(leave) == "ESC")
            user.press("ESC");
        else
            user.click(leave);
        ASSERT_EQ(user.title(), host(order));
        user.click("Uložit");
        EXPECT_EQ(books.request(order, 0)[skpzhb::mnblok], 0_d);
        EXPECT_EQ(books.request(order, 0)[skpzhb::mnobje], 4_d);
    }
}

// The confirmed date typed in the item window is saved with it, and the change is dated by the computer's
// day.
TEST_F(LevelWindows, TheConfirmedDateIsSavedWithTheItem) {
    open(order).pickRow("polozky", 0).click("Opravit");
    user.type("datdod", "10.03.2026").press("TAB");
    user.click("Uložit");
    ASSERT_EQ(user.title(), host(order));
    user.click("Uložit");
    EXPECT_EQ(books.request(order, 0)[skpzhb::datdod], Date(2026, 3, 10));
    EXPECT_EQ(books.request(order, 0)[skpzhb::datpovo], Clock::today());
    EXPECT_EQ(books.request(order, 1)[skpzhb::datdod], Date());
}

// Both directions offer the five levels under "Požadovaná úroveň rezervace", the confirmed date starting on
// the working day; Esc closes without change.
TEST_F(LevelWindows, TheAllItemsWindowOffersTheFiveLevelsInBothDirections) {
    for (const auto& [button, caption] : {std::pair{"Zvýšit vše", "Zvýšení rezervace u všech položek"},
                                          {"Snížit vše", "Snížení rezervace u všech položek"}}) {
        SCOPED_TRACE(button);
        open(order).click(button);
        EXPECT_EQ(user.title(), caption);
        EXPECT_EQ(user.text("pozdat"), "02.03.2026");
        user.sees("Požadovaná úroveň rezervace");
        for (const char* level : {"Bez úrovně", "Objednáno", "Rezervováno", "Blokováno", "Povoleno"})
            EXPECT_TRUE(user.isVisible(level)) << level;
        user.press("ESC");
        ASSERT_EQ(user.title(), host(order));
        user.click("Uložit");
        EXPECT_EQ(books.request(order, 0)[skpzhb::mnobje], 4_d);
        EXPECT_EQ(books.request(order, 1)[skpzhb::mnobje], 5_d);
    }
}

// Worked by hand: A1's 4 permitted; raised to "Bez úrovně" and lowered to "Povoleno", nothing moves, and each
// time the window closes.
TEST_F(LevelWindows, RaisingToNoLevelAndLoweringToPermittedChangeNothing) {
    ASSERT_TRUE(books.permit(order, {{.line = 0, .mnoz = 4}}));
    open(order).click("Zvýšit vše").click("Bez úrovně");
    ASSERT_EQ(user.title(), host(order));
    user.click("Snížit vše").click("Povoleno");
    ASSERT_EQ(user.title(), host(order));
    user.click("Uložit");
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnpovo], 4_d);
    EXPECT_EQ(books.request(order, 1)[skpzhb::mnobje], 5_d);
}

// The confirmed date of the all-items window goes to every row that it changes: 4 A1 blocked, dated the 15th.
TEST_F(LevelWindows, RaisingAllDatesTheChangedRowsByTheConfirmedDate) {
    const DocumentNumber one = books.write("OP", {{"A1", 4, 200}});
    open(one).click("Zvýšit vše");
    user.retype("pozdat", "15.03.2026").press("TAB");
    user.click("Blokováno");
    ASSERT_EQ(user.title(), host(one));
    user.click("Uložit");
    EXPECT_EQ(books.request(one)[skpzhb::mnblok], 4_d);
    EXPECT_EQ(books.request(one)[skpzhb::datdod], Date(2026, 3, 15));
}

// Worked by hand: two items of 10 A1 each, with 10 available. Each is measured against the stored stock,
// which does not see the other's change, so both are blocked whole and nothing is told.
TEST_F(LevelWindows, TwoItemsOfOneCodeAreEachMeasuredAgainstTheStoredStock) {
    const DocumentNumber twice = books.write("OP", {{"A1", 10, 200}, {"A1", 10, 200}});
    open(twice).click("Zvýšit vše").click("Blokováno");
    ASSERT_EQ(user.title(), host(twice));
    const QStringList blocked = user.column("polozky", "Blokováno");
    EXPECT_EQ(blocked, (QStringList{"10,000", "10,000"}));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Worked by hand: another order keeps 8 of the 10 A1 reserved. Blocking 4 A1 finds them available (10) but
// takes 2 of what the other keeps (free 2): POLOZKY 26. With 5 A2 as well, of which 3 are in stock, that item
// gets only 3: POLOZKY 25, for both.
TEST_F(LevelWindows, RaisingAllTellsWhenItTookStockReservedForOthers) {
    ASSERT_TRUE(books.reserve(books.write("OP", {{"A1", 8, 200}})));
    struct Case {
        std::vector<Line> lines;
        int message;
    };
    for (const Case& c : {Case{{{"A1", 4, 200}}, 26}, Case{{{"A1", 4, 200}, {"A2", 5, 80}}, 25}}) {
        SCOPED_TRACE(c.message);
        const DocumentNumber raised = books.write("OP", c.lines);
        open(raised)
            .click("Zvýšit vše")
            .click("Blokováno")
            .sees(messageText("POLOZKY", c.message))
            .click("OK");
        ASSERT_EQ(user.title(), host(raised));
        user.click("Uložit");
        EXPECT_EQ(books.request(raised, 0)[skpzhb::mnblok], 4_d);
        if (c.lines.size() > 1) {
            EXPECT_EQ(books.request(raised, 1)[skpzhb::mnblok], 3_d);
        }
    }
}

// Worked by hand: ALFA owes 100 on an invoice that fell due yesterday. Under KREDITINFO, raising every item
// to "Povoleno" first checks ALFA's credit: refused, the window stays and nothing is permitted; accepted, the
// 4 A1 and the 3 A2 in stock are permitted (POLOZKY 24, the A2 getting only what stock allows). Lowering to
// "Povoleno" asks nothing, nor does raising without the right.
TEST_F(LevelWindows, RaisingAllToPermittedChecksTheCustomersCreditUnderKreditinfo) {
    books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    books.on(Date(2026, 3, 3));
    firm.set("KREDITINFO", true, {"OP"});
    open(order).click("Snížit vše").click("Povoleno");
    ASSERT_EQ(user.title(), host(order)) << "lowering asks for no credit";
    user.click("Zvýšit vše").click("Povoleno").sees("Odběratel překročil nastavený kredit").click("Zrušit");
    EXPECT_EQ(user.title(), "Zvýšení rezervace u všech položek");
    user.press("ESC");
    ASSERT_EQ(user.title(), host(order));
    EXPECT_EQ(user.column("polozky", "Povoleno"), (QStringList{"0,000", "0,000"}));
    user.click("Zvýšit vše").click("Povoleno").sees("Odběratel překročil nastavený kredit").click("OK");
    user.sees(messageText("POLOZKY", 24)).click("OK");
    ASSERT_EQ(user.title(), host(order));
    user.click("Uložit");
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnpovo], 4_d);
    EXPECT_EQ(books.request(order, 1)[skpzhb::mnpovo], 3_d);

    firm.set("KREDITINFO", false, {"OP"});
    const DocumentNumber unchecked = books.write("OP", {{"A1", 2, 200}});
    open(unchecked).click("Zvýšit vše").click("Povoleno");
    ASSERT_EQ(user.title(), host(unchecked)) << "without the right nobody asks";
    user.click("Uložit");
    EXPECT_EQ(books.request(unchecked)[skpzhb::mnpovo], 2_d);
}

} // namespace
} // namespace tavelorn
