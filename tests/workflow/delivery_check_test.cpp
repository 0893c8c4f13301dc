#include "actions_test_set.h"
#include "core/messages.h"
#include "support/scripted_prompter.h"

namespace tavelorn {
namespace {

TEST_F(ActionsTest, AStateThatChecksDeliveryPassesOnlyAWhollyDeliveredDocument) {
    ScriptedPrompter user;
    books.write("FP", {{"A1", 10, 60}, {"A2", 10, 30}});
    const DocumentNumber order = books.write("OP", {{"A1", 5, 100}, {"A2", 2, 50}});
    Step step{order};

    books.permit(order);
    user.expect("položka A1 ještě není dodána celá");
    EXPECT_EQ(step.run("STKONTRDOD"), Value(false)) << "what is only permitted is not delivered";
    user.verify();

    step.krokstavu = -1;
    EXPECT_EQ(step.run("STKONTRDOD"), Value(true)) << "a step back checks nothing";

    books.deliver(order);
    step.krokstavu = 1;
    EXPECT_EQ(step.run("STKONTRDOD"), Value(true));
}

} // namespace
} // namespace tavelorn
