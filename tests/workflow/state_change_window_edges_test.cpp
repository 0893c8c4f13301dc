// The state-change window of a received order, opened from the register's button "Stavy" as its user does.

#include "codelists/module.h"
#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "documents/framework/document_state.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "handles/systhb.h"
#include "rules/module.h"
#include "support/box_widths.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_change_window.h"
#include "workflow/states/state_tables.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

class StateChangeWindowEdges : public testing::Test {
protected:
    User& openRegister() {
        return user.start([] { GENMODUL("OP"); });
    }
    User& openChange() { return openRegister().pickRow("doklady", 0).click("Stavy").choose("Změna stavu"); }
    QString title() const { return "Změna stavu dokladu " + order.text(); }
    QString description(const QString& state) {
        Cursor definitions = openStates(firm.unit("OP"));
        EXPECT_TRUE(definitions.seek(state));
        return definitions[state_definition::popis];
    }
    Cursor headers() { return firm.unit("OP").open(sypohb::table, "DOKLAD"); }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    StatesFixture states{firm};
    DocumentNumber order = states.newOrder();
    User user;
};

TEST_F(StateChangeWindowEdges, ItsFieldsShowTheStatesAndTakeAPerformerOfFifteenCharacters) {
    openChange();
    for (const char* shown : {"pstav", "pnazev", "nnazev"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    EXPECT_EQ(user.text("pnazev"), description("PRIJATA"));
    EXPECT_EQ(user.text("nnazev"), description("PRIJATA")) << "the running state is proposed";
    user.pick("nstav", "VYRIZUJE");
    EXPECT_EQ(user.text("nnazev"), description("VYRIZUJE"));
    expectBoxesTakeTheirWidths(user, {{"provedl", 15, "Novák Dvořáková"}});
    user.click("Skončit");
    EXPECT_EQ(states.history(order), "PRIJATA-");
    EXPECT_TRUE(states.header(order)[sypohb::ajmeno].isEmpty());
}

TEST_F(StateChangeWindowEdges, OpenedAgainForItsDocumentTheWindowIsOnlyShown) {
    openChange().type("provedl", "Dvořák").press("TAB");
    user.switchTo("OP - Objednávky přijaté : 01 Objednávky přijaté").click("Stavy").choose("Změna stavu");
    EXPECT_EQ(user.title(), title());
    EXPECT_EQ(user.text("provedl"), "Dvořák") << "the first window, not a new one";
    EXPECT_EQ(user.windows().count(title()), 1);
    user.click("Změna stavu");
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");
}

TEST_F(StateChangeWindowEdges, AnEmptyPerformerIsTheLoggedInUser) {
    openChange().type("provedl", "").click("Změna stavu");
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");
    for (const Record& row : openHistory(firm.unit("OP")).startingWith(order).records())
        EXPECT_EQ(row[systhb::zadaval], session().gaktjmeno.left(15)) << row[systhb::stav].toStdString();
}

// The order stands finished in its last state, VYRIZENA, though its header does not say it is finished:
// without VRATSTAV the window marks it finished, lets it go and refuses.
TEST_F(StateChangeWindowEdges, AnOrderFinishedInTheLastStateIsMarkedFinishedAndRefused) {
    firm.set("PRESKOCST", true, {"OP"});
    ASSERT_EQ(changeState(firm.unit("OP"), order, Value(QString("VYRIZENA")), "Novák"), 1);
    Cursor header = headers();
    ASSERT_TRUE(header.seek(order));
    header.update({{sypohb::ukonceno, false}});
    openRegister().pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
    user.sees("jeho stav už měnit nelze").click("OK");
    EXPECT_FALSE(user.windows().contains(title()));
    EXPECT_TRUE(states.header(order)[sypohb::ukonceno]);
    EXPECT_TRUE(states.header(order)[sypohb::ajmeno].isEmpty());
}

// Another user removed the order after the register showed it: the register tells so itself; the window,
// asked for the removed order, refuses to be made.
TEST_F(StateChangeWindowEdges, AnOrderRemovedMeanwhileOpensNoWindow) {
    openRegister().pickRow("doklady", 0);
    Cursor header = headers();
    ASSERT_TRUE(header.seek(order));
    header.remove();
    user.click("Stavy").sees("mezitím někdo odstranil").click("OK");
    EXPECT_FALSE(user.windows().contains(title()));

    const DocumentNumber removed = order;
    user.start([removed] { openStateChange(removed, "test"); }).sees(messageText("SYMODS", 1)).click("OK");
    EXPECT_FALSE(user.windows().contains(title()));
}

// What the window proposes for a finished current state. STORNOVANA, made a state that is not running, is
// entered after VYRIZUJE (3): by its TYPZMEN 1 the state after 3, 2 the state 3 itself, 3 its DALSISTAV or,
// when that is not in the table, STORNOVANA itself; any other TYPZMEN nothing. A finished sequence state
// proposes the next one.
TEST_F(StateChangeWindowEdges, AFinishedStateProposesWhatFollowsIt) {
    Cursor definitions = openStates(firm.unit("OP"));
    ASSERT_TRUE(definitions.seek(QString("POTVRZENA")));
    definitions.update({{state_definition::prubezne, false}, {state_definition::typzmen, 2}});
    ASSERT_EQ(changeState(firm.unit("OP"), order, Value(QString("PRIJATA")), "Novák"), 1);
    ASSERT_EQ(states.history(order), "PRIJATA+ POTVRZENA+");
    openChange();
    EXPECT_EQ(user.text("pstav"), "POTVRZENA");
    EXPECT_EQ(user.text("nstav"), "VYRIZUJE");
    EXPECT_EQ(user.text("nnazev"), description("VYRIZUJE"));
    user.click("Změna stavu");
    ASSERT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE-");

    ASSERT_TRUE(definitions.seek(QString("STORNOVANA")));
    definitions.update(
        {{state_definition::prubezne, false}, {state_definition::dalsistav, QString("POTVRZENA")}});
    ASSERT_EQ(changeState(firm.unit("OP"), order, Value(QString("STORNOVANA")), "Novák"), 1);
    ASSERT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ STORNOVANA+");
    const std::vector<std::tuple<int, QString, QString>> cases{
        {1, "POTVRZENA", "EXPEDOVANA"}, {2, "POTVRZENA", "VYRIZUJE"}, {3, "POTVRZENA", "POTVRZENA"},
        {3, "NEZNAMY", "STORNOVANA"}, // a follower not in the table: the state itself
        {0, "POTVRZENA", ""},         // any other TYPZMEN proposes nothing
    };
    for (const auto& [typzmen, follower, proposed] : cases) {
        SCOPED_TRACE(typzmen);
        ASSERT_TRUE(definitions.seek(QString("STORNOVANA")));
        definitions.update({{state_definition::typzmen, typzmen}, {state_definition::dalsistav, follower}});
        user.click("Stavy").choose("Změna stavu");
        EXPECT_EQ(user.text("pstav"), "STORNOVANA");
        EXPECT_EQ(user.text("nstav"), proposed);
        EXPECT_EQ(user.text("nnazev"), proposed.isEmpty() ? QString() : description(proposed));
        user.click("Skončit");
    }
    EXPECT_TRUE(states.header(order)[sypohb::ajmeno].isEmpty());
}

// A finished order whose reopening the user does not confirm: refused, and the order is not left held.
TEST_F(StateChangeWindowEdges, AReopeningNotConfirmedLeavesNoLockBehind) {
    firm.set("PRESKOCST", true, {"OP"});
    firm.set("VRATSTAV", true, {"OP"});
    ASSERT_EQ(changeState(firm.unit("OP"), order, Value(QString("VYRIZENA")), "Novák"), 1);
    ASSERT_TRUE(states.header(order)[sypohb::ukonceno]);
    openRegister().pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
    user.sees("prošel všemi stavy").click("Zrušit").sees("jeho stav už měnit nelze").click("OK");
    EXPECT_FALSE(user.windows().contains(title()));
    EXPECT_TRUE(states.header(order)[sypohb::ajmeno].isEmpty());
    EXPECT_TRUE(states.header(order)[sypohb::ukonceno]);
}

// Another user has the order open: the window is refused and the order stays theirs. A lock left by a
// session that has ended does not keep the window away.
TEST_F(StateChangeWindowEdges, AnOrderHeldByAnotherUserOpensNoWindow) {
    Cursor header = headers();
    ASSERT_TRUE(header.seek(order));
    header.update({{sypohb::ajmeno, QString("JINYUZIV")}});
    {
        const Lock other = holdSessionSign("JINYUZIV");
        openChange();
        EXPECT_TRUE(user.isAsked("")) << "the holder is named";
        user.click("OK");
        EXPECT_FALSE(user.windows().contains(title()));
        EXPECT_EQ(states.header(order)[sypohb::ajmeno], "JINYUZIV");
    }
    user.switchTo("OP - Objednávky přijaté : 01 Objednávky přijaté").click("Stavy").choose("Změna stavu");
    EXPECT_EQ(user.title(), title());
    user.click("Změna stavu");
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");
    EXPECT_TRUE(states.header(order)[sypohb::ajmeno].isEmpty());
}

} // namespace
} // namespace tavelorn
