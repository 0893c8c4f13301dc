/*
 * Exercises windows through a simulated user and checks what they leave in shared state: the
 * session's active object and data flags, the current grid, the list of open windows and the
 * counters of the sample shell. Most tests open windows with the fixture's helper, act through the
 * user or the window object, and then read that state back. The later tests cover the progress
 * window, the stopwatch and the ending of the application.
 */
#include "handles/symain.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/launchers.h"
#include "ui/windows/current_grid.h"
#include "ui/windows/ending.h"
#include "ui/windows/progress.h"
#include "ui/windows/stopwatch.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using Windows = UiTest;

struct SampleDetail : detform {
    SampleDetail() : detform("Položka") {}
    Layout layout() override { return Column{field("mnoz"), closeButton()}; }
};

TEST_F(Windows, TellTheShellWhichIsActive) {
    const auto list = open("Seznam", "seznam");
    list->setShownData(ShownData::MarkableList);
    EXPECT_TRUE(session().gsydata && session().gsymark);

    // While the detail is open its list is disabled and the data flag is off, yet the active name
    // stays that of the list, not "polozka".
    user.start([list] { list->createDetail<SampleDetail>("polozka")->show(); }).type("mnoz", "1");
    EXPECT_EQ(session().gaktobj, "seznam");
    EXPECT_FALSE(list->isEnabled() || session().gsydata);
    EXPECT_GT(application.resets, 0);

    user.click("Zavřít");
    EXPECT_TRUE(list->isEnabled() && session().gsydata);
    // This window is closed without ever being shown, so the active name must not change.
    Window::create<SampleWindow>("Na pozadí", "pozadi")->close();
    EXPECT_EQ(session().gaktobj, "seznam");

    user.closeWindow();
    EXPECT_EQ(session().gaktobj, "");
    EXPECT_FALSE(session().gsydata);
    // An exact total for the whole test: another window opened, closed or activated above may
    // change it.
    EXPECT_EQ(application.refreshes, 7);
}

TEST_F(Windows, FollowTheSettingsOfTheFirmAndTheUser) {
    // 255 fills only the lowest byte of the stored number, and that byte is red: hence 255, 0, 0.
    openTable(symain::table).update({{symain::barvaokna, 255}});
    const auto first = open("První");
    EXPECT_EQ(first->background(), (Color{255, 0, 0}));

    user.start([first] { first->setState(WindowState::Maximized); });
    EXPECT_EQ(open("Druhé")->state(), WindowState::Normal);
    user.start([first] { first->show(); });
    // Set only after "Druhé" has opened at normal size beside a maximised window, so the maximised
    // "Třetí" is owed to the setting.
    firm.set("AUTOZOOM", true, {"SY"});
    EXPECT_EQ(open("Třetí")->state(), WindowState::Maximized);
}

// A window that was maximised before it was minimised had been enlarged, and comes back maximised; one of its
// designed size comes back in that size.
TEST_F(Windows, ComeBackFromMinimisedAsLargeAsTheyWere) {
    const auto large = open("Velké");
    const auto small = open("Malé");
    user.start([large] { large->setState(WindowState::Maximized); }).start([large] {
        large->setState(WindowState::Minimized);
    });
    user.start([small] { small->setState(WindowState::Minimized); });

    user.start([large] { large->show(); });
    EXPECT_EQ(large->state(), WindowState::Maximized);
    user.start([small] { small->show(); });
    EXPECT_EQ(small->state(), WindowState::Normal);
}

TEST_F(Windows, GetTheirGridBackAfterAnotherHasClosed) {
    Grid& list = listGrid("chyby", {"SY", "ERLG"}).over(openTable("DATA\\SYERLG00"));
    open("Seznam", {}, list);
    open("Dotaz");
    user.closeWindow();
    // Compares addresses: the very same grid object must be current again.
    EXPECT_EQ(currentGrid(), &list);
}

TEST_F(Windows, CloseInPairs) {
    open("Práva", "prava");
    open("Sólo")->nextwin = "prava";
    user.closeWindow();
    // Naming a partner in nextwin does not close it; below, with mujmodal set as well, "Práva"
    // closes together with the editor.
    EXPECT_THAT(user.windows(), ElementsAre("Práva"));

    const auto editor = open("Uživatel");
    editor->nextwin = "prava";
    editor->mujmodal = true;
    user.closeWindow();
    EXPECT_THAT(user.windows(), ElementsAre());
}

TEST_F(Windows, NestedWorkBorrowsTheProgressWindow) {
    const auto shown = [] { return Window::named("syspata")->control("akce").caption(); };
    // Held in an optional so that reset() can end the outer work while the test goes on to look
    // for the window.
    std::optional<sybott> outer(std::in_place, "Uzávěrka", 4);
    outer->advance();
    {
        // A total of 0 steps must be bearable, and the inner step must not count for the outer
        // work: afterwards 1 of 4 is still 25 percent.
        sybott inner("Sklad", 0);
        inner.advance();
        EXPECT_EQ(shown(), "Sklad");
        EXPECT_EQ(Window::all().size(), 1u);
    }
    EXPECT_EQ(shown(), "Uzávěrka");
    EXPECT_EQ(Window::named("syspata")->control<ProgressBar>("prubeh").percent(), 25);
    outer.reset();
    EXPECT_FALSE(Window::named("syspata"));
}

// Uses no fixture, so there is no user or firm; steps are still counted but no window appears.
TEST(Progress, OnlyCountsWithNoDisplay) {
    sybott progress("Import", 2);
    progress.advance();
    EXPECT_EQ(progress.done(), 1);
    EXPECT_TRUE(Window::all().empty());
}

TEST_F(Windows, TheStopwatchShowsMinutesAndSeconds) {
    const auto stopwatch = Window::create<stoptool>();
    stopwatch->konec = 125;
    user.start([stopwatch] { stopwatch->show(); });
    EXPECT_EQ(user.text("cas"), "2:05");
    // Minutes are not carried into hours: 3600 seconds read 60:00. A new value is shown after
    // refresh().
    for (const auto& [seconds, shown] : {std::pair{3600, "60:00"}, {3599, "59:59"}, {0, "0:00"}}) {
        stopwatch->konec = seconds;
        user.start([stopwatch] { stopwatch->refresh(); });
        EXPECT_EQ(user.text("cas"), shown) << seconds;
    }
}

TEST_F(Windows, EndingAsksOnlyWhenWorkIsOpen) {
    // Registered before GENSYMODS runs, so that the window it creates by this name is a sample
    // one.
    pretendClass("symods00");
    registry().routine("ROZLUC", [this] { result = true; });
    firm.set("PREDKONCEM", "ROZLUC", {"SY"});
    user.start(GENSYMODS);
    open("Faktura");

    application.savefiltr = true;
    // Esc declines: both windows stay, the session runs on, savefiltr is kept and ROZLUC has not
    // been called.
    user.start([] { Konec(true); }).sees("Chcete přesto skončit?").press("ESC");
    EXPECT_THAT(user.windows(), ElementsAre("Faktura", "symods00"));
    EXPECT_TRUE(session().gbeh && application.savefiltr && result.isEmpty());

    // With "Faktura" closed, symods00 alone raises no question: ROZLUC runs and fills the result,
    // savefiltr is cleared and the last window goes.
    user.switchTo("Faktura").closeWindow().start([] { Konec(true); });
    EXPECT_FALSE(session().gbeh || application.savefiltr || result.isEmpty());
    EXPECT_TRUE(Window::all().empty());
}

} // namespace
} // namespace tavelorn
