// Annealing charges in a firm made from the sample wire works: a charge prepared from drawn coils at the
// annealing plant and unpacked into annealed coils from its own layer, and the charges that are refused.
// The sample also gives the plant's stock-takings their partner.

#include "core/context/session.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/sypohb.h"
#include "maintenance/installation/install.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "wire/charges/charge.h"

#include "wire_works.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// A stock code joins the kind, the diameter in hundredths of a millimetre as four digits, and the
// winding: H, 2 mm and K0800TR give H0200K0800TR.
const QString drawn = "H0200K0800TR";
// The drawn code without its TR, which unpacking removes from the winding.
const QString annealed = "H0200K0800";
// The batch text has fixed-width fields between bars, the first filled to ten characters, so its
// blanks count in comparisons. Unpacking puts Z into the blank third field and keeps the rest.
const QString drawnBatch = "C9D       |M |  |TA|";

/// A firm made from the sample wire works on 2 March 2026: 1460 kg of drawn coil lie at the annealing
/// plant's location ZI.
class Charges : public WireWorks {
protected:

    static ChargeRow coil(Decimal weight, const QString& winding = "K0800TR") {
        return {.kind = "H", .diameter = 2, .winding = winding, .spec = drawnBatch, .quantity = weight};
    }

    /// The open layers of a code at ZI as "text quantity".
    QStringList layers(const QString& code) const {
        QStringList open;
        // The code has to match in full: H0200K0800 also begins H0200K0800TR, whose remaining 960
        // kg must not appear among the annealed layers.
        for (const Record& layer : books->unit("SK").open(skrohb::table, "lkod").startingWith("ZI", code)) {
            // Used-up layers are passed over, so an empty list after unpacking means that the
            // whole charge was issued.
            if (layer[skrohb::skstr] && !Decimal(layer[skrohb::zbyva]).isZero())
                open << QString(layer[skrohb::scislo]) + " " + layer[skrohb::zbyva].toString(0);
        }
        return open;
    }

    int assemblies() const {
        return books->unit("JM").open(sypohb::table, "doklad").startingWith(Prefix{"JM"}).count();
    }

};

// Follows 500 kg through both steps: out of the drawn coil's layer into a layer of code VSAZKA,
// then out of that into the annealed coil, all at ZI.
TEST_F(Charges, PreparedByKeyboardAndUnpackedIntoAnnealedCoils) {
    user.chooseByKeys({"Sklad", "Výroba drátu", "Vsázky"});
    EXPECT_EQ(user.rows("seznam").size(), 100u);
    EXPECT_EQ(user.rows("seznam")[99][0], "K") << "a new charge has 100 rows of coils";
    user.clickCell("seznam", 0, "Typ").type("H").press("ENTER");
    // The first ENTER leaves the diameter, the second passes over the grade, which stays as it is,
    // to reach the winding.
    user.press("CTRL+A").type("2").press("ENTER").press("ENTER");
    // The typed beginning is enough: the cell completes it to K0800TR, as the batch cell below
    // does with C.
    user.type("K").press("ENTER");
    EXPECT_EQ(user.rows("seznam")[0][3], "K0800TR");
    user.type("C").press("ENTER");
    EXPECT_EQ(user.rows("seznam")[0][6], "1 460,000");
    user.press("CTRL+A").type("500").press("ENTER");
    user.picture(inRunFolder("vsazky.png"));
    user.pressAccessKey("Uložit").sees("Hotovo").press("ENTER");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Vsázky")));
    // 1460 - 500 = 960 kg stay in the drawn layer.
    EXPECT_THAT(layers(drawn), ElementsAre(drawnBatch + " 960"));
    const QStringList charge = layers("VSAZKA");
    ASSERT_EQ(charge.size(), 1);
    EXPECT_TRUE(charge[0].startsWith("02.03.2026 ")) << charge[0].toStdString();

    user.chooseByKeys({"Sklad", "Výroba drátu", "Vsázky"});
    // DOWN and ENTER choose the only open charge; the rows are read after TAB has left the box.
    user.click("Vybalení vsázky").click("idvsazky").press("DOWN", "ENTER").press("TAB");
    EXPECT_EQ(user.rows("seznam")[0][3], "K0800");
    EXPECT_EQ(user.rows("seznam")[0][4], "C9D | M | Z | TA") << "the batch as the foreman reads it";
    user.pressAccessKey("Uložit").sees("Hotovo").press("ENTER");
    EXPECT_TRUE(layers("VSAZKA").isEmpty());
    EXPECT_THAT(layers(annealed), ElementsAre("C9D       |M |Z |TA| 500"));
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek(annealed)) << "the annealed coil got its card";
    EXPECT_EQ(cards[skcisl::kodz], "VYROBE");
}

/// Two charges of one day: unpacking the second takes its own layer, and the first stays open.
TEST_F(Charges, UnpackingIssuesTheChargesOwnLayer) {
    const ChargeSettings settings = chargeSettings();
    const ChargeSave first = prepareCharge(settings, {coil(300)});
    const ChargeSave second = prepareCharge(settings, {coil(200)});
    ASSERT_TRUE(first.saved && second.saved);
    const std::vector<OpenCharge> open = openCharges(settings);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_NE(open[0].batch, open[1].batch) << "each charge is a batch of its own";
    const std::vector<ChargeRow> contents = chargeContents(books->unit("SK"), second.number);
    ASSERT_EQ(contents.size(), 1u);
    ASSERT_TRUE(unpackCharge(settings, second.number, contents).saved);
    const std::vector<OpenCharge> left = openCharges(settings);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].document, first.number);
    EXPECT_EQ(left[0].left, 300);
    EXPECT_THAT(layers(annealed), ElementsAre("C9D       |M |Z |TA| 200"));
}

TEST_F(Charges, RefusedChargeIsToldAndWritesNothing) {
    struct Case {
        std::vector<ChargeRow> rows;
        QString told;
    };
    // The first case puts a valid row before one whose code has no stock, so a charge must be
    // refused as a whole. The last takes the limit itself: 100 mm is already too much, as 10000
    // hundredths would need a fifth digit in the code.
    const std::vector<Case> cases{
        {{coil(200), coil(100, "X0900")}, "H0200X0900"},
        {{coil(0)}, "neobsahuje žádné množství"},
        {{ChargeRow{.kind = "H", .diameter = 100, .winding = "K0800TR", .spec = drawnBatch, .quantity = 5}},
         "menší než 100 mm"},
    };
    for (const Case& c : cases) {
        ChargeSave saved;
        // The refusal waits for an answer inside the call, so the call is started through the
        // user, who reads the message and closes it; only then is the result looked at.
        user.start([&] { saved = prepareCharge(chargeSettings(), c.rows); }).sees(c.told).press("ENTER");
        EXPECT_FALSE(saved.saved);
    }
    // Checked once after all the cases, since anything that one of them wrote would still be
    // there.
    EXPECT_EQ(assemblies(), 0);
    EXPECT_THAT(layers(drawn), ElementsAre(drawnBatch + " 1460"));
}

TEST_F(Charges, SampleWorksHasThePartnerOfItsStockTakings) {
    Cursor partners = books->unit("ID").open(obprtn::table);
    EXPECT_TRUE(partners.locate([](const Record& row) { return row[obprtn::kod] == "INVENTURA"; }));
}

} // namespace
} // namespace tavelorn
