/*
 * Drives changeState over documents of a test firm and compares the result code, the history rows
 * and the header after each change. In a history text the rows stand in the order they were
 * written, + for a finished state and - for a running one. A change walks from the current state
 * to the wanted one, and rights, routes, questions, edit locks and the states' own actions can
 * redirect or stop it. The tests expect 1 for a change that went through and a negative code for a
 * refusal.
 */
#include "core/access/edit_lock.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "handles/state_route.h"
#include "handles/systhb.h"
#include "rules/module.h"
#include "support/order_road.h"
#include "support/scripted_prompter.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/actions/state_action.h"
#include "workflow/module.h"
#include "workflow/states.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"
#include "workflow/states/state_writing.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;

class StateChange : public testing::Test {
protected:
    int change(const DocumentNumber& order, const QString& state, const QString& performer = "Novák") {
        return changeState(firm.unit("OP"), order, Value(state), performer);
    }

    // The order of these members matters: states is built on firm, and order is created through
    // states.
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerWorkflow}};
    StatesFixture states{firm};
    DocumentNumber order = states.newOrder();
};

TEST_F(StateChange, ANewOrderEntersTheFirstStateAndTheHeaderFollowsItsNewestRow) {
    EXPECT_EQ(states.history(order), "PRIJATA-");
    EXPECT_EQ(states.header(order)[sypohb::stav], "PRIJATA");
    EXPECT_FALSE(states.header(order)[sypohb::konecst]);

    // Asking for the state that is already running finishes it and enters the next one, so PRIJATA
    // leads to POTVRZENA.
    EXPECT_EQ(change(order, "PRIJATA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");
    const Record header = states.header(order);
    EXPECT_EQ(header[sypohb::stav], "POTVRZENA");
    EXPECT_FALSE(header[sypohb::konecst]);
    // ajmeno holds the sign of whoever is editing the document; it has to be empty again once the
    // change is over.
    EXPECT_TRUE(header[sypohb::ajmeno].isEmpty());
}

TEST_F(StateChange, OrdersAndInvoicesSavedByTheirKindsEnterTheirFirstStatesAndMoveOn) {
    OrderRoad road(firm.database(), 2);
    const OrderTrip trip = road.travel();
    EXPECT_EQ(states.history(trip.order), "PRIJATA-");
    EXPECT_EQ(states.history(trip.invoice), "VYSTAVENA-")
        << "not the order's state, which the invoice took over";
    EXPECT_EQ(changeState(firm.unit("FV"), trip.invoice, Value(QString("UHRAZENA")), "Novák"), 1);
    // UHRAZENA is written finished at once and ends the invoice, whereas ODESLANA below, a state
    // in the middle, is left running.
    EXPECT_EQ(states.history(trip.invoice), "VYSTAVENA+ ODESLANA+ UPOMINANA+ UHRAZENA+");
    EXPECT_TRUE(states.header(trip.invoice)[sypohb::ukonceno]);

    const DocumentNumber issued = states.books.write("OV", {{"A1", 1, 100}});
    enterFirstState(issued);
    EXPECT_EQ(changeState(firm.unit("OV"), issued, Value(QString("ODESLANA")), "Novák"), 1);
    EXPECT_EQ(states.history(issued), "PRIPRAVENA+ ODESLANA-");
}

TEST_F(StateChange, AWalkWritesTheStatesBetweenUnlessTheUserMaySkipThem) {
    EXPECT_EQ(change(order, "VYRIZUJE"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE-");

    const DocumentNumber skipping = states.newOrder();
    // With PRESKOCST the same request finishes PRIJATA and goes straight to VYRIZUJE, with no row
    // for POTVRZENA.
    firm.set("PRESKOCST", true, {"OP"});
    EXPECT_EQ(change(skipping, "VYRIZUJE"), 1);
    EXPECT_EQ(states.history(skipping), "PRIJATA+ VYRIZUJE-");
}

TEST_F(StateChange, AStateWithoutItsRightIsRefusedAndTheStatesBeforeItStay) {
    firm.set("STAVVYRIZ", false, {"OP"});
    ScriptedPrompter script;
    // The expected message is scripted before the change because it appears while changeState
    // runs. The reason for the refusal is read separately, from the notices.
    script.expect("Stav dokladu " + order.text() + " se nepodařilo změnit");
    EXPECT_EQ(change(order, "VYRIZENA"), -10);
    EXPECT_THAT(script.notices(), Contains(QString("Pro zápis stavu VYRIZENA nemáte oprávnění.")));
    // A refusal does not roll the walk back. EXPEDOVANA is already written as finished, so the
    // header stays there with the order still open.
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ EXPEDOVANA+");
    const Record header = states.header(order);
    EXPECT_EQ(header[sypohb::stav], "EXPEDOVANA");
    EXPECT_FALSE(header[sypohb::ukonceno]);
    EXPECT_TRUE(header[sypohb::ajmeno].isEmpty());
}

TEST_F(StateChange, TheLastStateFinishesTheDocumentAndAWalkBackReopensIt) {
    EXPECT_EQ(change(order, "VYRIZENA"), 1);
    EXPECT_TRUE(states.header(order)[sypohb::ukonceno]);
    EXPECT_TRUE(states.header(order)[sypohb::konecst]);

    // Walking back deletes nothing: the states are appended again in reverse order, down to the
    // wanted one, which is left running and clears ukonceno.
    EXPECT_EQ(change(order, "POTVRZENA"), 1);
    EXPECT_EQ(states.history(order),
              "PRIJATA+ POTVRZENA+ VYRIZUJE+ EXPEDOVANA+ VYRIZENA+ EXPEDOVANA+ VYRIZUJE+ "
              "POTVRZENA-");
    EXPECT_FALSE(states.header(order)[sypohb::ukonceno]);
}

TEST_F(StateChange, AStateOutsideTheSequenceResumesWhereTheSequenceWasLeft) {
    change(order, "VYRIZUJE");
    EXPECT_EQ(change(order, "POZASTAVENA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ POZASTAVENA-");
    EXPECT_FALSE(states.header(order)[sypohb::ukonceno]);

    // POZASTAVENA goes back to the last state of the sequence, which is written again.
    EXPECT_EQ(change(order, "VYRIZENA"), 1);
    // The repeated VYRIZUJE row stays unfinished although finished rows follow it, so an
    // unfinished row is not necessarily the current state. The header takes the newest row,
    // VYRIZENA.
    EXPECT_EQ(states.history(order),
              "PRIJATA+ POTVRZENA+ VYRIZUJE+ POZASTAVENA+ VYRIZUJE- EXPEDOVANA+ VYRIZENA+");
    EXPECT_EQ(states.header(order)[sypohb::stav], "VYRIZENA");
}

TEST_F(StateChange, ARouteOfMandatoryStatesDecidesTheNextState) {
    // Rows with pruchod false are passed over. After PRIJATA at place 1, places 2 and 3 are false,
    // so the next state is EXPEDOVANA at place 4, even though the change asks for POTVRZENA.
    Cursor routes = *openRoutes(firm.unit("OP"));
    for (const auto& [place, state, passed] : {std::tuple{"  1", "PRIJATA", true},
                                               {"  2", "POTVRZENA", false},
                                               {"  3", "VYRIZUJE", false},
                                               {"  4", "EXPEDOVANA", true}})
        routes.insert({{state_route::doklad, order},
                       {state_route::poradi, QString(place)},
                       {state_route::stav, QString(state)},
                       {state_route::pruchod, passed}});
    EXPECT_EQ(change(order, "POTVRZENA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ EXPEDOVANA-");
}

TEST_F(StateChange, AnUnknownStateCodeStandsForTheFirstOfTheSequence) {
    // NECO is taken as PRIJATA, which is running, so the result equals asking for PRIJATA: it is
    // finished and POTVRZENA follows.
    EXPECT_EQ(change(order, "NECO"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");
}

TEST_F(StateChange, AFirmWithoutAHistoryOfTheStockSetKeepsOneInTheUnit) {
    firm.database().drop("SYSTHB01");
    // A new order is needed here, since the fixture's order had its first state entered before the
    // table was dropped.
    const DocumentNumber own = states.newOrder();
    EXPECT_EQ(change(own, "POTVRZENA"), 1);
    QStringList rows;
    for (const Record& row : firm.database().open("OPSTHB01", "DOKLAD").startingWith(own))
        rows << row[systhb::stav];
    EXPECT_EQ(rows, QStringList({"PRIJATA", "POTVRZENA"}));
    EXPECT_EQ(states.header(own)[sypohb::stav], "POTVRZENA");
}

TEST_F(StateChange, AFinishedStateMayAskWhetherToGoToItsDefinedFollower) {
    Cursor definitions = openStates(firm.unit("OP"));
    definitions.seek(QString("PRIJATA"));
    // pskok 1 makes finishing PRIJATA ask the question in ptext, and typzmen 3 takes the follower
    // from dalsistav. Yes leads to VYRIZUJE without a row for POTVRZENA; No keeps to the sequence.
    definitions.update({{state_definition::pskok, 1},
                        {state_definition::ptext, QString("\"Přeskočit potvrzení?\"")},
                        {state_definition::typzmen, 3},
                        {state_definition::dalsistav, QString("VYRIZUJE")}});
    for (const auto& [answer, history] :
         {std::pair{Answer::Yes, "PRIJATA+ VYRIZUJE-"}, {Answer::No, "PRIJATA+ POTVRZENA-"}}) {
        // Each answer needs an order of its own, because the first change moves its order out of
        // PRIJATA.
        const DocumentNumber asked = states.newOrder();
        ScriptedPrompter script;
        script.expect("Přeskočit potvrzení?", answer);
        EXPECT_EQ(change(asked, "PRIJATA"), 1);
        EXPECT_EQ(states.history(asked), history);
        EXPECT_EQ(script.messages().front().title, "Dotaz");
    }
}

TEST_F(StateChange, ATerminalReaderNamesTheStateByItsNumberAndItsRefusalsAreLogged) {
    Cursor definitions = openStates(firm.unit("OP"));
    definitions.seek(QString("POTVRZENA"));
    definitions.update({{state_definition::ifsnimac, true}, {state_definition::cislosn, QString(",03,07")}});
    definitions.seek(QString("VYRIZUJE"));
    definitions.update({{state_definition::ifsnimac, true}, {state_definition::cislosn, QString(",3")}});
    // A number in place of a state code is taken as a reader's number. Reader 3 leads to
    // POTVRZENA, which lists it as 03, and not on to VYRIZUJE, which lists it as 3.
    EXPECT_EQ(changeState(firm.unit("OP"), order, Value(3), "Snímač"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");

    ScriptedPrompter script;
    script.expect("se nepodařilo změnit");
    EXPECT_EQ(changeState(firm.unit("OP"), order, Value(4), "Snímač"), -1);
    EXPECT_TRUE(script.notices().contains("Číslu snímače není přiřazen žádný stav."));
    // The driver of the readers logs the reason as it knows it.
    ZAPERR(firm.unit("OP"), Value(4), "Snímač", Value(1234), -13);
    ZAPERR(firm.unit("OP"), Value(QString("POTVRZENA")), "Novák", Value(1235), -13);
    // One record is expected from three attempts: the refused change to reader 4 logs nothing by
    // itself, and ZAPERR logs the number 4 but not the code POTVRZENA.
    const std::vector<Record> log = firm.database().open("MUXERR01").all().records();
    ASSERT_EQ(log.size(), 1u) << "a change asked for by a state's code is not the reader's";
    EXPECT_EQ(log[0].value("ERRTYP").text(), "Nekorektní číslo snímače");
    EXPECT_EQ(log[0].value("SNIMAC").as<int>(), 4);
}

TEST_F(StateChange, WhatAnActionAnswersDecidesTheRowOfItsState) {
    // Stays empty for the first two changes and is set before the last, which switches the action
    // to its 9998 answer.
    std::optional<DocumentNumber> other;
    stateActions().add("ZKOUSKA", Gate::None, [&](StateActionCall& call) -> Value {
        if (call.instav != "POTVRZENA")
            return true;
        if (other) {
            // The row is written for the document named in pohbdata, so replacing doklad here
            // redirects it to the other order.
            call.change->pohbdata.set(sypohb::doklad, *other);
            return heldDocumentResult;
        }
        // The same state gets two answers: entered as running it returns -5 and its row is
        // skipped, passed through as finished it returns false and the walk stops.
        return call.finished ? Value(false) : Value(-5);
    });
    Cursor definitions = openStates(firm.unit("OP"));
    definitions.seek(QString("POTVRZENA"));
    // The name is stored in lower case, yet it finds the action added as ZKOUSKA.
    definitions.update({{state_definition::vykonej, QString("zkouska")}});

    EXPECT_EQ(change(order, "POTVRZENA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+") << "a negative answer writes no row, yet the change goes on";

    ScriptedPrompter script;
    script.expect("se nepodařilo změnit");
    // PRIJATA is still the newest row, so the walk to VYRIZUJE has to pass POTVRZENA again.
    EXPECT_EQ(change(order, "VYRIZUJE"), -11) << "POTVRZENA is written finished on the way, and refused";
    EXPECT_TRUE(script.notices().contains("Výkonná funkce stavu POTVRZENA zápis stavu nepovolila."));
    EXPECT_EQ(states.history(order), "PRIJATA+");

    const DocumentNumber held = states.newOrder();
    other = held;
    EXPECT_EQ(change(states.newOrder(), "POTVRZENA"), 1);
    // The held order gains a row without a walk of its own, so its PRIJATA stays unfinished.
    EXPECT_EQ(states.history(held), "PRIJATA- POTVRZENA-")
        << "9998 writes for the document that the action named";
}

TEST_F(StateChange, AnActionMayDateTheRowOfItsState) {
    stateActions().add("DATUJ", Gate::None, [](StateActionCall& call) -> Value {
        call.datumstavu = Date(2026, 1, 15);
        return true;
    });
    Cursor definitions = openStates(firm.unit("OP"));
    definitions.seek(QString("POTVRZENA"));
    definitions.update({{state_definition::vykonej, QString("datuj")}});

    EXPECT_EQ(change(order, "PRIJATA"), 1);
    Cursor history = openHistory(firm.unit("OP"));
    std::map<QString, std::pair<Date, Date>> dates;
    // Each row gives a start date, sdatum, and an end date, kdatum. Keying by state works because
    // no state occurs twice in this history.
    for (const Record& row : history.startingWith(order))
        dates[row[systhb::stav]] = {row[systhb::sdatum], row[systhb::kdatum]};
    EXPECT_EQ(dates["POTVRZENA"].first, Date(2026, 1, 15));
    // The end of PRIJATA is written in the same change as the start of POTVRZENA, so this shows
    // that the action's date does not spread to the row before it.
    EXPECT_EQ(dates["PRIJATA"].second, session().gdatum) << "a state without the action keeps the working date";
}

TEST_F(StateChange, AnotherLoginsEditLockRefusesTheChange) {
    // The sign has to belong to a live session for the whole test; one left in the header by an
    // ended session would not refuse the change.
    const Lock other = holdSessionSign("JINYUZIV");
    Cursor header = firm.unit("OP").open(sypohb::table, "DOKLAD");
    ASSERT_TRUE(header.seek(order));
    header.update({{sypohb::ajmeno, QString("JINYUZIV")}});
    ScriptedPrompter script;
    script.expect("").expect("se nepodařilo změnit");
    EXPECT_EQ(change(order, "POTVRZENA"), -4);
    EXPECT_EQ(states.history(order), "PRIJATA-");
    // The refused change must leave the other login's sign in place, not clear it as a finished
    // change does.
    EXPECT_EQ(states.header(order)[sypohb::ajmeno], "JINYUZIV");
}

} // namespace
} // namespace tavelorn
