// The list of production orders as the plant's users move an order through its states from it, by keys.

#include "sample_plant.h"
#include "support/temporary_folder.h"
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

// The list of production orders shows its columns whole within the window: the product's name is not cut
// beside a strip of nothing.
TEST_F(SamplePlant, TheOrdersListShowsItsProductsNamesWhole) {
    user.start([] { GENMODUL("VY"); });
    user.picture(inRunFolder("vyrobni_prikazy.png"));
    EXPECT_EQ(user.pixelsCutSideways("doklady"), 0);
    EXPECT_EQ(user.clippedHeaders("doklady"), QStringList());
    EXPECT_EQ(user.clippedCells("doklady"), QStringList());
    EXPECT_EQ(user.headersInView("doklady"), user.headers("doklady"));
    user.closeWindow();
}

} // namespace
} // namespace tavelorn
