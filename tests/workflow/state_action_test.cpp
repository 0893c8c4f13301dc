/*
 * Checks how an action tied to a document state is chosen, run and answered. outcomeOf reads an
 * action's answer as a decision about the state's row. Step::run finds an action by name and lets
 * its gate decide whether it acts, and inDocumentFrame runs a callback with the units of a
 * document current. The gate tests share a fixture whose actions note their names, so a test sees
 * both the answer and whether the body ran.
 */
#include "actions_test_set.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

TEST(StateActionResults, ReadAsTheStateChangeActsOnThem) {
    // 9999, 9998 and -1 have outcomes of their own, so the sign or truth of a number is not
    // enough: 5 writes, -1 skips and 0 refuses. An empty string refuses just as false does.
    const std::pair<Value, ActionOutcome> cases[]{
        {true, ActionOutcome::Write},
        {QString("ano"), ActionOutcome::Write},
        {5, ActionOutcome::Write},
        {9999, ActionOutcome::WriteServiceState},
        {9998, ActionOutcome::WriteHeldDocument},
        {-1, ActionOutcome::Skip},
        {false, ActionOutcome::Refuse},
        {0, ActionOutcome::Refuse},
        {QString(), ActionOutcome::Refuse},
    };
    for (const auto& [result, outcome] : cases)
        EXPECT_EQ(outcomeOf(result), outcome) << result.toDisplay().toStdString();
}

struct StateActionGates : ActionsTest {
    StateActionGates() {
        for (const auto& [name, gate] : {std::pair{"XNONE", Gate::None}, std::pair{"XFIN", Gate::Finished},
                                         std::pair{"XFWD", Gate::FinishedForward}})
            stateActions().add(name, gate, [this, name](StateActionCall&) -> Value {
                ran << name;
                // False marks an action that ran, because a closed gate answers true.
                return false;
            });
    }

    QStringList ran;
};

TEST_F(StateActionGates, AClosedGateAnswersTrueWithoutActing) {
    struct Case {
        bool finished;
        std::optional<int> krokstavu;
        QStringList acting;
    };
    // Finished needs a finished state, and FinishedForward also needs a step above zero. With a
    // finished state and step 0, XFWD stays closed and answers true, while XNONE and XFIN run and
    // answer false.
    const Case cases[]{
        {true, 1, {"XNONE", "XFIN", "XFWD"}},    {true, 0, {"XNONE", "XFIN"}},
        {true, -1, {"XNONE", "XFIN"}},           {false, 1, {"XNONE"}},
        {true, std::nullopt, {"XNONE", "XFIN"}}, // the initial state of a new document
    };
    for (const Case& each : cases) {
        // The list is shared by the cases, so names left from the previous one would break the
        // comparison below.
        ran.clear();
        Step step{DocumentNumber("OP0100000001"), each.finished, each.krokstavu};
        for (const char* name : {"XNONE", "XFIN", "XFWD"})
            EXPECT_EQ(step.run(name), Value(!each.acting.contains(name))) << name;
        EXPECT_EQ(ran, each.acting);
    }
    EXPECT_EQ(Step{}.run("  "), Value(true)) << "a state without an action";
}

TEST_F(StateActionGates, ANameThatIsNotBuiltFailsOnlyWhereItWouldAct) {
    stateActions().addNotBuilt("XNOTBUILT", Gate::FinishedForward);
    Step step{DocumentNumber("VY0100000001"), true, -1};
    // The gate is tried before the missing body matters: at step -1 it is closed, and nothing
    // throws until the step becomes 1.
    EXPECT_EQ(step.run("XNOTBUILT"), Value(true)) << "a backward step does nothing";
    step.krokstavu = 1;
    EXPECT_THROW(step.run("xnotbuilt"), NotAvailable);
    EXPECT_THROW(step.run("STNEZNAMA"), NotAvailable);
}

// A release only prepares what an order's state moves on to, so an order that is not there lets the state be
// written; its route cannot be set, so the state waits for one.
TEST_F(StateActionGates, AnOrderThatIsNotThereLetsAReleasePassAndRefusesItsRoute) {
    for (const auto& [action, answer] : {std::pair{"STVYDEJKOMP", true},
                                         {"STPRIJEMVYR", true},
                                         {"STVYDEJZBOZI", true},
                                         {"STPOVOLENI", false},
                                         {"STRIPR", false}}) {
        for (const DocumentNumber& missing : {DocumentNumber("OP0199999999"), DocumentNumber("QQ0100000001")})
            EXPECT_EQ(Step{missing}.run(action), Value(answer))
                << action << " " << missing.text().toStdString();
    }
}

TEST_F(StateActionGates, TheFramePutsTheCallersUnitsBack) {
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    makeCurrent(books.unit("FV"));
    const CurrentUnits before = session();
    QString inside;
    const Value result = inDocumentFrame(order, false, [&](const ActionDocument& document) {
        inside = session().gmodul + session().currentUnit("OP") + document.header[sypohb::doklad].text();
        // The callback leaves OV current, so the frame has to restore the units it found, not
        // merely undo its own switch to OP.
        makeCurrent(books.unit("OV")); // as a document window of another module does
        return Value(7);
    });
    EXPECT_EQ(result, Value(7));
    EXPECT_EQ(inside, "OP01" + order.text());
    EXPECT_EQ(session().gmodul, before.gmodul);
    EXPECT_EQ(session().currentUnit("FV"), "01");
    // The syjedn work area has to return to FV together with the session.
    EXPECT_EQ(workAreas::get("syjedn")[syjedn::modul], "FV");

    // For a document that is not found the callback does not run, and the second argument becomes
    // the answer: false here, true below.
    EXPECT_EQ(inDocumentFrame(DocumentNumber("OP0199999999"), false,
                              [](const ActionDocument&) { return Value(1); }),
              Value(false));
    EXPECT_EQ(
        inDocumentFrame(DocumentNumber("QQ0100000001"), true, [](const ActionDocument&) { return Value(1); }),
        Value(true));
}

} // namespace
} // namespace tavelorn
