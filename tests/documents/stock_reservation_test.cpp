// The reservation window of a saved document: its levels changed item by item and all at once, and stored
// as the document's save would store them.

#include "core/access/edit_lock.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "documents/stock/reservation_window.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/formula/script_object.h"
#include "platform/formula/variables.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

// Opens the reservation window on a saved order or transfer, changes levels as a user would, and
// compares the stored requests, stock states and header with what the window showed. Changes stay
// in the window until its own Uložit; the header's ajmeno holds the login that has the document
// open, and pocopra counts the saves. The constructor prepares one order that most tests share,
// while the transfer tests write documents of their own.
struct StockReservationWindow : testing::Test {
    StockReservationWindow() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        // The purchase leaves 10 of A1 and 3 of A2. The order of 4 and 5 is thus covered for A1
        // and two short for A2, which the tests of partial raising rely on.
        books.write("FP", {{"A1", 10, 100}, {"A2", 3, 50}});
        order = books.write("OP", {{"A1", 4, 200}, {"A2", 5, 80}});
    }

    // The number is read when the window is opened, so a test may change or cancel the order
    // first. The user is returned so that clicks can be chained.
    User& open() {
        return user.start([this] {
            showNamedWindow("reze" + order.text(), "skreze", {"OP", "01", 0, order, ""});
        });
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

TEST_F(StockReservationWindow, PermittedItemsAreStoredWithTheirStock) {
    const int edits = books.header(order)[sypohb::pocopra];
    open();
    EXPECT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    EXPECT_EQ(user.text("nazev"), books.header(order)[sypohb::nazev].trimmed());
    EXPECT_FALSE(books.header(order)[sypohb::ajmeno].isEmpty()) << "the window holds the document";

    user.pickRow("polozky", 0).click("Povolit");
    EXPECT_EQ(user.text("povol"), "Odpovolit");
    // The button's caption follows the selected row: the first item is permitted by now, the
    // second is not.
    user.pickRow("polozky", 1);
    EXPECT_EQ(user.text("povol"), "Povolit");
    user.click("Uložit");
    EXPECT_TRUE(user.windows().isEmpty());

    EXPECT_EQ(books.request(order, 0)[skpzhb::mnpovo], 4_d);
    EXPECT_EQ(books.request(order, 1)[skpzhb::mnpovo], 0_d);
    EXPECT_EQ(books.state("A1")[skstlo::povvyd], 4_d);
    EXPECT_EQ(books.header(order)[sypohb::pocopra], edits + 1);
    EXPECT_TRUE(books.header(order)[sypohb::ajmeno].isEmpty()) << "closing gives the document up";
}

TEST_F(StockReservationWindow, OneItemIsEditedInItsOwnWindow) {
    open().pickRow("polozky", 0).click("Opravit");
    ASSERT_EQ(user.title(), "Změna úrovní rezervace");
    // All ten pieces are still available, because the order so far only holds its 4 on the ordered
    // level. Blocking 3 of them leaves 4 − 3 = 1 ordered.
    EXPECT_EQ(user.text("kdispozici"), "10,000");
    EXPECT_EQ(user.text("typpol"), "Zásoba");
    user.type("mnblok", "3").press("ENTER");
    EXPECT_EQ(user.text("mnobje"), "1,000") << "the blocked quantity came from the ordered one";
    // This Uložit only hands the item back to the reservation window; the next one, in that
    // window, stores it.
    user.click("Uložit");
    ASSERT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    user.click("Uložit");
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnblok], 3_d);
    EXPECT_EQ(books.request(order, 0)[skpzhb::povolil].trimmed(),
              books.header(order)[sypohb::zadaval].trimmed());
    EXPECT_EQ(books.state("A1")[skstlo::blkvyd], 3_d);
}

TEST_F(StockReservationWindow, AllItemsAreRaisedAsFarAsStockAllows) {
    open().click("Zvýšit vše");
    EXPECT_EQ(user.title(), "Zvýšení rezervace u všech položek");
    // The message comes from A2, where 5 are wanted and 3 can be had. A1 moves whole, 4 of 4.
    user.click("Blokováno").sees("Některé položky byly převedeny jen zčásti").click("OK");
    user.click("Uložit");
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnblok], 4_d);
    EXPECT_EQ(books.request(order, 1)[skpzhb::mnblok], 3_d) << "only three of A2 are in stock";
}

TEST_F(StockReservationWindow, TheRegisterOfTransfersOpensItForTheSelectedDocument) {
    // The location must exist before a transfer can name it as its destination.
    books.addLocation("02");
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 2, 100}});
    user.start([] { GENMODUL("SP"); }).click("Rezervace");
    ASSERT_EQ(user.title(), "Změna úrovně rezervace dokladu " + transfer.text());
    EXPECT_EQ(user.rows("polozky").size(), 1u) << "the receipt twin is not shown";
    // The question comes although the test changed nothing in the window.
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    EXPECT_EQ(user.windows().size(), 1) << "the register stays";
}

// Worked by hand: Rezervace clicked for the selected transfer, the register brought forward and Rezervace
// clicked again: the one reservations window of that transfer comes forward, no second is opened.
TEST_F(StockReservationWindow, RezervaceClickedTwiceBringsTheSameWindowForward) {
    books.addLocation("02");
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 2, 100}});
    user.start([] { GENMODUL("SP"); }).click("Rezervace");
    const QString reservations = "Změna úrovně rezervace dokladu " + transfer.text();
    ASSERT_EQ(user.title(), reservations);
    // The register was opened first, so it stands at the front of the list. Its title is needed to
    // switch back while the reservations window covers it.
    const QString registerTitle = user.windows().front();
    user.switchTo(registerTitle).click("Rezervace");
    EXPECT_EQ(user.title(), reservations);
    // The whole list is compared, because the title alone would not reveal a second window of the
    // same name.
    EXPECT_EQ(user.windows(), QStringList({registerTitle, reservations}));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Of the ten pieces of A1 at 01, three go to 02 on a transfer saved on the ordered level and four on one
// saved reserved. Each is permitted here afterwards and leaves 01; once received, 7 lie at 02 and 3 at 01,
// each worth the 100 that it was bought for.
TEST_F(StockReservationWindow, ATransferPermittedHereArrivesAtItsDestination) {
    books.addLocation("02");
    struct Case {
        QString urrez;
        int mnoz;
    };
    for (const Case& row : {Case{"OBJE", 3}, Case{"REZE", 4}}) {
        // The unit's level must be set before the transfer is written, since the transfer is saved
        // on the level that holds at that moment.
        books.changeUnit("SP", {{syjedn::urrez, row.urrez}});
        const DocumentNumber transfer = books.transfer("01", "02", {{"A1", row.mnoz, 100}});
        const auto reservations = [&] {
            showNamedWindow("reze" + transfer.text(), "skreze", {"SP", "01", 0, transfer, ""});
        };
        user.start(reservations).pickRow("polozky", 0).click("Povolit").click("Uložit");
        ASSERT_TRUE(user.windows().isEmpty()) << row.urrez.toStdString();

        const Record issue = books.request(transfer);
        Cursor requests = books.unit("SP").open(skpzhb::table, "cislopz");
        // The cislopr of the issue leads to the cislopz of its twin, the request that waits at the
        // destination.
        ASSERT_TRUE(requests.seek(issue[skpzhb::cislopr]));
        EXPECT_EQ(issue[skpzhb::dodano], Decimal(row.mnoz)) << row.urrez.toStdString();
        // The sum holds whether the twin is still waiting or already received: for 3 pieces, 3 + 0
        // or 0 + 3.
        EXPECT_EQ(requests[skpzhb::mnpovo] + requests[skpzhb::dodano], Decimal(row.mnoz))
            << "the twin waits permitted: " << row.urrez.toStdString();
        EXPECT_EQ(requests[skpzhb::mnobje] + requests[skpzhb::mnreze], 0_d) << row.urrez.toStdString();
        // A twin that has already been delivered is not received again, which would spoil the 7
        // pieces expected at 02.
        if (requests[skpzhb::dodano].isZero())
            books.receive(transfer);
    }
    EXPECT_EQ(books.state("A1", "02")[skstlo::stav], 7_d);
    EXPECT_EQ(books.state("A1", "02")[skstlo::povprij], 0_d);
    EXPECT_EQ(books.state("A1")[skstlo::stav], 3_d);
    EXPECT_EQ(books.layers("A1", "02"), (QStringList{"3 / 300.00", "4 / 400.00"})) << "at 100 a piece";
}

TEST_F(StockReservationWindow, TheUnitsOwnCheckMayRefuseTheSave) {
    QString checked;
    // The comma expression first notes the window's name and then returns 3, the answer that makes
    // the save refuse. The noted name proves that the routine named by KONTROLAR was the one
    // asked.
    registry().routine("KONTRREZ", [&checked](const QString& window) { return checked = window, 3; });
    firm.set("KONTROLAR", "KONTRREZ", {.module = "OP"});
    open().click("Povolit").click("Uložit").sees("zahrnuto v přiznání").click("OK");
    EXPECT_EQ(checked, "reze" + order.text());
    EXPECT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text()) << "the window stays";
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnpovo], 0_d);
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(StockReservationWindow, LeavingWithoutSavingWritesNothing) {
    open().click("Povolit").closeWindow().sees("Změny nejsou uloženy").click("OK");
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnpovo], 0_d);
    EXPECT_TRUE(books.header(order)[sypohb::ajmeno].isEmpty());
}

TEST_F(StockReservationWindow, ADocumentThatAnotherLoginEditsIsRefusedUntilThatLoginEnds) {
    // The other login counts as working while this object is held. The name in the header alone
    // does not keep the document closed.
    Lock working = holdSessionSign("_JINY");
    Cursor headers = openHeaders(books.unit("OP"));
    ASSERT_TRUE(headers.seek(order));
    headers.update({{sypohb::ajmeno, QString("_JINY")}});

    open().sees("Záznam právě upravuje").click("OK");
    EXPECT_TRUE(user.windows().isEmpty());
    EXPECT_EQ(books.header(order)[sypohb::ajmeno].trimmed(), "_JINY") << "the other login keeps its lock";

    // Assigning an empty lock gives up the sign. The header still carries _JINY, yet the window
    // now opens.
    working = {};
    open();
    EXPECT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
}

TEST_F(StockReservationWindow, ADocumentThatIsNotThereOpensNothing) {
    user.start([] {
            showNamedWindow("rezeOP0199999999", "skreze", {"OP", "01", 0, "OP0199999999", ""});
        })
        .sees("Hledaný doklad nebo záznam neexistuje")
        .click("OK");
    EXPECT_TRUE(user.windows().isEmpty());
}

TEST_F(StockReservationWindow, AnExchangeClientWhoseServerDoesNotAnswerIsToldAndKeepsTheWindow) {
    // Empty at first, so the first save finds no answer. The text assigned further down is what
    // the second save reads through data2.
    QString answer;
    int sent = 0;
    ScriptObject connection;
    connection.property("data2", answer);
    connection.method("posli", [&sent](std::span<Value>) {
        ++sent;
        return variables::assign("commreference", "R1"), Value();
    });
    // The connection is lent under this name only as long as the scope lives, so it is declared
    // before the scope and outlives it.
    const Scope lent{{"tcp_comm_obj", &connection}};
    registry().routine("VRAT_TCP_STATUS", [] { return true; });
    // Stands in for the message writer: for DOKLSAVE it appends just the subject to the file, and
    // other types write nothing.
    registry().routine("GENER_XML", [](Value file, const QString& type, const QString& subject) {
        if (type == "DOKLSAVE")
            appendText(file.text(), subject);
    });
    const int edits = books.header(order)[sypohb::pocopra];

    open().click("Povolit").click("Uložit").sees("Nic nebylo uloženo").click("OK");
    EXPECT_EQ(sent, 2) << "the message went, and its answer was asked for";
    EXPECT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text()) << "the window stays";
    EXPECT_EQ(user.text("povol"), "Odpovolit") << "with the change not lost";
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnpovo], 0_d) << "nothing is written locally";
    EXPECT_EQ(books.header(order)[sypohb::pocopra], edits);

    // The server answers with the number it gave the document, whose row here carries this login's lock.
    const DocumentNumber renumbered = books.write("OP", {{"A1", 1, 200}});
    Cursor headers = openHeaders(books.unit("OP"));
    ASSERT_TRUE(headers.seek(renumbered));
    headers.update({{sypohb::ajmeno, session().gaktzamek}});
    answer = "<DOKLSAVE><DOKLADID=\"" + renumbered.text() + "\"/></DOKLSAVE>";
    // The same window is saved again without another change, since the failed attempt kept the
    // permission in it.
    user.click("Uložit");
    EXPECT_TRUE(user.windows().isEmpty()) << "the server has it";
    EXPECT_EQ(books.header(order)[sypohb::pocopra], edits) << "the server counts the edits";
    EXPECT_TRUE(books.header(renumbered)[sypohb::ajmeno].isEmpty())
        << "the window gave up the returned number";
    EXPECT_TRUE(books.header(order)[sypohb::ajmeno].isEmpty()) << "and the one it had taken";
}

TEST_F(StockReservationWindow, APartlyPermittedItemIsRaisedFirstAndWithdrawnOnlyTheSecondTime) {
    books.permit(order, {{1, 1}});
    open().pickRow("polozky", 1);
    EXPECT_EQ(user.text("povol"), "Odpovolit") << "one of five permitted";
    // The button is clicked by its field name. Its caption already says Odpovolit, but this first
    // click raises the item from 1 to 3, the smaller of 5 ordered and 3 in stock.
    user.click("povol");
    user.click("Uložit");
    EXPECT_EQ(books.request(order, 1)[skpzhb::mnpovo], 3_d) << "as far as the three in stock";

    // Still three of five, but with no stock left to raise it by: the click withdraws the permission.
    open().pickRow("polozky", 1).click("povol").click("Uložit");
    EXPECT_EQ(books.request(order, 1)[skpzhb::mnpovo], 0_d);
}

TEST_F(StockReservationWindow, AnEmptyListHasNothingToChangeButItsSaveCountsAnEdit) {
    ASSERT_TRUE(books.cancel(order));
    // Read after the cancellation, so that the one edit counted below is that of the empty save.
    const int edits = books.header(order)[sypohb::pocopra];
    open();
    EXPECT_TRUE(user.rows("polozky").empty());
    user.click("Opravit").sees("Není vybrán žádný doklad").click("OK");
    user.click("povol").sees("Není vybrán žádný doklad").click("OK");
    user.click("Uložit");
    EXPECT_EQ(books.header(order)[sypohb::pocopra], edits + 1);
}

} // namespace
} // namespace tavelorn
