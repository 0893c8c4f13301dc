// The shop floor of the sample card plant finishes its orders, worked by keyboard alone: each window from its
// menu row, the order found by the start of its S/N, the counts and the times entered and saved. The payment
// cards are laminated, get their contact chips glued in and the chips checked; the loyalty cards are glued on
// leaflets, and the transport passes get their 3M foil.

#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class FinishingStory : public SamplePlant {
protected:
    FinishingStory() : SamplePlant(DateTime(Date(2026, 1, 21), 6, 0, 0)) {}

    /// Opens the window from its row under Sklad, Výroba karet and takes the order by the start of its S/N.
    void open(const QString& row, const QString& title, const QString& serial) { openFor({row}, title, serial); }

    /// The order's items as "code location quantity permitted-or-delivered total": the location shows where a
    /// consumption was issued from.
    QStringList stockLines(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& item : books->lines(order))
            rows << QString("%1 %2 %3 %4 %5")
                        .arg(QString(item[skpzhb::kod]).trimmed(), QString(item[skpzhb::lokace]).trimmed(),
                             item[skpzhb::mnoz].toString(0),
                             (item[skpzhb::mnpovo] + item[skpzhb::dodano]).toString(0),
                             item[skpzhb::cena].toString(2));
        return rows;
    }
};

TEST_F(FinishingStory, ThePaymentCardsAreLaminatedAndGetTheirChipsGluedInAndChecked) {
    const DocumentNumber order("VY0100000001");
    const QStringList planned = stockLines(order);

    open("Laminace", "Zadání počtu laminovaných šitů", "SPH");
    EXPECT_EQ(user.text("doklad"), order.text());
    saveWith({{"sit0", "200"}, {"sit2", "3"}, {"rezie0", "40"}, {"pripr", "15"}}, "R");
    EXPECT_EQ(user.text("doklad"), "") << "ready for the next order";
    user.pressAccessKey("Zavřít");

    open("Lepení kontaktních čipů", "Lepení kontaktních čipů", "SPH");
    EXPECT_EQ(user.text("kovol"), "CIP-KONT") << "the chip of the order's material plan";
    saveWith({{"sit0", "3500"}, {"podp", "12"}, {"odpc", "9"}, {"rezie0", "180"}, {"pripr", "20"}}, "O");
    user.pressAccessKey("Zavřít");

    open("Kontrola funkčnosti čipů", "Kontrola funkčnosti čipů", "SPH");
    saveWith({{"ok0", "3480"}, {"bad0", "20"}, {"rezie0", "95"}}, "O");
    user.pressAccessKey("Zavřít");

    EXPECT_THAT(records(order),
                ElementsAre("LA-SIT 200" + by("R"), "LA-ODPAD 3" + by("R"), "LA-DOBA 40" + by("R"),
                            "LA-PRIPR 15" + by("R"), "CI-KARTY 3500" + by("O"), "CI-ODPADK 12" + by("O"),
                            "CI-ODPADC 9" + by("O"), "CI-DOBA 180" + by("O"), "CI-PRIPR 20" + by("O"),
                            "KC-DOBRE 3480" + by("O"), "KC-VADNE 20" + by("O"), "KC-DOBA 95" + by("O")));
    const QStringList after = stockLines(order);
    ASSERT_EQ(after.size(), planned.size() + 1);
    EXPECT_EQ(after.mid(0, planned.size()), planned) << "every planned line stays as it was";
    EXPECT_EQ(after.last(), "CIP-KONT CI 3509 3509 43511.60") << "3,500 cards and 9 chips at 12.40";

    open("Lepení kontaktních čipů", "Lepení kontaktních čipů", "SPH");
    EXPECT_EQ(user.text("sit1"), "3500");
    EXPECT_EQ(user.text("odpc1"), "9");
    EXPECT_EQ(user.text("rezie1"), "180,000");
    user.picture(inRunFolder("lepeni_cipu_vzorove_firmy.png"));
}

TEST_F(FinishingStory, LoyaltyCardsAreGluedOnLeafletsAndPassesGetTheirFoil) {
    const DocumentNumber loyalty("VY0100000004"), passes("VY0100000002");
    const QStringList before = stockLines(loyalty);

    open("Lepení karet na letáky", "Lepení karet na letáky", "LETNA");
    EXPECT_EQ(user.text("doklad"), loyalty.text());
    saveWith({{"vysk", "4950"}, {"zvysk", "40"}, {"rezie0", "300"}, {"pripr", "25"}}, "N");
    user.pressAccessKey("Zavřít");

    open("Lepení 3M folie", "Lepení 3M folie", "DPJ-V");
    EXPECT_EQ(user.text("doklad"), passes.text());
    saveWith({{"vysk", "98"}, {"zvysk", "2"}, {"nvysk", "5"}, {"rezie0", "60"}}, "R");
    user.pressAccessKey("Zavřít");

    EXPECT_THAT(records(loyalty), ElementsAre("LK-DOBRE 4950" + by("N"), "LK-ODPAD 40" + by("N"),
                                              "LK-DOBA 300" + by("N"), "LK-PRIPR 25" + by("N")));
    EXPECT_THAT(records(passes), ElementsAre("L3-DOBRE 98" + by("R"), "L3-ODPADS 2" + by("R"),
                                             "L3-ODPADF 5" + by("R"), "L3-DOBA 60" + by("R")));
    EXPECT_EQ(stockLines(loyalty), before) << "gluing moves no stock";
}

} // namespace
} // namespace tavelorn
