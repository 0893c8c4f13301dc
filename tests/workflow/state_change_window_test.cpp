// A received order moved through its states from the register's button "Stavy", as its user does it.

#include "codelists/module.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "handles/state_route.h"
#include "rules/module.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states.h"
#include "workflow/states/state_tables.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// Drives the window "Změna stavu" through a simulated user and checks what each change leaves
// behind in the order's history, its header and the user's notices. A test first adjusts settings,
// state definitions or routes, then opens the window from the register, picks a target in "nstav"
// and confirms. The target is only where the walk should end: the states on the way are written
// too, and a refusal part of the way keeps the rows already written. In the history text "+" marks
// a finished row and "-" one still open, oldest first.
class StateChangeWindow : public testing::Test {
protected:
    // Starts the register, so it is called once per test; later changes reuse the open register
    // and begin at the button "Stavy". Row 0 is the order that the fixture created. The returned
    // user lets the caller go on with the chain.
    User& openChange() {
        return user.start([] { GENMODUL("OP"); }).pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
    }
    void setAction(const QString& state, const QString& action) {
        define(state, {{state_definition::vykonej, action}});
    }
    // Changes a state that already exists. The ASSERT leaves only this helper when the code is not
    // found: the test is marked failed but its body runs on.
    void define(const QString& state, const Changes& fields) {
        Cursor states = openStates(firm.unit("OP"));
        ASSERT_TRUE(states.seek(state));
        states.update(fields);
    }
    /// POZASTAVENA, left by confirming it, goes on to VYRIZENA.
    void pauseBeforeTheEnd() {
        define("POZASTAVENA",
               {{state_definition::typzmen, 3}, {state_definition::dalsistav, QString("VYRIZENA")}});
    }
    void expectFinishedIn(const QString& history) {
        EXPECT_EQ(states.history(order), history);
        const Record header = states.header(order);
        EXPECT_EQ(header[sypohb::stav], "VYRIZENA");
        EXPECT_TRUE(header[sypohb::konecst]);
        EXPECT_TRUE(header[sypohb::ukonceno]) << "the last state finishes the order";
    }

    // Members are built in the order declared: the fixture of states needs the firm, and the order
    // must be in the tables before a test opens the register and picks its row.
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    StatesFixture states{firm};
    DocumentNumber order = states.newOrder();
    User user;
};

TEST_F(StateChangeWindow, AnOrderMovesOnUntilAStateNeedsARightThatTheUserLacks) {
    firm.set("STAVVYRIZ", false, {"OP"});
    const Date entered = session().gdatum;
    // The working date moves on before each change, so that the day of entry, the beginning of
    // EXPEDOVANA (+1) and its end (+3) can be told apart below.
    session().gdatum = entered + 1;
    openChange();
    EXPECT_EQ(user.title(), "Změna stavu dokladu " + order.text());
    EXPECT_EQ(user.text("pstav"), "PRIJATA");
    EXPECT_EQ(user.text("nstav"), "PRIJATA") << "a running state is proposed to be finished";
    EXPECT_EQ(user.text("provedl"), session().gaktjmeno);
    user.pick("nstav", "EXPEDOVANA").type("provedl", "Novák").click("Změna stavu");
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ EXPEDOVANA-");
    EXPECT_FALSE(user.windows().contains("Změna stavu dokladu " + order.text()));

    session().gdatum = entered + 3;
    user.click("Stavy").choose("Změna stavu");
    EXPECT_EQ(user.text("pstav"), "EXPEDOVANA");
    // The walk has two steps: EXPEDOVANA is finished first, then VYRIZENA is refused for the
    // missing right. The first step is not taken back, so the row turns from "-" to "+" although
    // the change is reported as failed.
    user.pick("nstav", "VYRIZENA").click("Změna stavu").sees("se nepodařilo změnit").click("OK");
    EXPECT_TRUE(user.notices().contains("Pro zápis stavu VYRIZENA nemáte oprávnění."));
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ EXPEDOVANA+");

    // Who moved the order, and when.
    Cursor history = openHistory(firm.unit("OP"));
    ASSERT_TRUE(history.seek(order));
    // The cursor stands on the newest row, EXPEDOVANA. Novák opened it, but the row now carries
    // the name proposed at the second change; the older row after it still has his.
    EXPECT_EQ(history[systhb::zadaval], session().gaktjmeno.left(15)) << "the state was finished by the user";
    EXPECT_EQ(history[systhb::sdatum], entered + 1);
    EXPECT_EQ(history[systhb::kdatum], entered + 3);
    history.next();
    EXPECT_EQ(history[systhb::zadaval], "Novák");
    // An empty name here means that the order is let go, even after a refused change.
    EXPECT_TRUE(states.header(order)[sypohb::ajmeno].isEmpty());

    user.page("Stavy");
    EXPECT_EQ(user.column("stavy", "Stav"), QStringList({"PRIJATA", "POTVRZENA", "VYRIZUJE", "EXPEDOVANA"}));
    // The page lists the rows oldest first, the reverse of the cursor above.
    EXPECT_EQ(user.column("stavy", "Provedl"),
              QStringList({"Novák", "Novák", "Novák", session().gaktjmeno.left(15)}));
    EXPECT_EQ(user.column("stavy", "Do").last(), Value(entered + 3).toDisplay());
}

TEST_F(StateChangeWindow, TheStatesAreOfferedInTheirSequenceOrWithTheRightRoutesFirst) {
    const auto offered = [this] {
        QStringList codes;
        for (const QStringList& row : user.rows("nstav"))
            codes << row.front();
        return codes;
    };
    openChange();
    EXPECT_EQ(offered(), QStringList({"POZASTAVENA", "STORNOVANA", "PRIJATA", "POTVRZENA", "VYRIZUJE",
                                      "EXPEDOVANA", "VYRIZENA"}));
    EXPECT_FALSE(states.header(order)[sypohb::ajmeno].isEmpty()) << "the open window holds the order";
    user.click("Skončit");
    EXPECT_TRUE(states.header(order)[sypohb::ajmeno].isEmpty());
    firm.set("RIPRIDX", true, {"OP"});
    user.click("Stavy").choose("Změna stavu");
    // The five states of the sequence keep their mutual order; POZASTAVENA and STORNOVANA move
    // from the front to just before VYRIZENA.
    EXPECT_EQ(offered(), QStringList({"PRIJATA", "POTVRZENA", "VYRIZUJE", "EXPEDOVANA", "POZASTAVENA",
                                      "STORNOVANA", "VYRIZENA"}));
}

TEST_F(StateChangeWindow, WithMODALSTAVTheWindowKeepsTheUserUntilItCloses) {
    const QString registerTitle = "OP - Objednávky přijaté : 01 Objednávky přijaté";
    openChange().switchTo(registerTitle);
    EXPECT_EQ(user.title(), registerTitle);
    user.switchTo("Změna stavu dokladu " + order.text()).click("Skončit");

    firm.set("MODALSTAV", true, {"OP"});
    user.click("Stavy").choose("Změna stavu");
    EXPECT_THROW(user.switchTo(registerTitle), UserFailure);
    user.click("Skončit");
}

TEST_F(StateChangeWindow, AMandatoryRouteDoesNotLetAStateBeSkipped) {
    Cursor routes = *openRoutes(firm.unit("OP"));
    // The place is text padded to three characters, so the blanks belong to the value.
    for (const auto& [place, state, passed] : {std::tuple{"  1", "PRIJATA", true},
                                               {"  2", "POTVRZENA", false},
                                               {"  3", "VYRIZUJE", true},
                                               {"  4", "EXPEDOVANA", true}})
        routes.insert({{state_route::doklad, order},
                       {state_route::poradi, QString(place)},
                       {state_route::stav, QString(state)},
                       {state_route::pruchod, passed}});
    firm.set("PRESKOCST", true, {"OP"});
    openChange().pick("nstav", "VYRIZENA").click("Změna stavu");
    // VYRIZENA was chosen and skipping is allowed, yet the walk stops at the next state the route
    // passes: PRIJATA is finished, POTVRZENA (passed false) is left out, and VYRIZUJE is written
    // open.
    EXPECT_EQ(states.history(order), "PRIJATA+ VYRIZUJE-");
}

TEST_F(StateChangeWindow, AStateWhoseActionOpensAnEntryWindowIsWrittenOnlyWhenTheWindowIsConfirmed) {
    setAction("POTVRZENA", "STDOKLDESC");
    openChange().pick("nstav", "POTVRZENA").click("Změna stavu");
    // "Skončit" closes the entry window of the action without saving, which counts as the action's
    // refusal.
    user.click("Skončit").sees("se nepodařilo změnit").click("OK");
    EXPECT_TRUE(user.notices().contains("Výkonná funkce stavu POTVRZENA zápis stavu nepovolila."));
    EXPECT_EQ(states.history(order), "PRIJATA+") << "the running state was finished before the action";

    user.click("Stavy").choose("Změna stavu");
    // PRIJATA was already finished by the refused attempt, so the proposal moves on to its
    // follower instead of repeating the current state.
    EXPECT_EQ(user.text("nstav"), "POTVRZENA") << "the next state is proposed";
    user.click("Změna stavu").type("popis1", "Potvrzeno telefonem").click("Uložit");
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");
    EXPECT_EQ(states.header(order)[sypohb::stav], "POTVRZENA");
}

TEST_F(StateChangeWindow, FinishingTheStateBeforeTheLastStepsIntoTheLastAndFinishesTheOrder) {
    openChange().pick("nstav", "EXPEDOVANA").click("Změna stavu");
    ASSERT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ EXPEDOVANA-");
    user.click("Stavy").choose("Změna stavu");
    EXPECT_EQ(user.text("nstav"), "EXPEDOVANA") << "the running state is proposed to be finished";
    user.click("Změna stavu");
    // One confirmation writes two steps: the end of EXPEDOVANA and the whole of VYRIZENA, which
    // gets no open row of its own.
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ EXPEDOVANA+ VYRIZENA+");
    EXPECT_EQ(states.header(order)[sypohb::stav], "VYRIZENA");
    EXPECT_TRUE(states.header(order)[sypohb::ukonceno]) << "the last state finishes the order";
}

TEST_F(StateChangeWindow, ConfirmingAStateOutsideTheSequenceThatLeadsToTheLastFinishesTheOrder) {
    pauseBeforeTheEnd();
    openChange().pick("nstav", "VYRIZUJE").click("Změna stavu");
    // Entering POZASTAVENA finishes VYRIZUJE. Confirming POZASTAVENA then follows its own next
    // state, so EXPEDOVANA never appears in the history.
    user.click("Stavy").choose("Změna stavu").pick("nstav", "POZASTAVENA").click("Změna stavu");
    user.click("Stavy").choose("Změna stavu");
    EXPECT_EQ(user.text("nstav"), "POZASTAVENA");
    user.click("Změna stavu");
    expectFinishedIn("PRIJATA+ POTVRZENA+ VYRIZUJE+ POZASTAVENA+ VYRIZENA+");
}

// The order is resumed from VYRIZENA, which POZASTAVENA leads to, and the walk back from there is refused:
// the order stays in its last state, and so finished.
TEST_F(StateChangeWindow, AnOrderResumedInTheLastStateIsFinishedThoughTheWalkOnIsRefused) {
    pauseBeforeTheEnd();
    // EXPEDOVANA now needs a right that the next line takes away, so the step back from VYRIZENA
    // to it fails after POZASTAVENA and VYRIZENA have been written.
    define("EXPEDOVANA", {{state_definition::pravo, QString("STAVSTORNO")}});
    firm.set("STAVSTORNO", false, {"OP"});
    openChange().pick("nstav", "VYRIZUJE").click("Změna stavu");
    user.click("Stavy").choose("Změna stavu").pick("nstav", "POZASTAVENA").click("Změna stavu");
    user.click("Stavy").choose("Změna stavu").pick("nstav", "EXPEDOVANA").click("Změna stavu");
    user.sees("se nepodařilo změnit").click("OK");
    expectFinishedIn("PRIJATA+ POTVRZENA+ VYRIZUJE+ POZASTAVENA+ VYRIZENA+");
}

TEST_F(StateChangeWindow, AnsweringTheStatesQuestionWithItsFollowerTheLastStateFinishesTheOrder) {
    define("VYRIZUJE", {{state_definition::pskok, 1},
                        {state_definition::ptext, QString("\"Vyřídit hned?\"")},
                        {state_definition::typzmen, 3},
                        {state_definition::dalsistav, QString("VYRIZENA")}});
    openChange().pick("nstav", "VYRIZUJE").click("Změna stavu");
    // Nothing is picked, as the running VYRIZUJE is already proposed; "Ano" leads straight to
    // VYRIZENA, past EXPEDOVANA.
    user.click("Stavy").choose("Změna stavu").click("Změna stavu").sees("Vyřídit hned?").click("Ano");
    expectFinishedIn("PRIJATA+ POTVRZENA+ VYRIZUJE+ VYRIZENA+");
}

TEST_F(StateChangeWindow, ARouteWhoseNextStateIsTheLastFinishesTheOrder) {
    Cursor routes = *openRoutes(firm.unit("OP"));
    // The places on a route may have gaps: after 1 comes 5, so finishing PRIJATA steps directly
    // into VYRIZENA though only PRIJATA was picked.
    for (const auto& [place, state] : {std::pair{"  1", "PRIJATA"}, {"  5", "VYRIZENA"}})
        routes.insert({{state_route::doklad, order},
                       {state_route::poradi, QString(place)},
                       {state_route::stav, QString(state)},
                       {state_route::pruchod, true}});
    openChange().pick("nstav", "PRIJATA").click("Změna stavu");
    expectFinishedIn("PRIJATA+ VYRIZENA+");
}

TEST_F(StateChangeWindow, AFinishedOrderIsReopenedOnlyWithTheRightAndAfterTheQuestion) {
    firm.set("PRESKOCST", true, {"OP"});
    openChange().pick("nstav", "VYRIZENA").click("Změna stavu");
    ASSERT_TRUE(states.header(order)[sypohb::ukonceno]);
    // Without VRATSTAV the user gets only this message; with it a question comes first, and
    // cancelling that ends in the same message.
    user.click("Stavy").choose("Změna stavu").sees("jeho stav už měnit nelze").click("OK");

    firm.set("VRATSTAV", true, {"OP"});
    user.click("Stavy")
        .choose("Změna stavu")
        .sees("prošel všemi stavy")
        .click("Zrušit")
        .sees("jeho stav už měnit nelze")
        .click("OK");
    user.click("Stavy").choose("Změna stavu").sees("prošel všemi stavy").click("OK");
    EXPECT_EQ(user.text("nstav"), "") << "after the last state nothing is proposed";
    user.pick("nstav", "EXPEDOVANA").click("Změna stavu");
    EXPECT_EQ(states.header(order)[sypohb::stav], "EXPEDOVANA");
    // Going back to EXPEDOVANA clears the finished mark as well as changing the state.
    EXPECT_FALSE(states.header(order)[sypohb::ukonceno]);
}

} // namespace
} // namespace tavelorn
