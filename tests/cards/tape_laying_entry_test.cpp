// The magnetic tape laying window's boxes, its refusals of negative minutes, and its minutes kept in columns,
// at K2026-001 of the card plant, an order of unit 01 that records only.

#include "counting_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct TapeLayingEntry : CountingPlant {
    void open() {
        openFromMenu("stkorvapoklmp");
        choose("K2026-001");
    }
};

TEST_F(TapeLayingEntry, TheBoxesStartAtNothingAndTakeTheirWidths) {
    open();
    EXPECT_EQ(user.title(), "Pokládání magnetické pásky");
    for (const char* caption : {"Celkem položeno dobré", "Množství zničené overlaye", "Množství zničené MP",
                                "Doba zpracování (v min.):", "Doba přípravy (v min.):", "MP", "Overlay"})
        user.sees(caption);
    EXPECT_EQ(user.text("mp"), "") << "the order plans no tape";
    EXPECT_EQ(user.text("pover"), "");
    const struct {
        const char* box;
        const char* largest;
        const char* over;
        const char* start;
    } cases[] = {{"sit0", "99999999", "123456789", "0"},
                 {"podp", "99999999", "123456789", "0"},
                 {"odpc", "99999999", "123456789", "0"},
                 {"rezie0", "9999,999", "12345", "0,000"},
                 {"pripr", "9999,999", "12345", "0,000"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.box);
        EXPECT_EQ(user.text(each.box), each.start);
        user.retype(each.box, each.over).press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), each.box);
        user.tabTo(each.box).press("CTRL+A").type(each.largest).press("TAB");
        EXPECT_EQ(user.text(each.box), each.largest);
        user.tabTo(each.box).type("7").press("TAB");
        EXPECT_EQ(user.text(each.box).section(',', 0, 0), "7") << "the content is selected on entry";
    }
}

TEST_F(TapeLayingEntry, NegativeMinutesAreRefusedWhateverTheRights) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with OPRVYRMN" : "without");
        firm.set("OPRVYRMN", right, {"VY"});
        open();
        for (const char* minutes : {"rezie0", "pripr"}) {
            user.retype(minutes, "-5").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
            EXPECT_EQ(user.focus(), minutes);
            user.press("CTRL+A").type("0").press("TAB");
        }
        user.click("Zavřít");
    }
}

TEST_F(TapeLayingEntry, WithMinuteColumnsTheGoodRowOrElseTheDestroyedCarriesTheMinutes) {
    // 100 good, 4 overlay and 2 tape destroyed, 30 + 5 minutes: the good row carries them, no time rows;
    // the totals are the sums over every PM- row.
    keepMinutesInColumns();
    open();
    user.type("sit0", "100").type("podp", "4").type("odpc", "2").type("rezie0", "30").type("pripr", "5");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(minutesOnRows(), ElementsAre("PM-DOBRE 100 30+5", "PM-ODPADOV 4 0+0", "PM-ODPADMP 2 0+0"));
    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "100");
    EXPECT_EQ(user.text("podp1"), "4");
    EXPECT_EQ(user.text("odpc1"), "2");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "5,000");
    // Without a good quantity there is no good row: the 15 minutes go with the 3 destroyed overlays rather
    // than being lost.
    user.type("podp", "3").type("rezie0", "15").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet dobrých karet.").click("OK");
    EXPECT_EQ(minutesOnRows().last(), "PM-ODPADOV 3 15+0");
}

} // namespace
} // namespace tavelorn
