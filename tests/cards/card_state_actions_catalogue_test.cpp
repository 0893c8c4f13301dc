// The card plant's state actions by their names, as the state change calls them: each waits for a finished
// row of a forward step, and answers for an order whose module, unit or header is not there as the catalogue
// of state actions gives it.

#include "card_plant.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "platform/tables/work_areas.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Each action, and what it answers when its order cannot be found.
const std::pair<const char*, bool> catalogue[]{
    {"STKELMVYR", true},      {"STKORVAPLAN", true},   {"STKORVADATA1", true},    {"STKORVADATA2", true},
    {"STKORVADATA3", true},   {"STKORVAMAT", true},    {"STKORVAATR", true},      {"STKORVATISK", true},
    {"STKORVASITO", true},    {"STKORVAMAGP", true},   {"STKORVAOVER", true},     {"STKORVAQAL", true},
    {"STKORVASKLAD", true},   {"STKORVAVYDEJ", false}, {"STKORVADATPRIJ", false}, {"STKORVAVYDPL", false},
    {"STKORVAVYDOVR", false}, {"STKORVAEXPED", false},
};

struct CardStateActionsCatalogue : CardPlant {
    CardStateActionsCatalogue() { makeCurrent(books.unit("FV")); }

    struct Outcome {
        bool returned = false;
        Value answer;
        QStringList windows;
        bool contextKept = false;
    };

    /// Runs the action with a user at the screen who only looks; a window that it opens is told.
    Outcome run(const QString& action, const DocumentNumber& document, bool finished,
                std::optional<int> krokstavu) {
        Outcome outcome;
        const QString before = context();
        {
            bool returned = false;
            Value answer;
            User user;
            user.start([&] {
                std::optional<RunningChange> change;
                if (krokstavu)
                    change.emplace(RunningChange{.krokstavu = *krokstavu});
                StateActionCall call{document, finished, "HOTOVO", change ? &*change : nullptr};
                answer = stateActions().run(action, call);
                returned = true;
            });
            outcome = {returned, answer, user.windows()};
            if (!outcome.windows.isEmpty())
                (void)user.title();
        }
        outcome.contextKept = context() == before;
        return outcome;
    }

    static QString context() {
        return session().gmodul + "/" + session().currentUnit("FV") + "/" + session().gdoakt + "/" +
               QString(workAreas::get("symods")[symods::kod]).trimmed() + "/" +
               QString(workAreas::get("syjedn")[syjedn::modul]).trimmed() +
               QString(workAreas::get("syjedn")[syjedn::jednno]).trimmed();
    }
};

// Worked by hand: the gate is closed for a row written open on a forward step, and for a finished row of a
// backward step, of the same state again and of a new order's initial state: each action answers true at
// once, opens no window and leaves the order's items and records as they were.
TEST_F(CardStateActionsCatalogue, AClosedGateAnswersTrueAndTouchesNothing) {
    struct Call {
        bool finished;
        std::optional<int> krokstavu;
        const char* what;
    };
    const Call calls[]{{false, 1, "a row written open"},
                       {true, -1, "a backward step"},
                       {true, 0, "the same state again"},
                       {true, std::nullopt, "the initial state"}};
    for (const auto& [action, answerWhenMissing] : catalogue) {
        for (const Call& call : calls) {
            SCOPED_TRACE(std::string(action) + ", " + call.what);
            const QStringList itemsBefore = items(order), recordsBefore = records(order);
            const Outcome outcome = run(action, order, call.finished, call.krokstavu);
            EXPECT_TRUE(outcome.returned) << "it waits in " << outcome.windows.join(", ").toStdString();
            EXPECT_EQ(outcome.answer, Value(true));
            EXPECT_THAT(outcome.windows, testing::IsEmpty());
            EXPECT_TRUE(outcome.contextKept);
            EXPECT_EQ(items(order), itemsBefore);
            EXPECT_EQ(records(order), recordsBefore);
        }
    }
}

// Worked by hand: the gate open (finished, forward), an order of a module that the firm lacks (QQ), of a unit
// that VY lacks (99), and a number that the headers lack: no window, and the answer of the catalogue: true
// for the windows, which have nothing to ask, false for the issues, receipts and the dispatch, whose state
// waits for its document. The caller's units (FV 01) are as they were.
TEST_F(CardStateActionsCatalogue, AMissingModuleUnitOrOrderAnswersAsTheCatalogueSays) {
    for (const auto& [action, answerWhenMissing] : catalogue) {
        for (const DocumentNumber& missing : {DocumentNumber("QQ0100000001"), DocumentNumber("VY9900000001"),
                                              DocumentNumber("VY0199999999")}) {
            SCOPED_TRACE(std::string(action) + " " + missing.text().toStdString());
            const Outcome outcome = run(action, missing, true, 1);
            EXPECT_TRUE(outcome.returned) << "it waits in " << outcome.windows.join(", ").toStdString();
            EXPECT_EQ(outcome.answer, Value(answerWhenMissing));
            EXPECT_THAT(outcome.windows, testing::IsEmpty());
            EXPECT_TRUE(outcome.contextKept);
        }
    }
}

} // namespace
} // namespace tavelorn
