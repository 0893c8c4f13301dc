// The history rows that single state changes of a received order leave, in the firm's sample states:
// PRIJATA 1, POTVRZENA 2, VYRIZUJE 3, EXPEDOVANA 4 (all running), VYRIZENA 5 (the last, not running), and
// POZASTAVENA and STORNOVANA outside the sequence.

#include "core/messages.h"
#include "documents/framework/document_state.h"
#include "documents/module.h"
#include "handles/state_definition.h"
#include "handles/state_route.h"
#include "handles/symods.h"
#include "handles/systhb.h"
#include "platform/formula/formula.h"
#include "platform/values/clock.h"
#include "rules/module.h"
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

class StateHistoryEdges : public testing::Test {
protected:
    int change(const DocumentNumber& document, const QString& state, const QString& performer = "Novák") {
        return changeState(firm.unit("OP"), document, Value(state), performer);
    }
    void define(const QString& state, const Changes& fields) {
        Cursor definitions = openStates(firm.unit("OP"));
        ASSERT_TRUE(definitions.seek(state));
        definitions.update(fields);
    }
    /// The document's rows, newest first.
    std::vector<Record> rows(const DocumentNumber& document) {
        return openHistory(firm.unit("OP")).startingWith(document).records();
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerWorkflow}};
    StatesFixture states{firm};
    Date entered = session().gdatum;
    DocumentNumber order = states.newOrder();
};

// INITSTAV a second time writes PRIJATA once more: the newest row has that state, so it is finished, dated
// with the working date of the second call and signed by the logged-in user, though an open row was asked
// for.
TEST_F(StateHistoryEdges, TheFirstStateWrittenTwiceLeavesOneFinishedRow) {
    session().gdatum = entered + 2;
    registry().call("INITSTAV", {order});
    EXPECT_EQ(states.history(order), "PRIJATA+");
    const std::vector<Record> history = rows(order);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0][systhb::sdatum], entered);
    EXPECT_EQ(history[0][systhb::kdatum], entered + 2);
    EXPECT_EQ(history[0][systhb::zadaval], session().gaktjmeno.left(15));
    EXPECT_TRUE(history[0][systhb::skupid].isEmpty()) << "no bulk run";
}

// The action dates what it writes: finishing the open PRIJATA takes the date only as its end; POTVRZENA,
// made a state that is not running, is written finished with the date as its beginning and end.
TEST_F(StateHistoryEdges, AnActionsDateEndsAnOpenRowAndDatesAWholeFinishedOne) {
    stateActions().add("DATUJ", Gate::None, [](StateActionCall& call) -> Value {
        call.datumstavu = Date(2026, 1, 15);
        return true;
    });
    define("PRIJATA", {{state_definition::vykonej, QString("datuj")}});
    define("POTVRZENA", {{state_definition::vykonej, QString("datuj")}, {state_definition::prubezne, false}});
    EXPECT_EQ(change(order, "PRIJATA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+");
    const std::vector<Record> history = rows(order);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0][systhb::sdatum], Date(2026, 1, 15));
    EXPECT_EQ(history[0][systhb::kdatum], Date(2026, 1, 15));
    EXPECT_EQ(history[1][systhb::sdatum], entered) << "the open row keeps its beginning";
    EXPECT_EQ(history[1][systhb::kdatum], Date(2026, 1, 15));
}

// A code that is not in the table, or an empty one, stands for the state of PORADI 1; when no state has
// that number the state is not found (-12, its notice) and the change ends -1 with its box.
TEST_F(StateHistoryEdges, AnEmptyCodeStandsForTheFirstStateAndWithoutOneNothingIsFound) {
    EXPECT_EQ(change(order, ""), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA-");

    const DocumentNumber other = states.newOrder();
    define("PRIJATA", {{state_definition::poradi, 0}});
    for (const QString& code : {QString("NECO"), QString()}) {
        SCOPED_TRACE(code.toStdString());
        ScriptedPrompter script;
        script.expect("Stav dokladu " + other.text() + " se nepodařilo změnit");
        EXPECT_EQ(change(other, code), -1);
        EXPECT_THAT(script.notices(), Contains(messageText("STAVY", 12)));
        EXPECT_EQ(states.history(other), "PRIJATA-");
        EXPECT_TRUE(states.header(other)[sypohb::ajmeno].isEmpty()) << "the lock was not touched";
    }
}

// Finishing the current state is refused by its action: its notice, the box, and the order stays where it
// was, let go.
TEST_F(StateHistoryEdges, AFinishingThatTheActionRefusesLeavesTheOrderInItsStateAndLetGo) {
    stateActions().add("NEUKONCI", Gate::None,
                       [](StateActionCall& call) -> Value { return call.finished ? Value(0) : Value(true); });
    define("PRIJATA", {{state_definition::vykonej, QString("NEUKONCI")}});
    ScriptedPrompter script;
    script.expect("Stav dokladu " + order.text() + " se nepodařilo změnit");
    EXPECT_EQ(change(order, "VYRIZUJE"), -11);
    EXPECT_THAT(script.notices(), Contains(QString("Výkonná funkce stavu PRIJATA zápis stavu nepovolila.")));
    EXPECT_EQ(states.history(order), "PRIJATA-");
    const Record header = states.header(order);
    EXPECT_EQ(header[sypohb::stav], "PRIJATA");
    EXPECT_FALSE(header[sypohb::konecst]);
    EXPECT_TRUE(header[sypohb::ajmeno].isEmpty());
}

// Choosing the current state again: a running one with TYPZMEN 2 is only finished; a finished one is nothing
// to do: 0, no message, no row, the order not finished as it is not the last state.
TEST_F(StateHistoryEdges, TheCurrentStateChosenAgainIsFinishedOrLeftAsItIs) {
    define("VYRIZUJE", {{state_definition::typzmen, 2}});
    ASSERT_EQ(change(order, "VYRIZUJE"), 1);
    ASSERT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE-");
    EXPECT_EQ(change(order, "VYRIZUJE"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+");
    EXPECT_EQ(states.header(order)[sypohb::stav], "VYRIZUJE");
    EXPECT_TRUE(states.header(order)[sypohb::konecst]);

    ScriptedPrompter script;
    EXPECT_EQ(change(order, "VYRIZUJE"), 0);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+");
    const Record header = states.header(order);
    EXPECT_FALSE(header[sypohb::ukonceno]);
    EXPECT_TRUE(header[sypohb::ajmeno].isEmpty());
}

// POZASTAVENA with TYPZMEN 1, entered after VYRIZUJE (3), then VYRIZENA (5) chosen: it is finished, the
// state after 3 (EXPEDOVANA, running, so open) is written, then VYRIZENA; nothing before is written again.
TEST_F(StateHistoryEdges, AStateOutsideTheSequenceLeftForwardResumesAfterTheLastSequenceState) {
    define("POZASTAVENA", {{state_definition::typzmen, 1}});
    change(order, "VYRIZUJE");
    ASSERT_EQ(change(order, "POZASTAVENA"), 1);
    EXPECT_EQ(change(order, "VYRIZENA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ POZASTAVENA+ EXPEDOVANA- VYRIZENA+");
    const Record header = states.header(order);
    EXPECT_EQ(header[sypohb::stav], "VYRIZENA");
    EXPECT_TRUE(header[sypohb::ukonceno]);
}

// A finished order that enters a state outside the sequence is no longer finished.
TEST_F(StateHistoryEdges, AFinishedOrderEnteringAStateOutsideTheSequenceIsReopened) {
    firm.set("PRESKOCST", true, {"OP"});
    define("STORNOVANA", {{state_definition::prubezne, false}});
    ASSERT_EQ(change(order, "VYRIZENA"), 1);
    ASSERT_TRUE(states.header(order)[sypohb::ukonceno]);
    EXPECT_EQ(change(order, "STORNOVANA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ VYRIZENA+ STORNOVANA+");
    const Record header = states.header(order);
    EXPECT_EQ(header[sypohb::stav], "STORNOVANA");
    EXPECT_FALSE(header[sypohb::ukonceno]);
}

// STORNOVANA, made a state that is not running, entered after VYRIZUJE (3): choosing VYRIZENA (5) resumes
// from 3 without writing it again and walks on through EXPEDOVANA.
TEST_F(StateHistoryEdges, AFinishedStateOutsideTheSequenceResumesFromTheLastSequenceStateUnwritten) {
    define("STORNOVANA", {{state_definition::prubezne, false}});
    change(order, "VYRIZUJE");
    ASSERT_EQ(change(order, "STORNOVANA"), 1);
    EXPECT_EQ(change(order, "VYRIZENA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+ STORNOVANA+ EXPEDOVANA+ VYRIZENA+");
    EXPECT_TRUE(states.header(order)[sypohb::ukonceno]);
}

// A document that starts outside the sequence, in STORNOVANA finished, has no sequence state to resume from:
// the chosen VYRIZUJE is written at once as a finished row, though it is a running state.
TEST_F(StateHistoryEdges, WithoutASequenceStateBehindItTheChosenStateIsWrittenFinished) {
    define("STORNOVANA", {{state_definition::prubezne, false}});
    const DocumentNumber outside =
        states.newHeader({{sypohb::stav, QString("STORNOVANA")}, {sypohb::konecst, true}});
    ASSERT_EQ(states.history(outside), "STORNOVANA+");
    EXPECT_EQ(change(outside, "VYRIZUJE"), 1);
    EXPECT_EQ(states.history(outside), "STORNOVANA+ VYRIZUJE+");
    EXPECT_EQ(states.header(outside)[sypohb::stav], "VYRIZUJE");
    EXPECT_TRUE(states.header(outside)[sypohb::konecst]);
}

// The route passes PRIJATA and EXPEDOVANA. PRIJATA with TYPZMEN 2, chosen, is only finished; once it is
// finished the route leaves nothing to do, whatever is chosen: 0, no message, no row.
TEST_F(StateHistoryEdges, UnderARouteAFinishedCurrentStateLeavesNothingToDo) {
    Cursor routes = *openRoutes(firm.unit("OP"));
    for (const auto& [place, state] : {std::pair{"  1", "PRIJATA"}, {"  4", "EXPEDOVANA"}})
        routes.insert({{state_route::doklad, order},
                       {state_route::poradi, QString(place)},
                       {state_route::stav, QString(state)},
                       {state_route::pruchod, true}});
    define("PRIJATA", {{state_definition::typzmen, 2}});
    EXPECT_EQ(change(order, "PRIJATA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+");
    ScriptedPrompter script;
    for (const char* chosen : {"VYRIZUJE", "PRIJATA"}) {
        SCOPED_TRACE(chosen);
        EXPECT_EQ(change(order, chosen), 0);
        EXPECT_EQ(states.history(order), "PRIJATA+");
    }
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(states.header(order)[sypohb::ajmeno].isEmpty());
}

// A document that is not there: by a state's code the user is told in a box, by a reader's number in a
// notice; either way the change ends -1 with its box and writes nothing.
TEST_F(StateHistoryEdges, AMissingDocumentIsToldAndNothingIsWritten) {
    const DocumentNumber missing("OP0199999999");
    {
        ScriptedPrompter script;
        script.expect(messageText("STAVY", 7))
            .expect("Stav dokladu " + missing.text() + " se nepodařilo změnit");
        EXPECT_EQ(change(missing, "POTVRZENA"), -1);
    }
    {
        ScriptedPrompter script;
        script.expect("Stav dokladu " + missing.text() + " se nepodařilo změnit");
        EXPECT_EQ(changeState(firm.unit("OP"), missing, Value(3), "Snímač"), -1);
        EXPECT_THAT(script.notices(), Contains(messageText("STAVY", 7)));
    }
    EXPECT_TRUE(openHistory(firm.unit("OP")).startingWith(missing).records().empty());
}

// PRIJATA leads by TYPZMEN 3 to VYRIZUJE but asks no question when PSKOK is 0 or its text is a route
// comment (":K:"); then nothing follows it, as TYPZMEN is not 1.
TEST_F(StateHistoryEdges, NoQuestionMeansNothingFollowsAStateOfTypzmenThree) {
    for (const auto& [pskok, ptext] : {std::pair{0, "\"Přeskočit potvrzení?\""}, {1, ":K:Průchod skladem"}}) {
        SCOPED_TRACE(ptext);
        define("PRIJATA", {{state_definition::pskok, pskok},
                           {state_definition::ptext, QString(ptext)},
                           {state_definition::typzmen, 3},
                           {state_definition::dalsistav, QString("VYRIZUJE")}});
        const DocumentNumber asked = states.newOrder();
        ScriptedPrompter script;
        EXPECT_EQ(change(asked, "PRIJATA"), 1);
        EXPECT_TRUE(script.messages().empty());
        EXPECT_EQ(states.history(asked), "PRIJATA+");
    }
}

// INITSTAV for a document whose state is not in the table writes nothing: it does not fall back to the first
// state, which would finish the open PRIJATA.
TEST_F(StateHistoryEdges, AFirstStateNotInTheTableWritesNothing) {
    Cursor header = firm.unit("OP").open(sypohb::table, "DOKLAD");
    ASSERT_TRUE(header.seek(order));
    header.update({{sypohb::stav, QString("NEZNAMY")}});
    ASSERT_EQ(states.header(order)[sypohb::stav], "NEZNAMY");
    ScriptedPrompter script;
    registry().call("INITSTAV", {order});
    EXPECT_EQ(states.history(order), "PRIJATA-");
    EXPECT_EQ(states.header(order)[sypohb::stav], "NEZNAMY");
    EXPECT_TRUE(script.messages().empty());
}

// What the actions see of the change: the direction, from the sequence numbers of the state left and the one
// chosen (1 to 4 forward; 4 to 2 back; 2 to STORNOVANA, outside the sequence, forward), the last number of
// the sequence (5), the state written and whether its row is finished.
TEST_F(StateHistoryEdges, AnActionSeesTheDirectionOfTheChange) {
    QStringList seen;
    stateActions().add("ZAZNAM", Gate::None, [&](StateActionCall& call) -> Value {
        EXPECT_NE(call.change, nullptr);
        if (call.change)
            seen << QString("%1 %2 %3%4")
                        .arg(call.instav)
                        .arg(call.change->krokstavu)
                        .arg(call.change->plporadi)
                        .arg(call.finished ? "+" : "-");
        return true;
    });
    for (const char* state : {"POTVRZENA", "EXPEDOVANA", "STORNOVANA"})
        define(state, {{state_definition::vykonej, QString("ZAZNAM")}});
    define("STORNOVANA", {{state_definition::prubezne, false}});
    EXPECT_EQ(change(order, "EXPEDOVANA"), 1);
    EXPECT_EQ(change(order, "POTVRZENA"), 1);
    EXPECT_EQ(change(order, "STORNOVANA"), 1);
    EXPECT_EQ(seen, QStringList({"POTVRZENA 1 5+", "EXPEDOVANA 1 5-", "EXPEDOVANA -1 5+", "POTVRZENA -1 5-",
                                 "POTVRZENA 1 5+", "STORNOVANA 1 5+"}));
}

// An action that finishes the whole document sets the sequence numbers of both states to the last one: the
// change marks the order finished and nothing follows the finished PRIJATA.
TEST_F(StateHistoryEdges, AnActionMayFinishTheWholeDocument) {
    stateActions().add("DOKONCI", Gate::Finished, [](StateActionCall& call) -> Value {
        if (call.change) {
            call.change->pstav.set(state_definition::poradi, call.change->plporadi);
            call.change->nstav.set(state_definition::poradi, call.change->plporadi);
        }
        return true;
    });
    define("PRIJATA", {{state_definition::vykonej, QString("DOKONCI")}});
    EXPECT_EQ(change(order, "PRIJATA"), 1);
    EXPECT_EQ(states.history(order), "PRIJATA+");
    EXPECT_TRUE(states.header(order)[sypohb::ukonceno]);
}

// The driver of the readers logs each refusal by its code, in the reader log of the unit.
TEST_F(StateHistoryEdges, EachRefusalOfAReaderIsLoggedByItsText) {
    const std::vector<std::pair<int, QString>> codes{
        {-1, "Výrobní příkaz neexistuje"}, {-4, "Výrobní příkaz uzamčen"},
        {-10, "Neplatné oprávnění"},       {-11, "Nekorektní výkonná funkce"},
        {-12, "Stav nenalezen"},           {-13, "Nekorektní číslo snímače"},
        {-21, "Neslpněny podmínky změny"}, {-2, "Neslpněny podmínky změny"}};
    int ident = 500;
    for (const auto& [code, text] : codes)
        ZAPERR(firm.unit("OP"), Value(7), "Snímač 7", Value(ident++), code);
    const std::vector<Record> log = firm.database().open("MUXERR01").all().records();
    ASSERT_EQ(log.size(), codes.size());
    for (size_t k = 0; k < codes.size(); ++k) {
        SCOPED_TRACE(codes[k].first);
        EXPECT_EQ(log[k].value("ERRTYP").text(), codes[k].second);
        EXPECT_EQ(log[k].value("IDENT").as<int>(), 500 + int(k));
        EXPECT_EQ(log[k].value("ZADAVAL").text(), "Snímač 7");
        EXPECT_EQ(log[k].value("SNIMAC").as<int>(), 7);
        EXPECT_EQ(log[k].value("DATUM").as<Date>(), Clock::today());
    }
}

// An action answering 9999 lets its row be written as any acceptance does; the service flag that the
// database rules read is made only for the write, so neither the action nor anyone after the change sees it.
TEST_F(StateHistoryEdges, AServiceAnswerOfTheActionWritesTheRowAndLeavesNoFlagBehind) {
    const Formula flag("TYPE('servisni_stav')");
    QString seen;
    stateActions().add("SERVIS", Gate::None, [&](StateActionCall&) -> Value {
        seen = flag.evaluate().text();
        return 9999;
    });
    define("POTVRZENA", {{state_definition::vykonej, QString("SERVIS")}});
    define("VYRIZUJE", {{state_definition::vykonej, QString("SERVIS")}});
    ScriptedPrompter script;
    EXPECT_EQ(change(order, "VYRIZUJE"), 1);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(states.history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE-");
    EXPECT_EQ(states.header(order)[sypohb::stav], "VYRIZUJE");
    EXPECT_EQ(seen, "U");
    EXPECT_EQ(flag.evaluate().text(), "U");
}

// VYRIZUJE stripped of its stock flags holds for no order of a module that keeps stock (STAVY 6, -26); once
// the module is of the service kind, no stock check is made and the state is written.
TEST_F(StateHistoryEdges, AServiceModuleWritesAStateOfTheSequenceWithoutAStockCheck) {
    define("VYRIZUJE", {{state_definition::predvyd, false}, {state_definition::prubvyd, false}});
    {
        ScriptedPrompter script;
        script.expect("Stav dokladu " + order.text() + " se nepodařilo změnit");
        EXPECT_EQ(change(order, "VYRIZUJE"), -26);
        EXPECT_THAT(script.notices(), Contains(messageText("STAVY", 6)));
    }
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("OP"));
    modules.update({{symods::typm, QString("S")}});
    ScriptedPrompter script;
    EXPECT_EQ(change(order, "VYRIZUJE"), 1);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(states.header(order)[sypohb::stav], "VYRIZUJE");
    EXPECT_THAT(states.history(order).toStdString(), testing::EndsWith("POTVRZENA+ VYRIZUJE-"));
}

} // namespace
} // namespace tavelorn
