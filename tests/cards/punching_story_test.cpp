// The shop floor of the sample card plant punches an order's cards, worked by keyboard alone: the window
// from the menu, the order found by the start of its S/N, the cards and the times entered and saved, and
// the same order chosen again with what was recorded.

#include "sample_plant.h"
#include "cards/card_menu.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using PunchingStory = SamplePlant;

TEST_F(PunchingStory, TheCardsOfAnOrderArePunchedAndItsTimeBookedAsOverhead) {
    const DocumentNumber order("VY0100000002");
    const QStringList before = items(order);
    user.chooseByKeys(cardMenu({"Výsek"}));
    EXPECT_EQ(user.title(), "Výsek");
    EXPECT_EQ(user.focus(), "vcislo");
    user.type("DPJ").press("ALT+DOWN"); // the start alone would take the first order at once
    QStringList offered;
    for (const QStringList& row : user.rows("vcislo"))
        offered << row[0];
    EXPECT_THAT(offered, ElementsAre("DPJ-PRUKAZ(12.01.2026)", "DPJ-VYROBA(07.01.2026)"));
    user.press("DOWN", "ENTER", "TAB");
    EXPECT_EQ(user.text("doklad"), order.text());

    user.retype("rezie0", "90").retype("vysk", "1750").retype("nevysk", "30").retype("zvysk", "20");
    user.retype("pripr", "15").tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    const QString who = session().gaktjmeno;
    const QString row = " " + who + " " + who + " 20.01.2026 R";
    EXPECT_THAT(records(order), ElementsAre("VY-VYSEK 1750" + row, "VY-NEVYSEK 30" + row,
                                            "VY-ZVYSEK 20" + row, "VY-DOBA 90" + row, "VY-PRIPR 15" + row));
    const QStringList after = items(order);
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after.mid(0, before.size()), before) << "every stored item of the order stays as it was";
    const QStringList added = after.mid(before.size());
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0].section(' ', 1), "3-11 1.500 900.00") << "600 an hour";
    EXPECT_EQ(added[1].section(' ', 1), "3-01 1.500 360.00") << "240 an hour";
    EXPECT_EQ(user.text("doklad"), "");
    EXPECT_EQ(user.focus(), "vcislo");

    user.type("DPJ-V").press("TAB");
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_EQ(user.text("vysk0"), "1750");
    EXPECT_EQ(user.text("nevysk0"), "30");
    EXPECT_EQ(user.text("zvysk0"), "20");
    EXPECT_EQ(user.text("r0"), "90");
    EXPECT_EQ(user.text("pripr1"), "15,000");
    user.picture(inRunFolder("vysek_vzorove_firmy.png"));
}

} // namespace
} // namespace tavelorn
