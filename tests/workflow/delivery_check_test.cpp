/*
 * Checks the state action STKONTRDOD, first run directly through a Step and then as the action of
 * an order's last state. It refuses a forward step while an item is not wholly delivered, and as a
 * state's action it thereby keeps the state from being written.
 */
#include "actions_test_set.h"
#include "handles/state_definition.h"
#include "handles/systhb.h"
#include "platform/formula/registry.h"
#include "support/scripted_prompter.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct DeliveryCheck : ActionsTest {
    DeliveryCheck() { books.write("FP", {{"A1", 10, 60}, {"A2", 10, 30}}); }

    // Gives the states recorded for the order, read from the rows whose DOKLAD key starts with it.
    QStringList history(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& row : books.unit("OP").open(systhb::table, "DOKLAD").startingWith(order))
            rows << row[systhb::stav];
        return rows;
    }

    ScriptedPrompter user;
};

TEST_F(DeliveryCheck, PassesOnlyAWhollyDeliveredDocument) {
    const DocumentNumber order = books.write("OP", {{"A1", 5, 100}, {"A2", 2, 50}});
    Step step{order};

    books.permit(order);
    user.expect("položka A1 ještě není dodána celá");
    EXPECT_EQ(step.run("STKONTRDOD"), Value(false)) << "what is only permitted is not delivered";
    user.verify();

    // The order is still undelivered here, so only the direction of the step can make the check
    // pass.
    step.krokstavu = -1;
    EXPECT_EQ(step.run("STKONTRDOD"), Value(true)) << "a step back checks nothing";

    books.deliver(order);
    step.krokstavu = 1;
    EXPECT_EQ(step.run("STKONTRDOD"), Value(true));
}

TEST_F(DeliveryCheck, AnOrderWhoseLastStateChecksDeliveryStaysOpenUntilDelivered) {
    Cursor states = openStates(books.unit("OP"));
    ASSERT_TRUE(states.seek("VYRIZENA"));
    // The action must be stored in the state's definition before changeState is called, since the
    // test never runs it itself.
    states.update({{state_definition::vykonej, "STKONTRDOD"}});
    const DocumentNumber order = books.write("OP", {{"A1", 5, 100}});
    enterFirstState(order);
    books.permit(order);

    user.expect("není kompletně dodán").expect("se nepodařilo změnit");
    // A result of 0 or less means refused and a positive one written; the refusal must also leave
    // no row in the history.
    EXPECT_LE(changeState(books.unit("OP"), order, Value(QString("VYRIZENA")), "Novák"), 0);
    user.verify();
    EXPECT_EQ(user.notices().filter("VYRIZENA").size(), 1);
    EXPECT_THAT(history(order), testing::Not(testing::Contains("VYRIZENA")));

    books.deliver(order);
    EXPECT_GT(changeState(books.unit("OP"), order, Value(QString("VYRIZENA")), "Novák"), 0);
    EXPECT_THAT(history(order), testing::Contains("VYRIZENA"));
}

} // namespace
} // namespace tavelorn
