// The issue of cards for personalisation left without saving: the state is refused, but the order's items are
// released for the state all the same, as they are after a save.

#include "handles/skpzhb.h"
#include "sample_plant.h"
#include "workflow/actions/state_action.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct PersonalisationLeft : SamplePlant {
    /// The transport company's passes, a run of 1,000 whose cards are issued and whose product is not yet
    /// released.
    const DocumentNumber order{"VY0200000003"};

    /// The product line as "code ordered/released or delivered".
    QString product() const {
        for (const Record& item : books->lines(order))
            if (item[skpzhb::hlav])
                return QString(item[skpzhb::kod]).trimmed() + " " + item[skpzhb::mnoz].toString(0) + "/" +
                       (item[skpzhb::mnpovo] + item[skpzhb::dodano]).toString(0);
        return "no product line";
    }
};

TEST_F(PersonalisationLeft, ClosedWithoutSavingTheStateIsRefusedAndTheProductReleasedAllTheSame) {
    ASSERT_EQ(product(), "KPPRUK0000 1000/0");
    ASSERT_TRUE(openStates(books->unitOf(order)).seek(QString("DATIFIKACE"))) << "the state is the unit's";
    Value result = QString("not run");
    RunningChange change{.krokstavu = 1};
    user.start([&] {
        StateActionCall call{order, true, "DATIFIKACE", &change};
        result = stateActions().run("STKORVADATA2", call);
    });
    EXPECT_EQ(user.title(), "Výdej karet pro datifikaci");
    user.click("Zavřít");
    EXPECT_EQ(result, Value(false)) << "the window's answer";
    EXPECT_EQ(product(), "KPPRUK0000 1000/1000") << "released whatever the window answered";
}

} // namespace
} // namespace tavelorn
