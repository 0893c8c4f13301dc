// The list of production orders as the plant's users move an order through its states from it, by keys.

#include "sample_plant.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

TEST_F(SamplePlant, TheStatesOfAnOrderAreChangedFromItsListByKeysAndTheirDescriptionsShowWhole) {
    user.start([] { GENMODUL("VY"); });
    user.pickRow("doklady", 1).pressAccessKey("Stavy");
    ASSERT_TRUE(user.isMenuOpen());
    user.press("ENTER");
    ASSERT_EQ(user.title(), "Změna stavu dokladu VY0100000002") << "Return takes the pop-up's first entry";
    EXPECT_EQ(user.text("nnazev"), "Zadán, čeká na výdej komponent");
    for (const char* description : {"pnazev", "nnazev"})
        EXPECT_TRUE(user.showsWholeText(description)) << description;
    EXPECT_EQ(user.pixelsOffScreen(), 0);
}

} // namespace
} // namespace tavelorn
