// The steps of an order that record only their time, opened by the states that name them.

#include "card_plant.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct TimedSteps : CardPlant {
    User user;
};

// Each action runs three times: with its window closed, with it saved, and for a number that has
// no order. The first two show that the state's result follows the window, the third that the
// state passes when there is nothing to record.
TEST_F(TimedSteps, AStateOpensTheStepsWindowForItsOrderAndIsWrittenOnlyOnceSaved) {
    for (const auto& [action, title, prefix, step] :
         {std::tuple{"STKORVAQAL", "Kontrola kvality", "QA", order},
          {"STKORVASKLAD", "Sklad", "SK", second}}) {
        // Every run builds its own change and call, so the refused first try leaves nothing in
        // them for the second.
        const auto run = [action](const DocumentNumber& document) {
            RunningChange change{.krokstavu = 1};
            StateActionCall call{document, true, "HOTOVO", &change};
            return stateActions().run(action, call);
        };
        Value result;
        user.start([&] { result = run(step); });
        EXPECT_EQ(user.title(), title);
        EXPECT_EQ(user.text("doklad"), step.text());
        user.click("Zavřít");
        EXPECT_EQ(result, Value(false)) << action << ": closed, the state is refused";
        EXPECT_THAT(records(step), ElementsAre());

        user.start([&] { result = run(step); });
        user.type("rezie0", "30").type("pripr", "10").pick("smena", "R").click("Uložit");
        EXPECT_EQ(result, Value(true)) << action;
        // Each filled quantity makes a record of its own, named by the action's prefix: 30 in
        // rezie0 gives QA-DOBA 30 for the first action and SK-DOBA 30 for the other.
        EXPECT_THAT(records(step), ElementsAre(QString(prefix) + "-DOBA 30 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                               QString(prefix) + "-PRIPR 10 _SPRAVCE _SPRAVCE 02.03.2026 R"));
        EXPECT_EQ(run(DocumentNumber("VY0100009999")), Value(true)) << action << ": no order, no window";
    }
}

} // namespace
} // namespace tavelorn
