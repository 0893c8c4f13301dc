/*
 * Puts twenty clients to work on one server and passes only if the report holds no faults and more
 * than 20 saves.
 */
#include "support/trials/trials.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;

TEST(ServerTrials, TwentyClientsSaveThroughOneServerThatIsRestartedAndNothingIsLostOrDoubled) {
    const LossyLink link(15);
    const TrialReport report = saveThroughOneServer(20, 60, 7, link.absence().isEmpty() ? &link : nullptr);
    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_GT(report.figures.at("exchange_trial_saved"), 20);
    // The skip ends the test here, after the checks that hold without the lossy client and before
    // its own figure is looked up.
    if (!link.absence().isEmpty())
        GTEST_SKIP() << "The client on a link that drops packets was left out: "
                     << link.absence().toStdString();
    const auto lossy = report.figures.find("exchange_trial_lossy_saved");
    EXPECT_TRUE(lossy != report.figures.end() && lossy->second > 0) << "it saves, if slowly";
}

} // namespace
} // namespace tavelorn
