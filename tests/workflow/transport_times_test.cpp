/*
 * Runs the loading and unloading steps of an order through the window a user would see, then reads
 * the books to check what was kept. The delay arithmetic is tested by itself, without a window.
 * The window tests share one fixture, whose order has a single unloading item, so the same order
 * serves an unloading with times and a loading without any. A step's answer is known only once its
 * window has closed, so it is checked after the closing click.
 */
#include "actions_test_set.h"
#include "documents/details/descriptions.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sypval.h"
#include "support/user.h"
#include "workflow/actions/windows/transport_times.h"

namespace tavelorn {
namespace {

struct TransportTimes : ActionsTest {
    TransportTimes() {
        books.addWork("VYKL");
        for (const auto& [property, code, text] :
             {std::tuple{"ZPVYKL", "KOLONA", "Kolona na silnici"}, {"STAVPREPR", "B", "Bez výhrad"}})
            openTable(sypval::table)
                .insert({{sypval::cisel, "SZCISL"},
                         {sypval::vlastn, property},
                         {sypval::vkod, code},
                         {sypval::popis, text}});
        // No actual time is given here, so the window has only the planned 08:00 to start from.
        order = books.write(
            "OP",
            {{.kod = "VYKL", .mnoz = 1, .price = 500, .fields = {{skpzhb::zeme, "10.05.2024 08:00:00"}}}});
    }

    // Read from the books at each call, so a check after a save sees the stored row.
    Record workItem() const { return books.lines(order).at(0); }

    DocumentNumber order;
    User user;
};

TEST(TransportDelays, AreTimesApartNotTexts) {
    EXPECT_EQ(delayOf("10.05.2024 09:30:00", "10.05.2024 08:00:00"), 5400);
    // As text "09.06." sorts before "10.05.", yet it is 30 days later: 21 days to the end of May
    // and 9 in June.
    EXPECT_EQ(delayOf("09.06.2024 08:00:00", "10.05.2024 08:00:00"), 30 * 86400) << "a later month";
    EXPECT_EQ(delayOf("", "10.05.2024 08:00:00"), std::nullopt);
    // The sign is dropped, since the caption beside it tells a lead from a delay; 5459 seconds is
    // 1 h 30 min 59 s, and the odd seconds are cut, not rounded.
    EXPECT_EQ(hoursAndMinutes(-900), "0:15");
    EXPECT_EQ(hoursAndMinutes(5400 + 59), "1:30");
}

TEST_F(TransportTimes, AnUnloadingThatCameLateNeedsItsReasonBeforeTheStateIsWritten) {
    Step step{order};
    step.finished = false;
    EXPECT_EQ(step.run("STITVYKL"), Value(true)) << "entering the state asks nothing";

    step.finished = true;
    Value saved;
    user.start([&] { saved = step.run("STITVYKL"); });
    EXPECT_EQ(user.title(), "Parametry vykládky " + order.text());
    EXPECT_EQ(user.text("cas"), "10.05.2024 08:00:00") << "the actual time starts as the planned one";
    EXPECT_FALSE(user.isVisible("pricina"));
    user.type("cas", "10.05.2024 09:30:00").press("TAB");
    EXPECT_EQ(user.text("rozdil"), "1:30");
    EXPECT_EQ(user.text("rozdilnadpis"), "Zpoždění");
    user.type("popis", "Vyloženo u zadní brány").click("Uložit");
    // The refused save leaves the window open with the time and note typed, so only the reason and
    // rating are added before saving again.
    user.sees("Je nutno zadat důvod zpoždění.").click("OK");
    user.pick("pricina", "KOLONA").pick("znamka", "B").click("Uložit");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Write);
    EXPECT_EQ(workItem()[skpzhb::aradek], "10.05.2024 09:30:00");
    EXPECT_EQ(workItem()[skpzhb::akod], "KOLONA");
    EXPECT_EQ(books.header(order)[sypohb::rodnec], "B");
    EXPECT_EQ(longDescription(books.unit("OP"), order, "V"), "Vyloženo u zadní brány");

    // Done early after all: the reason goes.
    user.start([&] { saved = step.run("STITVYKL"); });
    // 07:45 is 900 seconds before the planned time, so KOLONA from the first save must be cleared,
    // not merely hidden.
    user.type("cas", "10.05.2024 07:45:00").press("TAB");
    EXPECT_EQ(user.text("rozdilnadpis"), "Předstih");
    EXPECT_EQ(user.text("rozdil"), "0:15");
    EXPECT_FALSE(user.isVisible("pricina"));
    user.click("Uložit");
    EXPECT_EQ(workItem()[skpzhb::akod], "");
}

TEST_F(TransportTimes, ALoadingClosedWithoutSavingRefusesTheState) {
    Step step{order};
    Value saved;
    user.start([&] { saved = step.run("STITNAKL"); });
    EXPECT_EQ(user.title(), "Parametry nakládky " + order.text());
    EXPECT_FALSE(user.isVisible("znamka")) << "a loading is not rated";
    EXPECT_FALSE(user.isVisible("cas")) << "the order has no work item of loading";
    user.type("popis", "Nic").click("Skončit");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Refuse);
    EXPECT_EQ(longDescription(books.unit("OP"), order, "N"), "");

    step.krokstavu = -1;
    EXPECT_EQ(step.run("STITNAKL"), Value(true)) << "a step back asks nothing";
}

} // namespace
} // namespace tavelorn
