// The save, the cancellation and the correction of a drawing statement at their edges: the statement's own
// date, a cancellation not confirmed, and a statement that another user removed meanwhile.

#include "drawing_plant.h"
#include "platform/values/clock.h"
#include "support/offered_rights.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

using StatementSaveEdges = Drawing;

const QString coil = "T0250N0800H";

// A drawing of 27 February saved on 2 March: the order's issue is dated the statement's day, and the working
// date is the user's own again once the save is over.
TEST_F(StatementSaveEdges, TheOrderTakesTheStatementsDateAndTheWorkingDateComesBack) {
    const Date before = session().gdatum;
    open();
    enter({.date = "27.2.2026"});
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    ASSERT_EQ(statements(), 1);
    EXPECT_EQ(statement(1)[vykazy::datum], Date(2026, 2, 27));
    const DocumentNumber order = statement(1)[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    bool issued = false;
    for (const Record& item : books->lines(order))
        if (item[skpzhb::kod] == rod) {
            issued = true;
            EXPECT_EQ(item[skpzhb::datum], Date(2026, 2, 27));
            EXPECT_EQ(item[skpzhb::datusk], Date(2026, 2, 27));
        }
    EXPECT_TRUE(issued);
    EXPECT_EQ(session().gdatum, before);
}

// A drawing of 27 February saved on 2 March. Making the order puts a user who keeps to today (UDRZDATUM of
// SY) on today, so the order and all its items are dated 2 March; without the right they carry the
// statement's 27 February. Either way the working date is the user's own again afterwards.
TEST_F(StatementSaveEdges, UnderTheRightToKeepTodayTheOrderIsDatedToday) {
    const Date today(2026, 3, 2);
    Clock::set(DateTime(today, 7, 0, 0));
    const auto clock = qScopeGuard([] { Clock::set({}); });
    const Date before = session().gdatum;
    open();
    struct Case {
        bool keepsToday;
        Date dated;
    };
    // Two drawings of 300 kg, which the batch of 1000 kg covers: the first without the right, the second with.
    int saved = 0;
    for (const Case& c : {Case{false, Date(2026, 2, 27)}, Case{true, today}}) {
        SCOPED_TRACE(c.keepsToday ? "UDRZDATUM" : "without UDRZDATUM");
        if (c.keepsToday)
            grantOffered(shell, "UDRZDATUM", true, {.module = "SY"});
        enter({.date = "27.2.2026", .weight = "300"});
        user.click("Uložit");
        if (saved == 0)
            user.sees("nemá skladovou kartu").click("OK");
        ASSERT_EQ(statements(), ++saved);
        EXPECT_EQ(statement(saved)[vykazy::datum], Date(2026, 2, 27));
        const DocumentNumber order = statement(saved)[vykazy::doklad];
        ASSERT_FALSE(order.isEmpty());
        const Record header = books->header(order);
        EXPECT_EQ(header[sypohb::vystdat], c.dated);
        EXPECT_EQ(header[sypohb::phdat], c.dated);
        const std::vector<Record> items = books->lines(order);
        ASSERT_EQ(items.size(), 2u);
        for (const Record& item : items) {
            SCOPED_TRACE(QString(item[skpzhb::kod]).toStdString());
            EXPECT_EQ(item[skpzhb::datum], c.dated);
            EXPECT_EQ(item[skpzhb::datusk], c.dated);
        }
        EXPECT_EQ(session().gdatum, before);
    }
}

// Cancel to "Opravdu chcete zrušit tento záznam?" leaves the statement, its order and the stock, and the
// window closes.
TEST_F(StatementSaveEdges, ACancellationNotConfirmedChangesNothingAndCloses) {
    grantOffered(shell, "ZOBRVYDEL", true, {.module = "SY"});
    enterDrawing();
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    user.click("<").click("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("Zrušit");
    EXPECT_EQ(statements(), 1);
    EXPECT_EQ(books->stock(rod), Decimal(270));
    EXPECT_EQ(books->stock(coil), Decimal(730));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
}

// The loaded statement removed by another user meanwhile: its cancellation finds no row and so takes back no
// order, the stock stays; its correction is written as a new row without an order.
TEST_F(StatementSaveEdges, AStatementRemovedMeanwhileTakesNoOrderBackAndIsCorrectedIntoANewRow) {
    grantOffered(shell, "ZOBRVYDEL", true, {.module = "SY"});
    const auto removeMeanwhile = [] {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(1);
        rows.remove();
    };
    enterDrawing();
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    const DocumentNumber order = statement(1)[vykazy::doklad];
    const Decimal permitted = books->request(order, 0)[skpzhb::mnpovo];
    user.click("<");
    removeMeanwhile();
    user.click("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("OK");
    while (user.isAsked("mezitím") || user.isAsked("nelze"))
        user.press("ENTER");
    EXPECT_EQ(books->stock(rod), Decimal(270));
    EXPECT_EQ(books->stock(coil), Decimal(730));
    EXPECT_EQ(books->request(order, 0)[skpzhb::mnpovo], permitted);
    if (!user.windows().contains("Výrobní operace"))
        open();
    else
        user.switchTo("Výrobní operace");
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");

    // A second drawing, loaded, removed meanwhile and corrected to 700 kg.
    open();
    enter({.weight = "100"});
    user.click("Uložit");
    ASSERT_EQ(statements(), 1);
    user.click("<");
    EXPECT_EQ(user.text("omnoz"), "100,000");
    {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(2);
        rows.remove();
    }
    user.click("omnoz").press("CTRL+A").type("70");
    user.click("Uložit");
    while (user.isAsked("není k dispozici"))
        user.press("ENTER");
    ASSERT_EQ(statements(), 1);
    Cursor rows = openTable(vykazy::table);
    ASSERT_TRUE(rows.top());
    EXPECT_EQ(rows[vykazy::omnoz], Decimal(70));
    EXPECT_EQ(rows[vykazy::id], Decimal(3));
    EXPECT_TRUE(rows[vykazy::doklad].isEmpty());
    EXPECT_EQ(books->stock(rod), Decimal(170));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
}

// ">" from the plant's last statement leaves the loaded one for a new statement with its values on the page:
// "Uložit" then writes a third statement with an order of its own, and the two before keep theirs.
TEST_F(StatementSaveEdges, AStatementLeftByForwardIsSavedAsANewOneWithItsOwnOrder) {
    enterDrawing();
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    enter({.weight = "120"});
    user.click("Uložit");
    ASSERT_EQ(statements(), 2);
    user.click("<").click(">");
    EXPECT_EQ(user.text("omnoz"), "120,000");
    user.click("Uložit");
    ASSERT_EQ(statements(), 3);
    EXPECT_EQ(statement(3)[vykazy::omnoz], Decimal(120));
    QSet<QString> orders;
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        const DocumentNumber order = statement(id)[vykazy::doklad];
        EXPECT_FALSE(order.isEmpty());
        orders << order.text();
    }
    EXPECT_EQ(orders.size(), 3) << "each statement its own order";
}

} // namespace
} // namespace tavelorn
