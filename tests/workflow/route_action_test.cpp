// What the state action that sets an order's route of mandatory states stores and answers, whenever and
// however often it runs.

#include "actions_test_set.h"
#include "handles/state_definition.h"
#include "handles/state_route.h"
#include "handles/sypohb.h"
#include "support/user.h"
#include "trade/module.h"
#include "workflow/states.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

namespace st = state_definition;

class RouteAction : public testing::Test {
protected:
    RouteAction() { session().gdatum = Date(2026, 3, 1); }

    /// "STAV+|-DATUM" of the order's stored route rows.
    QStringList route() {
        QStringList rows;
        std::optional<Cursor> routes = openRoutes(firm.unit("OP"));
        if (!routes)
            return {"no table"};
        for (const Record& row : routes->startingWith(order))
            rows << QString(row[state_route::stav]).trimmed() + (row[state_route::pruchod] ? "+" : "-") +
                        Value(row[state_route::datum]).toDisplay();
        return rows;
    }

    User& run(Step step) {
        return user.start([this, step]() mutable { answer = step.run("STRIPR"); });
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    StatesFixture states{firm};
    DocumentNumber order = states.newOrder();
    Value answer;
    User user;
};

// The route is asked for whenever the state is written: entered, closed, backward. The first run in the unit
// makes the route table, though the user closes the window; closing it refuses the state and stores nothing.
TEST_F(RouteAction, TheRouteIsAskedForAtEveryStepAndClosingStoresNothing) {
    run(Step{order, false});
    ASSERT_EQ(user.title(), "Nastavení povinných stavů") << "entered, not finished";
    user.click("Zavřít");
    EXPECT_EQ(answer, Value(false));
    EXPECT_EQ(route(), QStringList{}) << "the table is there and holds nothing of the order";

    run(Step{order, true, -1});
    ASSERT_EQ(user.title(), "Nastavení povinných stavů") << "backward";
    user.click("Nastavit");
    EXPECT_EQ(answer, Value(true));
    EXPECT_FALSE(route().isEmpty());
}

// Worked by hand: the route lists the four states marked for routes, PRIJATA fixed on the working date 1
// March and EXPEDOVANA fixed on the order's due date, the others not passed. A stored row of a state that the
// window does not offer (STORNOVANA) stays as it was. Set again without a change, every row is rewritten with
// the same values, once.
TEST_F(RouteAction, SettingTheRouteAgainKeepsOneRowAStateAndWhatTheWindowDoesNotOffer) {
    {
        Cursor headers = openHeaders(firm.unit("OP"));
        ASSERT_TRUE(headers.seek(order));
        headers.update({{sypohb::spldat, Date(2026, 3, 11)}});
    }
    run(Step{order});
    user.click("Zavřít"); // makes the table
    openRoutes(firm.unit("OP"))
        ->insert({{state_route::doklad, order},
                  {state_route::poradi, QString("  0")},
                  {state_route::stav, QString("STORNOVANA")},
                  {state_route::pruchod, true},
                  {state_route::datum, Date(2026, 4, 1)}});
    const QString undated = Value(Date()).toDisplay();
    const QStringList expected{"EXPEDOVANA+11.03.2026", "POTVRZENA-" + undated, "PRIJATA+01.03.2026",
                               "STORNOVANA+01.04.2026", "VYRIZUJE-" + undated};
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        run(Step{order});
        user.click("Nastavit");
        EXPECT_EQ(answer, Value(true));
        QStringList stored = route();
        stored.sort();
        EXPECT_EQ(stored, expected);
    }
}

// Another user changes the stored route while the window is open; the route then set replaces what is stored.
// Worked by hand for each change: the rows set are EXPEDOVANA+11.03., POTVRZENA-, PRIJATA+01.03., VYRIZUJE-.
// A row of POTVRZENA removed meanwhile is written again; a row of STORNOVANA added meanwhile sorts between
// two states of the set (PRIJATA and VYRIZUJE), and so it goes.
class RouteChangedMeanwhile : public RouteAction {
protected:
    RouteChangedMeanwhile() {
        Cursor headers = openHeaders(firm.unit("OP"));
        headers.seek(order);
        headers.update({{sypohb::spldat, Date(2026, 3, 11)}});
    }
    QStringList sorted() {
        QStringList stored = route();
        stored.sort();
        return stored;
    }
    /// The route set once, opened again and changed by `meanwhile`, then set again.
    void setAgainAfter(const std::function<void(Cursor&)>& meanwhile) {
        run(Step{order});
        user.click("Nastavit");
        ASSERT_EQ(sorted(), set);
        run(Step{order});
        ASSERT_EQ(user.title(), "Nastavení povinných stavů");
        std::optional<Cursor> routes = openRoutes(firm.unit("OP"));
        meanwhile(*routes);
        user.click("Nastavit");
        EXPECT_EQ(answer, Value(true));
    }

    const QString undated = Value(Date()).toDisplay();
    const QStringList set{"EXPEDOVANA+11.03.2026", "POTVRZENA-" + undated, "PRIJATA+01.03.2026",
                          "VYRIZUJE-" + undated};
};

TEST_F(RouteChangedMeanwhile, ARowRemovedMeanwhileIsWrittenAgain) {
    setAgainAfter([this](Cursor& routes) {
        for (const Record& row : routes.startingWith(order))
            if (QString(row[state_route::stav]).trimmed() == "POTVRZENA")
                routes.remove();
    });
    EXPECT_EQ(sorted(), set);
}

TEST_F(RouteChangedMeanwhile, ARowAddedMeanwhileGoesWhenItSortsWithinTheSetRoute) {
    setAgainAfter([this](Cursor& routes) {
        routes.insert({{state_route::doklad, order},
                       {state_route::poradi, QString("  0")},
                       {state_route::stav, QString("STORNOVANA")},
                       {state_route::pruchod, true},
                       {state_route::datum, Date(2026, 4, 1)}});
    });
    EXPECT_EQ(sorted(), set);
}

// With no state marked for routes there is no window to set one in: the state waits for a route, and nothing
// is stored.
TEST_F(RouteAction, WithoutStatesForRoutesTheStateIsRefused) {
    Cursor definitions = openStates(firm.unit("OP"));
    for ([[maybe_unused]] const Record& state : definitions.all())
        definitions.update({{st::ripr, false}});
    run(Step{order});
    EXPECT_EQ(answer, Value(false));
    EXPECT_FALSE(user.windows().contains("Nastavení povinných stavů"));
    EXPECT_EQ(route(), QStringList{});
}

} // namespace
} // namespace tavelorn
