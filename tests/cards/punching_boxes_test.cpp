// The punching windows' boxes, the question for a missing time, the overhead items a time books, and where
// the minutes go when the table keeps them in columns.
#include "counted_boxes.h"
#include "handles/vkcisl.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

// Adds to the shared fixture a way to look at just the items that a save has booked.
struct PunchingBoxes : CountedBoxes {
    /// The lines that the order did not have at first.
    std::vector<Record> added(std::size_t planned) const {
        // Relies on new lines coming after the stored ones. The count must be taken before the
        // save and must not exceed the present number of lines, or the range below would be
        // invalid.
        const std::vector<Record> all = books.lines(order);
        return {all.begin() + static_cast<std::ptrdiff_t>(planned), all.end()};
    }
};

// The expected boxes of one window, split by kind because counts and times are checked for
// different largest values.
struct Window {
    const char* className;
    QStringList captions, counts, times, totals;
};
// The processing time rezie0 is a whole number in the first window and so stands among the counts;
// in the second it has decimals and stands among the times.
const Window windows[]{
    {"stkorvaover",
     {"Doba zprac.(v min)", "Vyseknuté karty", "Nevyseknuté karty", "Karty zničené výsekem", "Již zpracováno",
      "Doba přípravy (v min.):"},
     {"rezie0", "vysk", "nevysk", "zvysk"},
     {"pripr"},
     {"r0", "vysk0", "nevysk0", "zvysk0", "pripr1"}},
    {"stkorvaovys",
     {"Vyseknuté karty", "Karty zničené výsekem", "Již zpracováno",
      "Doba zpracování (v min.):", "Doba přípravy (v min.):"},
     {"vysk", "zvysk"},
     {"rezie0", "pripr"},
     {"vysk0", "zvysk0", "rezie1", "pripr1"}},
};

TEST_F(PunchingBoxes, EachBoxHasItsCaptionAndTakesTheLargestValueOfItsWidth) {
    for (const Window& window : windows) {
        SCOPED_TRACE(window.className);
        // The totals are passed before the counts and times, unlike the order of the fields. All
        // of them are string lists, so the compiler would not notice a swap.
        expectBoxesOf(window.className, window.captions, window.totals, window.counts, window.times);
    }
}

TEST_F(PunchingBoxes, WithoutAProcessingTimeTheUserIsAskedAndNoOverheadIsBooked) {
    const QStringList planned = items(order);
    openFor("stkorvaover", "");
    user.type("vysk", "100").pick("smena", "R").click("Uložit");
    // Enter is pressed on purpose here: a user who confirms without reading must not save a record
    // without its time.
    user.sees("Není zadána doba zpracování.").sees("Chcete pokračovat?").press("ENTER");
    EXPECT_THAT(records(order), ElementsAre()) << "Enter answers Cancel";
    EXPECT_EQ(user.text("vysk"), "100");
    // The same input is saved again without retyping, which also shows that cancelling left the
    // shift chosen.
    user.click("Uložit").sees("Není zadána doba zpracování.").click("OK");
    // Going on records the count alone: there is no VY-DOBA row for the empty time, and the items
    // stay as planned.
    EXPECT_THAT(quantities(order), ElementsAre("VY-VYSEK 100"));
    EXPECT_EQ(items(order), planned);
}

TEST_F(PunchingBoxes, ChoosingAnOrderClearsWhatWasTypedForTheOneBefore) {
    openFromMenu("stkorvaover");
    choose("K2026-002");
    // Each kind of input gets a value, a decimal time, counts and the shift, so that a box missed
    // by the clearing would show. Nothing is saved for this order.
    user.type("pripr", "7").type("vysk", "3").type("rezie0", "5").pick("smena", "O");
    choose("K2026-001");
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_EQ(user.text("pripr"), "0,000");
    EXPECT_EQ(user.text("smena"), "");
    EXPECT_EQ(user.text("vysk"), "0");
    EXPECT_EQ(user.text("rezie0"), "0");
    user.click("Zavřít");
}

TEST_F(PunchingBoxes, NinetyMinutesBookTwoOverheadItemsOfTheWindowsLocationAtTheWorkingDate) {
    // Counted before the window opens, since the items are told apart by their position after this
    // number.
    const std::size_t planned = books.lines(order).size();
    openFor("stkorvaover", "");
    user.type("vysk", "10").type("rezie0", "90").pick("smena", "R").click("Uložit");
    const std::vector<Record> booked = added(planned);
    ASSERT_EQ(booked.size(), 2u);
    // 1.5 hours at 200 and at 100
    const std::pair<const char*, Decimal> expected[]{{"3-11", 300}, {"3-01", 150}};
    for (std::size_t i = 0; i < 2; ++i) {
        const Record& item = booked[i];
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(QString(item[skpzhb::kod]).trimmed(), expected[i].first);
        EXPECT_EQ(QString(item[skpzhb::typ]), "VK");
        EXPECT_EQ(QString(item[skpzhb::lokace]).trimmed(), "VY");
        EXPECT_EQ(item[skpzhb::mnoz], 1.5_d);
        // Permitted whole at once; the write-back's production lines then deliver what was permitted.
        EXPECT_EQ(item[skpzhb::mnpovo] + item[skpzhb::dodano], 1.5_d);
        // Both price fields hold the total for the 1.5 hours, 300 and 150, not the hourly price.
        EXPECT_EQ(item[skpzhb::cena], expected[i].second);
        EXPECT_EQ(item[skpzhb::dcena], expected[i].second);
        EXPECT_EQ(item[skpzhb::datum], Date(2026, 3, 2));
        EXPECT_EQ(item[skpzhb::datusk], Date(2026, 3, 2));
        EXPECT_TRUE(QString(item[skpzhb::cillok]).trimmed().isEmpty());
        EXPECT_FALSE(item[skpzhb::skstr]);
        // The item number is the order's own number followed by eight digits.
        EXPECT_THAT(QString(item[skpzhb::cislopz]).toStdString(),
                    MatchesRegex(order.text().toStdString() + "[0-9]{8}"));
    }
}

TEST_F(PunchingBoxes, AnOverheadWorkItemMissingFromTheListIsSkippedWithoutAWord) {
    // Removes the work item 3-01 before the window opens, so that the save finds just one of its
    // two overhead items.
    Cursor work = books.unitOf(order).open(vkcisl::table, "kod");
    ASSERT_TRUE(work.seek("3-01"));
    work.remove();
    const std::size_t planned = books.lines(order).size();
    openFor("stkorvaover", "");
    user.type("vysk", "10").type("rezie0", "30").pick("smena", "R").click("Uložit");
    const std::vector<Record> booked = added(planned);
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(QString(booked[0][skpzhb::kod]).trimmed(), "3-11");
    // Half an hour at 200. The missing 3-01 stops neither this item nor the records, and no
    // message has to be closed.
    EXPECT_EQ(booked[0][skpzhb::cena], 100_d);
    EXPECT_THAT(quantities(order), ElementsAre("VY-VYSEK 10", "VY-DOBA 30"));
}

TEST_F(PunchingBoxes, WithTimeColumnsTheMinutesGoOnThePunchedCardsRowAndWithoutItOnTheSavesOneRow) {
    // 30 + 6 minutes with 100 punched and 5 unpunched cards: on the punched cards' row only. Then 12 + 3 with
    // only 2 destroyed: kept on the one row of that save, so that the preparation time is not lost; the 12
    // are booked as overhead as well.
    keepMinutesInColumns();
    openFor("stkorvaover", "");
    user.type("vysk", "100").type("nevysk", "5").type("rezie0", "30").type("pripr", "6").pick("smena", "R");
    user.click("Uložit");
    openFor("stkorvaover", "");
    user.type("zvysk", "2").type("rezie0", "12").type("pripr", "3").pick("smena", "R").click("Uložit");
    user.sees("Není zadáno množství vyseknutých karet.").click("OK");
    // Each save puts its minutes on one row, or the totals would count them twice: the unpunched
    // cards' row stays at 0+0, and the second save, having no punched cards, uses its VY-ZVYSEK
    // row.
    EXPECT_THAT(minutesOnRows(), ElementsAre("VY-VYSEK 100 30+6", "VY-NEVYSEK 5 0+0", "VY-ZVYSEK 2 12+3"));

    openFromMenu("stkorvaover");
    choose("K2026-001");
    // The totals add up the columns of both saves: 6 + 3 minutes of preparation and 30 + 12 of
    // processing.
    EXPECT_EQ(user.text("pripr1"), "9,000");
    EXPECT_EQ(user.text("r0"), "42");
    EXPECT_EQ(user.text("vysk0"), "100");
    EXPECT_EQ(user.text("nevysk0"), "5");
    EXPECT_EQ(user.text("zvysk0"), "2");
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
