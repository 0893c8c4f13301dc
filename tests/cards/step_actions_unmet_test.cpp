// The state actions of a card order's steps when they are not to act: a step that is not a finishing one
// forward, or an order, unit or module that is not there. They neither open a window nor change the order,
// and answer what lets the state change go on or refuses it. Then the dispatch of a run to the received order
// it serves, when that order or its item has gone meanwhile.

#include "card_plant.h"
#include "core/context/unit.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "trade/module.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// The window-opening steps, and those that release material or open a stock document.
const char* const windowSteps[]{"STITNAKL",    "STITVYKL",     "STKELMVYR",    "STZDHSERVIS",
                                "STKORVAPLAN", "STKORVADATA1", "STKORVADATA3", "STKORVAMAT",
                                "STKORVAATR",  "STKORVATISK",  "STKORVASITO",  "STKORVAMAGP",
                                "STKORVAOVER", "STKORVAQAL",   "STKORVASKLAD", "STKORVADATA2"};
const char* const stockSteps[]{"STKORVAVYDEJ", "STKORVADATPRIJ", "STKORVAVYDPL", "STKORVAVYDOVR",
                               "STKORVAEXPED"};

struct StepActionsUnmet : CardPlant {
    StepActionsUnmet() {
        registerTrade(registry()); // the delivery of the received order
        received = books.write("OP", {{"KARTA", 1500, 12}});
        item = books.lines(received).front()[skpzhb::cislopz];
        link(item, 1000);
    }

    /// Makes the first order one made for the received item, of a run of so many cards.
    void link(const QString& doklno, int run) {
        Cursor headers = openHeaders(books.unitOf(order));
        headers.seek(order);
        headers.update({{sypohb::doklno, doklno}, {sypohb::kssest, run}});
    }

    Value run(const QString& action, const DocumentNumber& of, bool finished = true,
              std::optional<int> krokstavu = 1) {
        Value result = QString("not run");
        user.start([&] {
            std::optional<RunningChange> change;
            if (krokstavu)
                change.emplace(RunningChange{.krokstavu = *krokstavu});
            StateActionCall call{of, finished, "HOTOVO", change ? &*change : nullptr};
            result = stateActions().run(action, call);
        });
        return result;
    }

    /// What a step may change: the order's and the received order's lines, and the received item's serial
    /// rows.
    QStringList traces() const {
        QStringList rows = items(order);
        for (const Record& line : books.lines(received))
            rows << "OP " + QString(line[skpzhb::kod]).trimmed() + " " + line[skpzhb::mnpovo].toString(0);
        for (const Record& row : books.unitOf(received).open(skschb::table, "cislopz").startingWith(item))
            rows << "SC " + QString(row[skschb::scislo]).trimmed() + " " + row[skschb::mnoz].toString(0);
        return rows;
    }
    /// The received item as "ordered/delivered/released".
    QString receivedItem() const {
        const Record line = books.lines(received).front();
        return line[skpzhb::mnoz].toString(0) + "/" + line[skpzhb::dodano].toString(0) + "/" +
               line[skpzhb::mnpovo].toString(0);
    }

    DocumentNumber received;
    QString item;
    User user;
    const size_t shown = Window::all().size();
};

TEST_F(StepActionsUnmet, AStepThatIsNotAFinishingOneForwardOpensNothingAndGoesOn) {
    const QStringList before = traces();
    struct Case {
        const char* what;
        bool finished;
        std::optional<int> krokstavu;
    };
    const Case cases[]{{"a step back", true, -1},
                       {"the same state confirmed", true, 0},
                       {"a running state entered", false, 1},
                       {"the first state of a new order", true, std::nullopt}};
    for (const Case& each : cases) {
        QStringList actions;
        for (const char* action : windowSteps)
            actions << action;
        for (const char* action : stockSteps)
            actions << action;
        for (const QString& action : actions) {
            EXPECT_EQ(run(action, order, each.finished, each.krokstavu), Value(true))
                << action.toStdString() << ", " << each.what;
            EXPECT_EQ(Window::all().size(), shown) << action.toStdString() << ", " << each.what;
        }
    }
    EXPECT_EQ(traces(), before) << "no material released, no dispatch recorded";
}

// A window step for an order that is not there has nothing to ask, so the state goes on; a step that moves
// stock cannot, so the state waits.
TEST_F(StepActionsUnmet, AnOrderUnitOrModuleThatIsNotThereOpensNothing) {
    const DocumentNumber missing[]{DocumentNumber("VY0100009999"), DocumentNumber("VY9900000001"),
                                   DocumentNumber("QQ0100000001")};
    for (const DocumentNumber& document : missing) {
        for (const char* action : windowSteps) {
            EXPECT_EQ(run(action, document), Value(true)) << action << " " << document.text().toStdString();
            EXPECT_EQ(Window::all().size(), shown) << action;
        }
        for (const char* action : stockSteps) {
            EXPECT_EQ(run(action, document), Value(false)) << action << " " << document.text().toStdString();
            EXPECT_EQ(Window::all().size(), shown) << action;
        }
    }
}

TEST_F(StepActionsUnmet, ADispatchWithoutARunOrAReceivedItemChangesNothing) {
    const QStringList before = traces();
    link(item, 0);
    EXPECT_EQ(run("STKORVAEXPED", order), Value(true)) << "no run";
    link("", 1000);
    EXPECT_EQ(run("STKORVAEXPED", order), Value(true)) << "made for no received order";
    EXPECT_EQ(Window::all().size(), shown);
    EXPECT_EQ(traces(), before);
}

// The received order, its unit or its module gone: refused without a word.
TEST_F(StepActionsUnmet, ADispatchForAReceivedOrderThatIsGoneIsRefusedSilently) {
    const QStringList before = traces();
    const QString itemNumber = item.mid(12);
    for (const QString& gone : {"OP0199999999" + itemNumber, "OP99" + item.mid(4), "QQ" + item.mid(2)}) {
        link(gone, 1000);
        EXPECT_EQ(run("STKORVAEXPED", order), Value(false)) << gone.toStdString();
        EXPECT_EQ(Window::all().size(), shown) << gone.toStdString();
    }
    EXPECT_EQ(traces(), before);
}

// The received order is there, but another user has removed its item meanwhile.
TEST_F(StepActionsUnmet, ADispatchWhoseItemWasRemovedMeanwhileIsRefusedWithTheMessage) {
    Cursor lines = books.unitOf(received).open(skpzhb::table, "cislopz");
    ASSERT_TRUE(lines.seek(item));
    lines.remove();
    const QStringList before = traces();
    Value result = QString("not run");
    user.start([&] {
        RunningChange change{.krokstavu = 1};
        StateActionCall call{order, true, "HOTOVO", &change};
        result = stateActions().run("STKORVAEXPED", call);
    });
    user.sees("Není možné plně dodat veškerý materiál").sees("Chyba").click("OK");
    EXPECT_EQ(result, Value(false));
    EXPECT_EQ(Window::all().size(), shown) << "no delivery opens";
    EXPECT_EQ(traces(), before);
}

// 1,500 ordered, 300 released before: 1,200 still open, so a run of 1,000 is released whole, and its serial
// row is the order's serial number K2026-001 for the 1,000 cards, released.
TEST_F(StepActionsUnmet, ADispatchBelowWhatIsOpenReleasesTheWholeRun) {
    books.change(received, {0}, [](Record& row, int) { row.set(skpzhb::mnpovo, 300); });
    ASSERT_EQ(receivedItem(), "1500/0/300");
    EXPECT_EQ(run("STKORVAEXPED", order), Value(true));
    EXPECT_EQ(receivedItem(), "1500/0/1300");
    QStringList serials;
    for (const Record& row : books.unitOf(received).open(skschb::table, "cislopz").startingWith(item))
        serials << QString(row[skschb::scislo]).trimmed() + " " + row[skschb::mnoz].toString(0) + " " +
                       row[skschb::urrez] + " " + QString(row[skschb::kod]).trimmed();
    EXPECT_THAT(serials, ElementsAre("K2026-001 1000 P KARTA"));
    EXPECT_EQ(Window::all().size(), shown + 1) << "the delivery of the received order";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// The window works in the order's unit; whoever called the step finds the current units as they were.
TEST_F(StepActionsUnmet, AWindowStepPutsTheCallersUnitsBack) {
    makeCurrent(books.unit("FV"));
    const QString gmodul = session().gmodul;
    for (const char* action : {"STKORVAQAL", "STKORVAPLAN"}) {
        Value result = QString("not run");
        user.start([&] {
            RunningChange change{.krokstavu = 1};
            StateActionCall call{order, true, "HOTOVO", &change};
            result = stateActions().run(action, call);
        });
        ASSERT_EQ(Window::all().size(), shown + 1) << action;
        user.click("Zavřít");
        EXPECT_EQ(result, Value(false)) << action << ": closed";
        EXPECT_EQ(session().gmodul, gmodul) << action;
        EXPECT_EQ(session().currentUnit("FV"), "01") << action;
        EXPECT_EQ(workAreas::get("syjedn")[syjedn::modul], "FV") << action;
        EXPECT_EQ(workAreas::get("symods")[symods::kod], "FV") << action;
    }
}

} // namespace
} // namespace tavelorn
