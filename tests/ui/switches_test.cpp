#include "ui_test.h"

namespace tavelorn {
namespace {

using UiSwitches = UiTest;

TEST_F(UiSwitches, KomplzoomEnlargesTheLettersOfAnEnlargedWindow) {
    for (const bool scaled : {false, true}) {
        firm.set("KOMPLZOOM", scaled, {"SY"});
        const auto window = open(scaled ? "Zvětšené" : "Stejné");
        const qreal designed = user.letterSize("text");
        user.start([window] { window->setState(WindowState::Maximized); });
        EXPECT_EQ(user.letterSize("text") > designed, scaled) << scaled;
        user.start([window] { window->setState(WindowState::Normal); });
        EXPECT_EQ(user.letterSize("text"), designed) << "back at the designed size, " << scaled;
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
