// The number boxes of the packing, chip check, print record correction and drying windows: each takes the
// largest value of its mask and refuses one more, keeping the user in it, at the card plant's order
// K2026-001.
#include "counted_boxes.h"

#include <gmock/gmock.h>

#include <vector>

namespace tavelorn {
namespace {

using CountingBoxes = CountedBoxes;

TEST_F(CountingBoxes, EachBoxTakesTheLargestValueOfItsMaskAndRefusesMore) {
    struct Box {
        const char* field;
        const char* largest;
        const char* over;
    };
    const char* const seven = "9999999";
    const char* const eight = "99999999";
    const struct {
        const char* className;
        const char* tick; ///< a box that opens the fields, or none
        std::vector<Box> boxes;
    } windows[]{
        // Cards and leaflets up to 8 digits, the tape's waste up to 9999999.999 m, times up to 9999.999.
        {"stkorvabaleni",
         "letaky",
         {Box{"sit0", eight, "100000000"}, Box{"podp", "9999999,999", "10000000"},
          Box{"let0", eight, "100000000"}, Box{"odpl", eight, "100000000"},
          Box{"rezie0", "9999,999", "10000"}, Box{"pripr", "9999,999", "10000"}}},
        // Good and faulty chips up to 7 digits.
        {"stkorvakcip",
         nullptr,
         {Box{"ok0", seven, "10000000"}, Box{"bad0", seven, "10000000"}, Box{"rezie0", "9999,999", "10000"},
          Box{"pripr", "9999,999", "10000"}}},
        // The printing time up to 7 digits, the good sheets and the waste up to 8.
        {"stkorvaoprtisk",
         nullptr,
         {Box{"rezie0", seven, "10000000"}, Box{"plic", eight, "100000000"}, Box{"prub", eight, "100000000"},
          Box{"podp", eight, "100000000"}, Box{"proz", eight, "100000000"}}},
        // Fronts and backs put in, and sheets out of the follow-up drying, up to 7 digits.
        {"stkorvauseni",
         nullptr,
         {Box{"sit0", seven, "10000000"}, Box{"rub0", seven, "10000000"}, Box{"polout", seven, "10000000"}}},
    };
    for (const auto& [className, tick, boxes] : windows) {
        SCOPED_TRACE(className);
        openFromMenu(className);
        choose("K2026-001");
        if (tick)
            user.check(tick);
        for (const Box& box : boxes) {
            SCOPED_TRACE(box.field);
            user.type(box.field, box.largest).press("TAB");
            EXPECT_EQ(user.text(box.field), box.largest);
            expectRefused(box.field, box.over);
            user.tabTo(box.field).press("CTRL+A").type("0").press("TAB");
        }
        user.click("Zavřít");
    }
}

} // namespace
} // namespace tavelorn
