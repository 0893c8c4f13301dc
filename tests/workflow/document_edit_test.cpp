// Whether a stored order or invoice may be edited is its state's to say (EDITDOKL), in every document window.

#include "codelists/module.h"
#include "documents/framework/document_state.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states.h"
#include "workflow/states/state_change.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

class DocumentInState : public testing::Test {
protected:
    void moveTo(const DocumentNumber& document, const QString& state) {
        ASSERT_GT(changeState(firm.unit(document.module()), document, Value(state), "Novák"), 0)
            << state.toStdString();
        ASSERT_EQ(states.header(document)[sypohb::stav], state);
    }
    /// Opened as a register opens it, by a user who may edit documents.
    void open(const DocumentNumber& document) {
        user.start([document] { openDocument(document); });
    }
    /// Takes the open document for editing, gives it another description and saves it.
    void correct(const QString& description) {
        user.click("Opravit").type("popis", description).press("TAB").click("Uložit");
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    StatesFixture states{firm};
    User user;
};

TEST_F(DocumentInState, AReceivedOrderChangesOnlyInAStateThatAllowsIt) {
    const DocumentNumber order = states.newOrder();
    moveTo(order, "POTVRZENA");
    open(order);
    correct("Potvrzená");
    EXPECT_EQ(states.header(order)[sypohb::popis], "Potvrzená") << "a confirmed order may still be corrected";

    moveTo(order, "VYRIZUJE");
    open(order);
    EXPECT_FALSE(user.isVisible("uloz")) << "an order being dealt with is held as it is";
    user.press("CTRL+S");
    EXPECT_FALSE(user.isEnabled("popis"));
    user.closeWindow();

    // A state outside the sequence says so of its own: the paused order may change again.
    moveTo(order, "POZASTAVENA");
    open(order);
    correct("Pozastavená");
    EXPECT_EQ(states.header(order)[sypohb::popis], "Pozastavená");
}

TEST_F(DocumentInState, AnInvoiceSentToThePartnerIsNoLongerChanged) {
    const DocumentNumber invoice = states.books.write("FV", {{"A1", 1, 200}});
    enterFirstState(invoice);
    ASSERT_EQ(states.header(invoice)[sypohb::stav], "VYSTAVENA");
    open(invoice);
    correct("Vystavená");
    EXPECT_EQ(states.header(invoice)[sypohb::popis], "Vystavená");

    moveTo(invoice, "ODESLANA");
    open(invoice);
    EXPECT_FALSE(user.isVisible("uloz"));
}

TEST_F(DocumentInState, AStateThatTheUnitNoLongerDefinesHoldsTheDocument) {
    const DocumentNumber order = states.newOrder();
    Cursor header = openHeaders(firm.unit("OP"));
    ASSERT_TRUE(header.seek(order));
    header.update({{sypohb::stav, QString("ZRUSENY")}});
    open(order);
    EXPECT_FALSE(user.isVisible("uloz"));
}

/// The same user may change the state of an order that they edit, from its register.
TEST_F(DocumentInState, AStateChangedWhileTheOrderIsEditedStaysAndMayStopItsSave) {
    const DocumentNumber order = states.newOrder();
    const auto editAndChangeTo = [&](const QString& description, const QString& state) {
        user.switchTo("OP - Objednávky přijaté").click("Detail").click("Opravit");
        user.type("popis", description).press("TAB");
        user.switchTo("OP - Objednávky přijaté").click("Stavy").choose("Změna stavu");
        user.pick("nstav", state).click("Změna stavu");
        user.switchTo(order.text()).click("Uložit");
    };
    user.start([] { GENMODUL("OP"); }).pickRow("doklady", 0);

    editAndChangeTo("Pozastavená", "POZASTAVENA");
    EXPECT_EQ(states.header(order)[sypohb::popis], "Pozastavená");
    EXPECT_EQ(states.header(order)[sypohb::stav], "POZASTAVENA")
        << "the save keeps the state written meanwhile";
    EXPECT_FALSE(states.header(order)[sypohb::konecst]);

    editAndChangeTo("Vyřizovaná", "VYRIZUJE");
    user.sees("Doklad se mezitím dostal do stavu VYRIZUJE, ve kterém ho nelze měnit").click("OK");
    EXPECT_EQ(states.header(order)[sypohb::popis], "Pozastavená");
    EXPECT_EQ(states.header(order)[sypohb::stav], "VYRIZUJE");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
