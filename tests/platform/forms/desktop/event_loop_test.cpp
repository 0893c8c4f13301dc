/*
 * Drives the event loop with posted work, simulated users and timers, and checks who may wait and
 * when a wait ends. Tests with a User pass simulated time through waits(), while the first test
 * and the last timer test call waitUntil() themselves. Waits nest: work that runs during one wait
 * may start another, and the inner one has to return before the outer one can.
 */
#include "platform/forms/event_loop.h"

#include "platform/forms/desktop.h"
#include "platform/forms/keys.h"
#include "platform/forms/menu.h"
#include "platform/forms/prompter.h"
#include "platform/forms/timer.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "platform/values/text.h"
#include "support/scripted_prompter.h"
#include "support/temporary_folder.h"
#include "support/user.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(EventLoop, WithNoDisplayRunsPostedWorkButNeverSleeps) {
    bool done = false;
    // The inner work is posted only while the outer runs, so the wait has to go back to the queue
    // for it.
    post([&] { post([&] { done = true; }); });
    EXPECT_TRUE(waitUntil([&] { return done; }));
    // With the queue empty and no display, nothing could make the condition true, so the wait
    // fails instead of hanging.
    EXPECT_THROW(waitUntil([] { return false; }), Error);
}

TEST(EventLoop, EndingUnwindsTheWaitsInProgressAndNoLaterOne) {
    QStringList steps;
    User user;
    user.start([&] {
        steps << (waitUntil([] { return false; }) ? "done" : "loop ended");
        prompter().ask({"Archivovat?"});
        steps << "asked";
    });
    // This dialog opens while the first wait is still in progress. endAllWaits ends both, the
    // inner one first, hence the order of the steps. The question that the first function asks
    // afterwards is a new wait and stays open until it is answered.
    user.start([&] { steps << prompter().askLine({}).value_or("dialog ended"); }).start(endAllWaits);
    EXPECT_THAT(steps, ElementsAre("dialog ended", "loop ended"));
    user.sees("Archivovat?").click("OK");
    EXPECT_EQ(steps.last(), "asked");
}

TEST(EventLoop, AFailureIsToldAndTheProgramGoesOn) {
    User user;
    setFailureHandler({});
    user.start([] { throw Error("Disk je plný."); }).sees("Disk je plný.").click("OK");
    EXPECT_EQ(user.start([] { Desktop::setStatusText("Připraven"); }).statusText(), "Připraven");
}

TEST(EventLoop, NothingWaitsOrRunsInsideATransaction) {
    const TemporaryFolder installation;
    ScriptedPrompter script;
    bool ran = false;
    post([&] { ran = true; });
    {
        const Transaction transaction(Database::createAt("DATA"));
        // The condition already holds, yet the call throws: a wait is refused for being inside the
        // transaction, not for having to sleep.
        EXPECT_THROW(waitUntil([] { return true; }), Error);
        EXPECT_THROW(prompter().ask({"Opravdu?"}), Error);
        EXPECT_THROW(prompter().notifyAndWait("Hotovo"), Error);
        prompter().notify("Ukládám");
        // Posted work stays queued here and runs at the first processPending() after the
        // transaction has gone. A notice is allowed because it does not wait.
        processPending();
        EXPECT_FALSE(ran);
    }
    processPending();
    EXPECT_TRUE(ran);
    EXPECT_THAT(script.notices(), ElementsAre("Ukládám"));
    Database::closeAll();
}

TEST(Desktop, ReportsActivityAndLeavesClosingToItsHandler) {
    int activity = 0, requests = 0;
    User user;
    Desktop::onUserActivity([&] { ++activity; });
    Desktop::onCloseRequest([&] { ++requests; });
    Desktop::setStatusField("hodiny", "9:30");
    user.press("F2").closeWindow();
    EXPECT_EQ(activity, 1);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(user.text("hodiny"), "9:30");
}

TEST(InjectedKeys, GoOnIntoTheWindowThatOneOfThemOpens) {
    QStringList lines;
    User user;
    setHotKey("F2", [&] { lines << prompter().askLine({}).value_or("-"); });
    user.start([] {
        for (const char* code : {"8594001\r\n", "Šroub\r"}) {
            // All the keys are injected before this function returns. F2 opens a line dialog, and
            // the text behind it in the queue has to reach that dialog. The line feed after the
            // first code's carriage return must not answer the second dialog.
            injectKey("F2");
            injectText(code);
        }
    });
    EXPECT_THAT(lines, ElementsAre("8594001", "Šroub"));
}

TEST(Timer, RestartsItsCountAndMayBeDestroyedByItsTick) {
    int ticks = 0;
    User user;
    auto timer = std::make_unique<Timer>(10s, [&] { ++ticks; });
    timer->start();
    // Eighteen seconds pass, but the restart after nine means that ten never pass in one count.
    user.waits(9s).start([&] { timer->start(); }).waits(9s);
    EXPECT_EQ(ticks, 0);
    // With the nine seconds already counted this makes 30 since the restart, so ticks fall at 10,
    // 20 and 30.
    user.waits(21s);
    EXPECT_EQ(ticks, 3);

    timer = std::make_unique<Timer>(1s, [&] {
        // Destroys the timer whose tick is running. The next line still uses what this lambda
        // captured, so the callable has to live until the tick returns.
        timer.reset();
        ++ticks;
    });
    timer->start();
    user.waits(5s);
    EXPECT_EQ(ticks, 4);
}

TEST(Timer, WakesARealWaitAndDoesNotTickInsideItself) {
    { const User startsQtForTests; }
    const Desktop desktop;
    int outer = 0, inner = 0;
    Timer other(1ms, [&] { ++inner; });
    Timer timer(1ms, [&] {
        ++outer;
        other.start();
        // The outer timer falls due again during this wait, which needs five ticks of the other
        // one. It must not tick inside its own unfinished tick, so outer stays at 1.
        waitUntil([&] { return inner >= 5; });
        timer.stop();
    });
    timer.start();
    EXPECT_TRUE(waitUntil([&] { return !timer.running(); }));
    EXPECT_EQ(outer, 1);
}

} // namespace
} // namespace tavelorn
