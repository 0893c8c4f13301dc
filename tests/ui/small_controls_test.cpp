/*
 * Checks a vehicle code field and the closing progress window through what the user reads in them.
 */
#include "ui/controls/small_controls.h"

#include "handles/uccpdo.h"
#include "ui/windows/closing_progress.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using SmallControls = UiTest;

TEST_F(SmallControls, AVehicleCodeIsPickedOrStaysAsTyped) {
    open("Kontace", {}, Row{field("text"), field<uccbodkazc>("odkazc")});
    openTable(uccpdo::table).insert({{uccpdo::doprava, "1AB2345"}, {uccpdo::popis, "Dodávka"}});

    // Picking by the description stores the code. A text that matches no vehicle is kept, only
    // turned to capitals.
    EXPECT_EQ(user.pick("odkazc", "Dodávka").text("odkazc"), "1AB2345");
    EXPECT_EQ(user.type("odkazc", "cizí-vozidlo").press("TAB").text("odkazc"), "CIZÍ-VOZIDLO");
}

TEST_F(SmallControls, TheClosingProgressShowsWhatItsOwnerSets) {
    const auto progress = Window::create<uztepl>();
    progress->stav.setCaption("FV01");
    user.start([progress] { progress->show(); });
    EXPECT_EQ(user.text("stav"), "FV01");
}

} // namespace
} // namespace tavelorn
