// "Jiné" of a document's serial numbers, which takes a number from the material specification, stands only
// for a user with the right JINESC of SY.

#include "wire_works.h"

namespace tavelorn {
namespace {

class OtherSerialNumberButton : public WireWorks {};

TEST_F(OtherSerialNumberButton, StandsOnlyUnderItsRight) {
    user.chooseByKeys({"Prodej", "Faktury vydané"});
    user.click("Nový doklad").page("Plátce").type("prkod", "PLETIVA");
    user.click("Vlož").type("kod", "H0200K0800TR").press("TAB");
    user.type("lokace", "ZI").press("TAB").page("Cena").type("mnoz", "120").press("TAB");
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        shell.set("JINESC", granted, {.module = "SY"});
        user.click("serc");
        ASSERT_EQ(user.title(), "Sériová čísla");
        EXPECT_EQ(user.isVisible("jsc"), granted);
        user.click("Úprava SC");
        EXPECT_EQ(user.isVisible("jsc"), granted) << "in either mode";
        user.press("ESC");
    }
}

} // namespace
} // namespace tavelorn
