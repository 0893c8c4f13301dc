// What the release actions of a production order's states answer and release, each by the state that it is
// written for: 2 × P (the product, received) from 10 × M (the component), with 20 M in stock, so that every
// release that the state allows is whole.

#include "actions_test_set.h"
#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/scripted_prompter.h"
#include "trade/module.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

namespace st = state_definition;

struct ProductionReleaseActions : testing::Test {
    ProductionReleaseActions() {
        books.addItem("M");
        books.addItem("P");
        books.write("FP", {{"M", 20, 10}});
        // Each state with only the flags that the case names.
        Cursor states = openStates(books.unit("VY"));
        for ([[maybe_unused]] const Record& state : states.all())
            states.update(
                {{st::predvyd, false}, {st::prubvyd, false}, {st::povyd, false}, {st::poprij, false}});
        define("VYDEJ", {{st::prubvyd, true}});
        define("VYROBA", {{st::povyd, true}});
        define("HOTOVO", {{st::povyd, true}, {st::poprij, true}});
        define("PREDANO", {{st::poprij, true}});
    }
    void define(const QString& state, const Changes& fields) {
        Cursor states = openStates(books.unit("VY"));
        ASSERT_TRUE(states.seek(state));
        states.update(fields);
    }
    DocumentNumber newOrder() {
        return books.write(
            "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
    }
    /// "M released/P released", each MNPOVO + DODANO.
    QString released(const DocumentNumber& order) {
        QStringList parts;
        for (const char* code : {"M", "P"})
            for (const Record& row : books.lines(order))
                if (QString(row[skpzhb::kod]).trimmed() == code && !row[skpzhb::zruseno])
                    parts << (Decimal(row[skpzhb::mnpovo]) + Decimal(row[skpzhb::dodano])).toString(0);
        return parts.join('/');
    }

    void standIn(const DocumentNumber& order, const QString& state) {
        Cursor headers = openHeaders(books.unit("VY"));
        ASSERT_TRUE(headers.seek(order));
        headers.update({{sypohb::stav, state}});
    }
    static bool told(const ScriptedPrompter& script, int number) {
        const QString text = messageText("STAVY", number);
        for (const QString& notice : script.notices())
            if (notice == text)
                return true;
        for (const auto& message : script.messages())
            if (message.text == text)
                return true;
        return false;
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
};

// Worked by hand from the conditions: the components go at a state during their issue, the product at one
// after both the issue and the receipt; a state that lacks its flag releases nothing and is written all the
// same (true). Each release says first what it releases: STAVY 17 for a set without the product, STAVY 19 for
// one that may hold it.
TEST_F(ProductionReleaseActions, EachReleaseTakesItsItemsOnlyAtTheStateThatAllowsThem) {
    struct Case {
        const char* action;
        const char* instav;
        const char* released; ///< M/P
        int message;          ///< 0 when the condition fails and nothing is said
    };
    const Case cases[]{
        {"STVYDEJKOMP", "VYDEJ", "10/0", 17},  {"STVYDEJKOMP", "VYROBA", "0/0", 0},
        {"STVYDEJZBOZI", "VYDEJ", "10/0", 17}, {"STVYDEJZBOZI", "HOTOVO", "0/0", 0},
        {"STPRIJEMVYR", "HOTOVO", "0/2", 19},  {"STPRIJEMVYR", "VYROBA", "0/0", 0},
        {"STPRIJEMVYR", "PREDANO", "0/0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " at " + c.instav);
        const DocumentNumber order = newOrder();
        ScriptedPrompter script;
        Step step{order};
        step.instav = c.instav;
        EXPECT_EQ(step.run(c.action), Value(true));
        EXPECT_EQ(released(order), c.released);
        EXPECT_EQ(told(script, 17), c.message == 17);
        EXPECT_EQ(told(script, 19), c.message == 19);
        EXPECT_TRUE(books.header(order)[sypohb::ajmeno].trimmed().isEmpty()) << "the lock is let go";
    }
}

// A release prepares what a state moves on to, so it acts only when a state is finished moving forward: never
// when it is entered, on a step back or within one state, nor at a new order's first state.
TEST_F(ProductionReleaseActions, NothingIsReleasedExceptOnAFinishedStepForward) {
    struct Case {
        bool finished;
        std::optional<int> krokstavu;
    };
    for (const char* action : {"STPOVOLENI", "STVYDEJKOMP", "STPRIJEMVYR", "STVYDEJZBOZI"})
        for (const Case& c : {Case{false, 1}, Case{true, -1}, Case{true, 0}, Case{true, std::nullopt}}) {
            SCOPED_TRACE(std::string(action) + " " + (c.finished ? "finished " : "entered ") +
                         (c.krokstavu ? std::to_string(*c.krokstavu) : "first"));
            const DocumentNumber order = newOrder();
            standIn(order, "HOTOVO");
            ScriptedPrompter script;
            EXPECT_EQ((Step{order, c.finished, c.krokstavu, "HOTOVO"}.run(action)), Value(true));
            EXPECT_EQ(released(order), "0/0");
        }
}

// An order that another user is editing: the whole release names the holder, releases nothing and refuses the
// state; the order stays theirs.
TEST_F(ProductionReleaseActions, AnOrderHeldByAnotherUserIsNotReleased) {
    const DocumentNumber order = newOrder();
    standIn(order, "HOTOVO");
    {
        Cursor headers = openHeaders(books.unit("VY"));
        ASSERT_TRUE(headers.seek(order));
        headers.update({{sypohb::ajmeno, QString("JINYUZIV")}});
    }
    const Lock other = holdSessionSign("JINYUZIV");
    ScriptedPrompter script;
    script.expect("");
    EXPECT_EQ(Step{order}.run("STPOVOLENI"), Value(false));
    EXPECT_EQ(released(order), "0/0");
    EXPECT_EQ(books.header(order)[sypohb::ajmeno], "JINYUZIV");
}

// STPOVOLENI asks only that the order's own state be one of the table's: then all is released and it answers
// true; an order whose header names a state that the table lacks releases nothing and refuses the state.
TEST_F(ProductionReleaseActions, TheWholeReleaseNeedsTheOrdersStateInTheTable) {
    const DocumentNumber known = newOrder();
    standIn(known, "PREDANO");
    {
        ScriptedPrompter script;
        Step step{known};
        step.instav = "VYROBA"; // the state written does not matter
        EXPECT_EQ(step.run("STPOVOLENI"), Value(true));
        EXPECT_TRUE(told(script, 19));
    }
    EXPECT_EQ(released(known), "10/2");

    const DocumentNumber unknown = newOrder();
    standIn(unknown, "NEZNAMY");
    ScriptedPrompter script;
    EXPECT_EQ(Step{unknown}.run("STPOVOLENI"), Value(false));
    EXPECT_FALSE(told(script, 19)) << "nothing is said";
    EXPECT_EQ(released(unknown), "0/0");
    EXPECT_TRUE(books.header(unknown)[sypohb::ajmeno].trimmed().isEmpty());
}

} // namespace
} // namespace tavelorn
