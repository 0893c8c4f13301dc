// The state actions by their names, as the state change calls them: what each does when its gate is closed,
// and what each answers for a document whose module, unit or header is not there, with the caller's units as
// they were afterwards.

#include "actions_test_set.h"
#include "core/context/unit.h"
#include "documents/framework/document_state.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "output/module.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "service/module.h"
#include "support/scripted_prompter.h"
#include "support/user.h"
#include "trade/module.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

enum class Gate { None, Finished, FinishedForward };

/// One action of the catalogue: its gate, the module of the document it is meant for, and what it answers
/// when that document cannot be found (the gate open).
struct Entry {
    const char* name;
    Gate gate;
    const char* module;
    bool answerWhenMissing;
};

const Entry catalogue[]{
    {"UCTUJSERVIS", Gate::None, "SZ", true},
    {"STGENDOKL1", Gate::None, "SZ", true},
    {"STREKLAMSZ", Gate::FinishedForward, "SZ", true},
    {"STRIPR", Gate::None, "VY", false},
    {"STPOVOLENI", Gate::FinishedForward, "VY", false},
    {"STVYDEJKOMP", Gate::FinishedForward, "VY", true},
    {"STPRIJEMVYR", Gate::FinishedForward, "VY", true},
    {"STVYDEJZBOZI", Gate::FinishedForward, "VY", true},
    {"STDOKLDESC", Gate::None, "OP", true},
    {"STDOKLDESA", Gate::None, "OP", true},
    {"STDOKLDESB", Gate::None, "OP", true},
    {"STNAPLNVYKON", Gate::FinishedForward, "VY", false},
    {"STNAPLNVYKCENU", Gate::FinishedForward, "VY", false},
    {"STNAPLNSKP", Gate::FinishedForward, "SZ", false},
    {"STPRIJCENY", Gate::FinishedForward, "SZ", false},
    {"STZADEJPOL", Gate::Finished, "SZ", false},
    {"STZADEJHLAV", Gate::Finished, "SZ", false},
    {"STZADEJPHLAV", Gate::Finished, "SZ", false},
    {"STUKONCIDOKL", Gate::Finished, "SZ", false},
    {"STNAPLNLDAT", Gate::Finished, "SZ", false},
    {"STAKTPOC", Gate::Finished, "SZ", false},
    {"STKONTRZODP", Gate::Finished, "SZ", false},
    {"STEXPORT", Gate::Finished, "SZ", false},
    {"STTISKZDH", Gate::FinishedForward, "SZ", true},
    {"STITOV01", Gate::None, "SZ", true},
    {"STITNAKL", Gate::FinishedForward, "OP", true},
    {"STITVYKL", Gate::FinishedForward, "OP", true},
    {"STZDHSERVIS", Gate::FinishedForward, "SZ", true},
};

class StateActionCatalogue : public testing::Test {
protected:
    StateActionCatalogue() {
        books.on(Date(2026, 3, 2));
        books.addItem("M");
        books.addItem("P");
        books.write("FP", {{"M", 20, 10}});
        documents["SZ"] = books.write("SZ", {{"M", 1, 500}}, {.fields = {{sypohb::prkod, "ALFA"}}});
        documents["VY"] = books.write(
            "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
        documents["OP"] = books.write("OP", {{"M", 1, 100}});
        for (const auto& [module, document] : documents)
            enterFirstState(document);
        makeCurrent(books.unit("FV"));
    }

    struct Outcome {
        bool returned = false;
        Value answer;
        QStringList windows;
        QString context;
    };

    /// Runs the action as the state change would, with a user at the screen who only looks; a window that
    /// the action opens is left open and told.
    Outcome run(const QString& action, const DocumentNumber& document, bool finished,
                std::optional<int> krokstavu) {
        Outcome outcome;
        const QString before = context();
        {
            bool returned = false;
            Value answer;
            User user;
            user.start([&] {
                Step step{document, finished, krokstavu};
                answer = step.run(action);
                returned = true;
            });
            outcome.returned = returned;
            outcome.answer = answer;
            outcome.windows = user.windows();
            if (!outcome.windows.isEmpty())
                (void)user.title();
        }
        outcome.context = context() == before ? "kept" : "moved to " + context();
        return outcome;
    }

    /// The caller's units and the rows that the module and unit tables stand on.
    static QString context() {
        return session().gmodul + "/" + session().currentUnit("FV") + "/" + session().gdoakt + "/" +
               QString(workAreas::get("symods")[symods::kod]).trimmed() + "/" +
               QString(workAreas::get("syjedn")[syjedn::modul]).trimmed() +
               QString(workAreas::get("syjedn")[syjedn::jednno]).trimmed();
    }

    QString history(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& row :
             books.unit(document.text().left(2)).open(systhb::table, "DOKLAD").startingWith(document))
            rows << QString(row[systhb::stav]).trimmed() + (row[systhb::ukonceno] ? "+" : "-");
        return rows.join(' ');
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerService,
                   registerTrade, registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
    std::map<QString, DocumentNumber> documents;
};

// Worked by hand: a gate of the finished flag is closed for a row written open (finished false, forward), a
// gate of the finished flag and the direction also for a row finished on a backward step, within one state
// (0) and outside any change (the initial state). A closed gate answers true at once: the action opens no
// window and changes neither the document's header nor its history.
TEST_F(StateActionCatalogue, AClosedGateAnswersTrueAndTouchesNothing) {
    struct Call {
        bool finished;
        std::optional<int> krokstavu;
        const char* what;
    };
    const Call openRow{false, 1, "a row written open"};
    const Call closing[]{{true, -1, "a backward step"},
                         {true, 0, "the same state again"},
                         {true, std::nullopt, "the initial state"}};
    for (const Entry& entry : catalogue) {
        std::vector<Call> calls;
        if (entry.gate != Gate::None)
            calls.push_back(openRow);
        if (entry.gate == Gate::FinishedForward)
            calls.insert(calls.end(), std::begin(closing), std::end(closing));
        const DocumentNumber document = documents.at(entry.module);
        for (const Call& call : calls) {
            SCOPED_TRACE(std::string(entry.name) + ", " + call.what);
            const Record header = books.header(document);
            const QString was = history(document);
            const Outcome outcome = run(entry.name, document, call.finished, call.krokstavu);
            EXPECT_TRUE(outcome.returned) << "it waits in " << outcome.windows.join(", ").toStdString();
            EXPECT_EQ(outcome.answer, Value(true));
            EXPECT_THAT(outcome.windows, testing::IsEmpty());
            EXPECT_EQ(outcome.context, "kept");
            EXPECT_EQ(books.header(document)[sypohb::ukonceno], header[sypohb::ukonceno]);
            EXPECT_EQ(books.header(document)[sypohb::pocopra], header[sypohb::pocopra]);
            EXPECT_EQ(history(document), was);
        }
    }
}

// Worked by hand: the gate open (finished, forward), the document of a module that the firm lacks (QQ), of a
// unit that its module lacks (99) and a number that its unit's headers lack: the action does no work, opens
// no window, and answers as the catalogue gives it: true where a missing document lets the state be written,
// false where the state waits for the work. The caller's units (FV 01 current) and the rows of the module and
// unit tables are as they were.
TEST_F(StateActionCatalogue, AMissingModuleUnitOrDocumentAnswersAsTheCatalogueSays) {
    for (const Entry& entry : catalogue) {
        const QString module = entry.module;
        for (const DocumentNumber& missing :
             {DocumentNumber("QQ0100000001"), DocumentNumber(module + "9900000001"),
              DocumentNumber(module + "0199999999")}) {
            SCOPED_TRACE(std::string(entry.name) + " " + missing.text().toStdString());
            const Outcome outcome = run(entry.name, missing, true, 1);
            EXPECT_TRUE(outcome.returned) << "it waits in " << outcome.windows.join(", ").toStdString();
            EXPECT_EQ(outcome.answer, Value(entry.answerWhenMissing));
            EXPECT_THAT(outcome.windows, testing::IsEmpty());
            EXPECT_EQ(outcome.context, "kept");
        }
    }
}

// Worked by hand: the first state of the service unit names STUKONCIDOKL; a job saved and given its initial
// state (no change running) gets UKONCENO true in its header at once, and the state is written.
TEST_F(StateActionCatalogue, AnInitialStateThatFinishesTheDocumentMarksItsHeader) {
    const Unit service = books.unit("SZ");
    Cursor states = openStates(service);
    QString first;
    for (const Record& state : openStates(service).all())
        if (state[st::poradi] == 1)
            first = state[st::stav];
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(states.seek(first));
    states.update({{st::vykonej, QString("STUKONCIDOKL")}, {st::prubezne, false}});
    const DocumentNumber job = books.write("SZ", {{"M", 1, 500}}, {.fields = {{sypohb::prkod, "ALFA"}}});
    enterFirstState(job);
    EXPECT_TRUE(books.header(job)[sypohb::ukonceno]);
    EXPECT_EQ(history(job), first.trimmed() + "+");
}

// Worked by hand: the production order's second state in the sequence names STPOVOLENI and is not running;
// the second and third states check no stock (PREDVYD with PRUBVYD).
// The order walked on to the third state before the state had its action, then back to the second (a
// backward step): nothing is released and the second state is written. A new order moved forward to the
// second state: its 10 M and 2 P are released (20 M in stock).
TEST_F(StateActionCatalogue, AReleaseOnABackwardStepReleasesNothingAndTheStepIsWritten) {
    const Unit production = books.unit("VY");
    std::map<int, QString> sequence;
    for (const Record& state : openStates(production).all())
        if (state[st::poradi] > 0)
            sequence[state[st::poradi]] = QString(state[st::stav]).trimmed();
    ASSERT_GE(sequence.size(), 3u);
    const QString second = sequence.at(2), third = sequence.at(3);
    const auto released = [this](const DocumentNumber& order, const QString& code) {
        for (const Record& row : books.lines(order))
            if (QString(row[skpzhb::kod]).trimmed() == code)
                return Decimal(row[skpzhb::mnpovo]) + Decimal(row[skpzhb::dodano]);
        return Decimal(-1);
    };
    // Both states check no stock (before and during the issue of components), so that only the action
    // decides; no other state acts.
    Cursor states = openStates(production);
    for ([[maybe_unused]] const Record& state : states.all())
        states.update({{st::vykonej, QString()}});
    for (const QString& state : {second, third}) {
        ASSERT_TRUE(states.seek(state));
        states.update({{st::predvyd, true}, {st::prubvyd, true}, {st::povyd, false}, {st::poprij, false}});
    }
    const DocumentNumber order = documents.at("VY");
    ScriptedPrompter script;
    ASSERT_GT(changeState(production, order, Value(third), "Novák"), 0)
        << script.notices().join(" | ").toStdString();
    ASSERT_EQ(released(order, "M"), 0_d);
    ASSERT_TRUE(states.seek(second));
    states.update({{st::vykonej, QString("STPOVOLENI")}, {st::prubezne, false}});

    EXPECT_GT(changeState(production, order, Value(second), "Novák"), 0);
    EXPECT_EQ(released(order, "M"), 0_d);
    EXPECT_EQ(released(order, "P"), 0_d);
    EXPECT_TRUE(history(order).endsWith(second + "+")) << history(order).toStdString();

    const DocumentNumber next = books.write(
        "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
    enterFirstState(next);
    EXPECT_GT(changeState(production, next, Value(second), "Novák"), 0);
    EXPECT_EQ(released(next, "M"), 10_d);
    EXPECT_EQ(released(next, "P"), 2_d);
}

// Worked by hand: with the issued invoices' unit FV 01 current, the header entry of a service job's state
// runs: while its window is open the module and unit tables stand on SZ 01, the job's; closed with "Skončit"
// it answers false, and FV 01 is current again with both tables back where they stood.
TEST_F(StateActionCatalogue, AnActionsWindowFindsTheDocumentsUnitAndTheCallerGetsItsOwnBack) {
    const DocumentNumber job = documents.at("SZ");
    const QString before = context();
    bool returned = false;
    Value answer;
    User user;
    user.start([&] {
        answer = Step{job, true, 1}.run("STZADEJHLAV");
        returned = true;
    });
    ASSERT_EQ(user.title(), "Naplnění hlavičky dokladu");
    EXPECT_EQ(QString(workAreas::get("symods")[symods::kod]).trimmed(), "SZ");
    EXPECT_EQ(QString(workAreas::get("syjedn")[syjedn::modul]).trimmed() +
                  QString(workAreas::get("syjedn")[syjedn::jednno]).trimmed(),
              "SZ01");
    user.click("Skončit");
    EXPECT_TRUE(returned);
    EXPECT_EQ(answer, Value(false));
    EXPECT_EQ(context(), before);
}

// Worked by hand: the received orders' state VYRIZUJE is running and names STUKONCIDOKL. The order moved on
// to it from PRIJATA: VYRIZUJE is written open, its action runs unfinished and so does nothing, the order is
// not finished. VYRIZUJE chosen again: the row is finished and the action, whose gate asks for the finished
// flag alone, finishes the whole order (UKONCENO).
TEST_F(StateActionCatalogue, ARunningStatesActionActsOnlyWhenTheStateIsFinished) {
    const Unit orders = books.unit("OP");
    Cursor states = openStates(orders);
    for ([[maybe_unused]] const Record& state : states.all())
        states.update({{st::vykonej, QString()}});
    ASSERT_TRUE(states.seek(QString("VYRIZUJE")));
    states.update({{st::vykonej, QString("STUKONCIDOKL")}, {st::prubezne, true}, {st::typzmen, 2}});
    const DocumentNumber order = documents.at("OP");
    ScriptedPrompter script;
    ASSERT_GT(changeState(orders, order, Value(QString("VYRIZUJE")), "Novák"), 0);
    EXPECT_EQ(history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE-");
    EXPECT_FALSE(books.header(order)[sypohb::ukonceno]);

    ASSERT_GT(changeState(orders, order, Value(QString("VYRIZUJE")), "Novák"), 0);
    EXPECT_EQ(history(order), "PRIJATA+ POTVRZENA+ VYRIZUJE+");
    EXPECT_TRUE(books.header(order)[sypohb::ukonceno]);
}

// Worked by hand: POTVRZENA, passed over on the way from PRIJATA to VYRIZUJE, asks for a description
// (STDOKLDESA). Without PRESKOCST it is written finished, and its action runs first: the description window
// opens, is saved, and the walk goes on. With PRESKOCST it is skipped: not written, its action not run, no
// window.
TEST_F(StateActionCatalogue, AStatePassedOverRunsItsActionUnlessItIsSkipped) {
    const Unit orders = books.unit("OP");
    Cursor states = openStates(orders);
    for ([[maybe_unused]] const Record& state : states.all())
        states.update({{st::vykonej, QString()}});
    ASSERT_TRUE(states.seek(QString("POTVRZENA")));
    states.update({{st::vykonej, QString("STDOKLDESA")}});
    const DocumentNumber passed = documents.at("OP");
    const DocumentNumber skipped = books.write("OP", {{"M", 1, 100}});
    enterFirstState(skipped);

    User user;
    int written = 0;
    user.start([&] { written = changeState(orders, passed, Value(QString("VYRIZUJE")), "Novák"); });
    ASSERT_EQ(user.title(), "Doplňkové popisy dokladu " + passed.text());
    user.type("popis1", "Potvrzeno").click("Uložit");
    EXPECT_GT(written, 0);
    EXPECT_TRUE(history(passed).startsWith("PRIJATA+ POTVRZENA+ VYRIZUJE")) << history(passed).toStdString();

    firm.set("PRESKOCST", true, {"OP"});
    user.start([&] { written = changeState(orders, skipped, Value(QString("VYRIZUJE")), "Novák"); });
    EXPECT_THAT(user.windows(), testing::IsEmpty());
    EXPECT_GT(written, 0);
    EXPECT_TRUE(history(skipped).startsWith("PRIJATA+ VYRIZUJE")) << history(skipped).toStdString();
}

} // namespace
} // namespace tavelorn
