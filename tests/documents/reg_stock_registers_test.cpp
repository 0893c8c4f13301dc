// The registers of stock documents: the pages of what belongs to the selected document, their kinds of new
// document, and the current location that each keeps.

#include "codelists/module.h"
#include "documents/module.h"
#include "documents/registers/stock_document_registers.h"
#include "handles/syjedn.h"
#include "platform/formula/registry.h"
#include "reg_stand_in_windows.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Opened in place of a real document window. The caption is the same for each one, so a test can
// look for "Nový doklad" among the open windows whichever module made it.
struct DocumentWindow : mainform {
    DocumentWindow(const QString& name) : mainform("Nový doklad", name) {}
};

// New documents of JM, PP and ID open a DocumentWindow here and leave their direction in
// directions. FV, FP and SP keep the classes that the program registers.
class StockRegisters : public testing::Test {
protected:
    StockRegisters() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        // layoutOfItsOwn writes to the tables of the firm, so the members firm and books have to
        // exist before this loop runs.
        for (const QString& className : {layoutOfItsOwn("JM"), layoutOfItsOwn("PP"), layoutOfItsOwn("ID")})
            registry().objectClass(className, [this](std::span<Value> given) {
                // The seventh argument is the direction of the new document, true for a receipt
                // and false for an issue. The factory runs only when a window is made, so the
                // length of directions also counts the windows made; bringing one forward adds
                // nothing.
                directions.push_back(given[6]);
                return Window::createForName<DocumentWindow>(given[0].text());
            });
    }

    // Starts the module as a user would, then looks for its register by type among the open
    // windows. The result is null when no window has that type. With two registers of one type
    // open, it would return whichever is listed first.
    template <class Register>
    std::shared_ptr<Register> open(const QString& module) {
        user.start([module] { GENMODUL(module); });
        for (const auto& window : Window::all()) {
            if (const auto found = std::dynamic_pointer_cast<Register>(window))
                return found;
        }
        return nullptr;
    }

    // The order of the members matters: books is built from the database of firm, and directions
    // outlives user because members are destroyed in reverse.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    Bookkeeper books{firm.database()};
    std::vector<Value> directions;
    User user;
};

TEST_F(StockRegisters, ThePagesFollowTheSelectedInvoice) {
    // The purchase comes first so that the stock covers both sales: 2 + 3 of the 10 pieces of A1
    // and 1 of the 5 pieces of A2.
    books.write("FP", {{"A1", 10, 100}, {"A2", 5, 50}});
    const DocumentNumber first = books.write("FV", {{"A1", 2, 150}, {"A2", 1, 80}});
    const DocumentNumber second = books.write("FV", {{"A1", 3, 150}});
    const auto invoices = open<evsumodul>("FV");
    ASSERT_TRUE(invoices);

    // No row has been picked yet: a freshly opened register stands on the last document.
    EXPECT_EQ(invoices->linked(), second);
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu " + second.text());
    EXPECT_THAT(user.column("fakturovano", "Kód"), ElementsAre("A1"));

    user.pickRow("doklady", 0);
    EXPECT_EQ(invoices->linked(), first);
    EXPECT_THAT(user.column("fakturovano", "Kód"), ElementsAre("A1", "A2"));
    user.page("Kontace");
    EXPECT_THAT(user.column("kontace", "Účet"), ElementsAre("311", "343", "604"));
}

// Worked by hand: a transfer of 6 pieces of A1 from 01 to 02, of which 3 are delivered by hand on a note of
// their own. The page "Dodávky" of the selected transfer lists that delivery under the note's own number,
// 3 pieces from 01.
TEST_F(StockRegisters, TheDeliveriesPageListsADeliveryOfAnotherNumber) {
    // With both switches off before the transfer is written, the delivery made by hand below is
    // the only one that the page can list.
    books.changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.addLocation("02");
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 6}});
    // Row 0 of the transfer, 3 of its 6 pieces.
    const DocumentNumber delivery = books.deliver(transfer, {{0, 3}});
    // The page shows the first 12 characters of a number. If the two numbers agreed in them, the
    // row could not tell the delivery from the transfer, so the test stops here.
    ASSERT_NE(delivery.text().left(12), transfer.text().left(12));
    const auto transfers = open<evsspmodul>("SP");
    ASSERT_TRUE(transfers);
    ASSERT_EQ(transfers->linked(), transfer);
    user.page("Dodávky");
    const std::vector<QStringList> rows = user.rows("dodavky");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mid(0, 5), QStringList({delivery.text().left(12), "A1", "3,000", "ks", "01"}));
}

// The fixture writes no document of ID, so the caption of the links carries no number and "Detail"
// answers with a message.
TEST_F(StockRegisters, AnEmptyListLinksNothing) {
    const auto internal = open<evsidmodul>("ID");
    ASSERT_TRUE(internal);
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu");
    EXPECT_TRUE(user.rows("fakturovano").empty());
    user.click("Detail").sees("Není vybrán žádný doklad").click("OK");
}

TEST_F(StockRegisters, EachNewButtonGivesItsDirectionAndOnlyOneNewDocumentIsOpen) {
    firm.set("INSP", false, {.module = "PP", .unit = "01"});
    const auto sale = open<evsppmodul>("PP");
    EXPECT_FALSE(user.isEnabled("novy")) << "a sale needs INSP";
    EXPECT_TRUE(user.isEnabled("vydej"));
    // The new window comes to the front, so the user has to go back to the register before the
    // second click.
    user.click("vydej").switchTo(sale->caption()).click("vydej");
    EXPECT_THAT(directions, ElementsAre(Value(true))) << "a return is a receipt, and is only brought forward";
    EXPECT_THAT(user.windows(), testing::Contains("Nový doklad"));

    // The other button counts too: "vydej" opens an issue, and "novy" then only brings it forward,
    // so one false is added and no second true. The return still open from PP does not stand in
    // the way.
    const auto assembly = open<evsjmmodul>("JM");
    user.click("vydej").switchTo(assembly->caption()).click("novy");
    EXPECT_THAT(directions, ElementsAre(Value(true), Value(false)));
}

// Worked by hand: the unit's hook runs before either kind of direct sale is made, and again when the open
// one is only brought forward; there is one new sale.
TEST_F(StockRegisters, ADirectSaleRunsTheUnitsHookBeforeEachNewDocument) {
    QStringList calls;
    registry().routine("zapispred", [&] { calls << "zapispred"; });
    // The setting holds the routine's name, which must match the one registered above.
    firm.set("PREDNOVYM", "zapispred", {.module = "PP", .unit = "01"});
    const auto sale = open<evsppmodul>("PP");
    user.click("novy");
    EXPECT_THAT(calls, ElementsAre("zapispred"));
    user.switchTo(sale->caption()).click("vydej");
    EXPECT_THAT(calls, ElementsAre("zapispred", "zapispred"));
    EXPECT_THAT(directions, ElementsAre(Value(false))) << "the sale is an issue, and opens once";
}

// Worked by hand: internal documents of unit 01 may be received and issued, those of a new unit 03 only
// issued; after the change to 03 the receipt button is disabled and the issue button enabled.
TEST_F(StockRegisters, AnotherUnitBringsItsOwnRightsToMakeDocuments) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("ID", "01"));
    // The new unit is a copy of 01 with another number and name, so it also carries over layout 9,
    // which the fixture gave to 01.
    Record second = units.record();
    second.set({{syjedn::jednno, "03"}, {syjedn::nazev, "Interní Brno"}});
    units.insert(second);
    for (const auto& [unit, receive] : {std::pair{"01", true}, {"03", false}}) {
        firm.set("INSP", receive, {.module = "ID", .unit = unit});
        firm.set("INSV", true, {.module = "ID", .unit = unit});
    }
    open<evsidmodul>("ID");
    EXPECT_TRUE(user.isEnabled("novy"));
    user.click("Změna aktuální jednotky").choose("03 Interní Brno");
    EXPECT_FALSE(user.isEnabled("novy"));
    EXPECT_TRUE(user.isEnabled("vydej"));
}

TEST_F(StockRegisters, AssemblyOffersEachKindOfNewDocumentByItsOwnRight) {
    // The two rights are opposite in each round, so a button that followed the other one's right
    // would fail.
    for (const auto& [insr, insm] : {std::pair{false, true}, std::pair{true, false}}) {
        SCOPED_TRACE(testing::Message() << "INSR " << insr << ", INSM " << insm);
        firm.set("INSR", insr, {.module = "JM", .unit = "01"});
        firm.set("INSM", insm, {.module = "JM", .unit = "01"});
        const auto assembly = open<evsjmmodul>("JM");
        ASSERT_TRUE(assembly);
        EXPECT_EQ(user.isEnabled("novy"), insr);
        EXPECT_EQ(user.isEnabled("vydej"), insm);
        user.click("Rezervace").sees("Není vybrán žádný doklad").click("OK");
        // Closed so that the next round's search by type finds the register opened under the new
        // rights.
        user.closeWindow();
    }
}

TEST_F(StockRegisters, EachKeepsTheLocationItWasOpenedWith) {
    session().gsklokace = "01";
    const auto internal = open<evsidmodul>("ID");
    // The session has one current location for all windows. It is 02 once the second register
    // opens, so the 01 expected after switching back can only come from the first register.
    session().gsklokace = "02";
    const auto transfers = open<evsspmodul>("SP");
    user.switchTo(internal->caption());
    EXPECT_EQ(session().gsklokace, "01");
    user.switchTo(transfers->caption());
    EXPECT_EQ(session().gsklokace, "02");
}

TEST_F(StockRegisters, ReceivedInvoicesNeedNotAscendFromAprilTwoThousandEleven) {
    // Opens the table anew at each call, so it reads what is stored at that moment.
    const auto datposl = [&] {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("FP", "01");
        return units[syjedn::datposl];
    };
    books.changeUnit("FP", {{syjedn::datposl, false}});
    // The last day before the change: called with 31 March 2011 the function leaves the switch
    // off, while opening the register with a session date of 1 April turns it on.
    allowUnorderedIssueDates(firm.unit("FP"), Date(2011, 3, 31));
    EXPECT_FALSE(datposl());
    session().gdatum = Date(2011, 4, 1);
    open<evsumodul>("FP");
    EXPECT_TRUE(datposl());
}

} // namespace
} // namespace tavelorn
