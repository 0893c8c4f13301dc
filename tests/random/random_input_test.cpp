// Random keys, texts and clicks on the windows that the menus open. tools/random-input is the long run.

#include "support/random_input.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

int fromEnvironment(const char* name, int otherwise) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : otherwise;
}

TEST(RandomInput, CrashesNothing) {
    const int events = fromEnvironment("RANDOM_INPUT_EVENTS", 3000);
    const RandomInputReport report =
        sendRandomInput(unsigned(fromEnvironment("RANDOM_INPUT_SEED", 1)), events);
    EXPECT_EQ(report.faults.join("\n\n").toStdString(), "") << report.unreported << " more faults";
    EXPECT_EQ(report.events, events);
    EXPECT_GT(report.menus, events / 40) << "the trial must reach the windows";
    std::cerr << report.menus << " windows chosen from the menu, " << report.messages
              << " messages answered, " << report.unavailable << " names not built yet reached" << std::endl;
}

} // namespace
} // namespace tavelorn
