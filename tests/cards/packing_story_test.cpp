// The shop floor of the sample card plant finishes the transport company's passes, worked from the menu by
// keyboard: the cards packed with the tape they took, the cards personalised, and the usable waste of the
// bank's cards given back.

#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Each window works on one fixture's books, so the second step finds the records the first one
// left on the same order.
class PackingStory : public SamplePlant {
protected:
    // Whatever lies past the length of `before` is new, so the caller has to read `before` from
    // the same order ahead of the save. The first word of a line, its key, is cut off.
    QStringList added(const DocumentNumber& order, const QStringList& before) const {
        QStringList lines;
        for (const QString& line : items(order).mid(before.size()))
            lines << line.section(' ', 1);
        return lines;
    }
};

TEST_F(PackingStory, PassesArePackedAndPersonalisedAndWasteIsGivenBack) {
    const DocumentNumber passes("VY0100000003");
    const QStringList planned = items(passes);
    // The tail common to the passes' records: the user's name twice, the day and the shift R. Its
    // leading space joins it to a "code quantity" pair.
    const QString row = " " + session().gaktjmeno + " " + session().gaktjmeno + " 20.01.2026 R";

    openFor({"Balení karet"}, "DPJ-P");
    EXPECT_EQ(user.text("doklad"), passes.text());
    EXPECT_EQ(user.text("kovol"), "PASKA-BAL") << "the packing room's tape";
    user.retype("sit0", "1200").retype("podp", "2,5").retype("rezie0", "30").tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    EXPECT_THAT(records(passes), ElementsAre("BA-KARTY 1200" + row, "BA-ODPADP 2.5" + row, "BA-DOBA 30" + row));
    // 1,200 cards at 0.2 m are 240 m, and the 2.5 m of waste make 242.5 m; at 0.45 that is
    // 109.125, shown as 109.13.
    EXPECT_THAT(added(passes, planned), ElementsAre("PASKA-BAL 242.500 109.13")) << "at 0,45 a metre";
    user.pressAccessKey("Zavřít");

    openFor({"Personalizace"}, "DPJ-P");
    user.retype("tp40", "1200").check("tp42").retype("emb0", "1200").retype("rezie0", "95");
    user.tabTo("smena").press("R").pressAccessKey("Uložit");
    // The three packing records come first and are skipped; these three follow them on the same
    // order.
    EXPECT_THAT(records(passes).mid(3),
                ElementsAre("DA-TPCMYK2 1200" + row, "DA-EMB 1200" + row, "DA-DOBA 95" + row));
    user.picture(inRunFolder("personalizace_vzorove_firmy.png"));
    user.pressAccessKey("Zavřít");

    const DocumentNumber bank("VY0100000001");
    const QStringList bankPlanned = items(bank);
    openFor({"Příjem upotřebitelného odpadu"}, "SPH-D");
    EXPECT_EQ(user.text("doklad"), bank.text());
    // The code is typed in small letters, yet the line written below carries it in capitals.
    user.retype("kovol", "odpadkarty").press("TAB");
    EXPECT_EQ(user.text("kovolpopis"), "Odpad karet");
    user.retype("kovol0", "35").pressAccessKey("Uložit");
    EXPECT_THAT(added(bank, bankPlanned), ElementsAre("ODPADKARTY 35.000 0.00"));
    EXPECT_EQ(books->lines(bank).back()[skpzhb::lokace], "01");
    EXPECT_TRUE(books->lines(bank).back()[skpzhb::skstr]) << "a receipt";
}

} // namespace
} // namespace tavelorn
