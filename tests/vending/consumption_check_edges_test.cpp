// The consumption of each placement against its counter and takings, called by name as the report's formula
// calls it, each figure worked by hand from the visits of PlacementFigures.

#include "placement_figures.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

const QString august2026 = "BETWEEN(PHDAT, {1.8.2026}, {31.8.2026})";
const QStringList checkFields{"VCISLO", "PRKOD", "PNAPOJE", "SNAPOJE",  "PKELIMKY", "SKELIMKY",
                              "PCENY",  "SCENY", "RCENY",   "PRUMCENA", "DATUM"};

class ConsumptionCheckEdges : public PlacementFigures {};

// M1 at OMEGA before the period: zeros and no date. At ALFA: drinks 70 worth 700 against 1 200 − 1 000 − 3
// by the counter (the first visit of the period and the one without a reading add no pulses); takings 350
// with 2 tokens at 5 (360) or at the mean drink of the first visit's sheet, 15 (380); the last visit counted
// on 14.8. At BETA, moved on 17.8.: 1 300 − 1 200 − 2 and, after the filling of 28.8. that adds nothing but
// its reading, 1 550 − 1 500; 30 drinks worth 360 at the sheet of 12.8.; cups 40 − 5; takings 380 with 4
// tokens at 6 (404) or at its mean drink 18 (452). M2 is not in the register. M3's only visits are fillings:
// no sums, the date of its first visit and the mean drink of its sheet.
TEST_F(ConsumptionCheckEdges, ADrinksMachineIsCheckedPerPlacementAndAFillingPassesOnOnlyItsReading) {
    saveAugust();
    select(august2026);
    EXPECT_EQ(run("GENSPOTREBU()"), Value(true));
    EXPECT_EQ(workAreas::selected(), QString("DocDolvinaSpotreba").toUpper());
    EXPECT_THAT(rows("DocDolvinaSpotreba", checkFields),
                ElementsAre("M1 OMEGA 0 0 0 0 0 0 0 0 ", "M1 ALFA 70 197 70 0 700 360 380 15 14.08.2026",
                            "M1 BETA 30 148 30 35 360 404 452 18 31.08.2026",
                            "M3 GAMA 0 0 0 0 0 0 0 30 04.08.2026"));
    select("PHDAT > {20.8.2026}");
    EXPECT_EQ(run("GENSPOTREBU()"), Value(true));
    EXPECT_EQ(workAreas::get("DocDolvinaSpotreba").rowCount(), 4) << "an open result is only selected";
    EXPECT_EQ(run("DELSPOTREBU()"), Value(true));
    EXPECT_FALSE(workAreas::find("DocDolvinaSpotreba"));
    EXPECT_EQ(run("DELSPOTREBU()"), Value(true));
}

// V1 sells bars at 15: 40 put in on 3.8. with takings of 300, then a filling on 17.8. that brings takings of
// 225, 10 bars and 25 left before them. A VENDO machine counts the filling: 50 put in less the 35 in it
// after its last visit with takings, 15 worth 225. V2 ("vendo" in small letters is a VENDO machine too) has
// bars put in on a visit without takings: they wait for a visit with takings that never comes, so nothing
// and no date.
TEST_F(ConsumptionCheckEdges, AVendoMachineCountsItsFillingsAndGoodsWaitForAVisitWithTakings) {
    machine("V1", {{szcisl::popis, "Automat VENDO"}});
    machine("V2", {{szcisl::popis, "automat vendo mini"}});
    sheet("V1", Date(2026, 1, 1), {{"TYCINKY+", 15}}, 0);
    sheet("V2", Date(2026, 1, 1), {{"TYCINKY+", 20}}, 0);
    save({"V1", "DELTA", august(3), 0, 0, 0, 300, {{"TATRANKA", 40, 0}}});
    save({"V2", "EPS", august(5), 0, 0, 0, 0, {{"TATRANKA", 10, 0}}});
    save({"V1", "DELTA", august(17), 0, 0, 0, 225, {{"TATRANKA", 10, 25}}, true});
    select(august2026);
    ASSERT_EQ(run("GENSPOTREBU()"), Value(true));
    EXPECT_THAT(rows("DocDolvinaSpotreba", checkFields),
                ElementsAre("V1 DELTA 15 0 15 0 225 525 525 15 17.08.2026", "V2 EPS 0 0 0 0 0 0 0 20 "));
}

// A VENDO machine that moves to another customer takes its goods with it: each placement has what went out
// there, and together they have what the machine sold. Bars at 15, a visit's takings paying for what went out
// since the visit before:
// - V3: DELTA 3.8. 40 in, takings 300; 10.8. 30 left, 10 in, takings 150 (10 sold); moved to EPS, 17.8. 25
//   left, 20 in, takings 225. DELTA 50 put in less the 40 in the machine when it left, 10 worth 150, its last
//   visit with takings 10.8.; EPS the 40 that came with the machine and 20 put in, less the 45 in it after
//   17.8.: 15 worth 225 (40 came, 25 were left).
// - V4: the same, and back at DELTA on 24.8.: 5 left, 30 in, takings 600 (40 sold). EPS is left with its 15;
//   DELTA 10, then the 45 that came back and 30 put in, less the 35 in the machine: 10 + 40 = 50 worth 750.
// - V5: the visit of 10.8. brings no takings, so its 10 bars wait with the 40 in the machine: DELTA 40 less
//   40, nothing, dated 3.8.; EPS 40 + 10 + 20 − 45 = 25 worth 375, the takings of 17.8.
// - V6: DELTA 3.8. 40 in, takings 300; at EPS 17.8. 25 left, 20 in, no takings. Nothing went out at either
//   with takings to show for it; EPS has no visit with takings, so no date.
TEST_F(ConsumptionCheckEdges, AVendoMachineMovedToAnotherCustomerTakesItsGoodsWithIt) {
    for (const QString serial : {"V3", "V4", "V5", "V6"}) {
        machine(serial, {{szcisl::popis, "Automat VENDO"}});
        sheet(serial, Date(2026, 1, 1), {{"TYCINKY+", 15}}, 0);
        save({serial, "DELTA", august(3), 0, 0, 0, 300, {{"TATRANKA", 40, 0}}});
    }
    for (const QString serial : {"V3", "V4", "V5"})
        save({serial, "DELTA", august(10), 0, 0, 0, serial == "V5" ? 0 : 150, {{"TATRANKA", 10, 30}}});
    for (const QString serial : {"V3", "V4"})
        save({serial, "EPS", august(17), 0, 0, 0, 225, {{"TATRANKA", 20, 25}}});
    save({"V5", "EPS", august(17), 0, 0, 0, 375, {{"TATRANKA", 20, 25}}});
    save({"V6", "EPS", august(17), 0, 0, 0, 0, {{"TATRANKA", 20, 25}}});
    save({"V4", "DELTA", august(24), 0, 0, 0, 600, {{"TATRANKA", 30, 5}}});
    select(august2026);
    ASSERT_EQ(run("GENSPOTREBU()"), Value(true));
    EXPECT_THAT(rows("DocDolvinaSpotreba", {"VCISLO", "PRKOD", "PNAPOJE", "PCENY", "SCENY", "DATUM"}),
                ElementsAre("V3 DELTA 10 150 450 10.08.2026", "V3 EPS 15 225 225 17.08.2026",
                            "V4 DELTA 50 750 1050 24.08.2026", "V4 EPS 15 225 225 17.08.2026",
                            "V5 DELTA 0 0 300 03.08.2026", "V5 EPS 25 375 375 17.08.2026",
                            "V6 DELTA 0 0 300 03.08.2026", "V6 EPS 0 0 0 "));
}

// The fields in their order, with their widths.
TEST_F(ConsumptionCheckEdges, TheResultHasItsFieldsInOrder) {
    select(august2026);
    ASSERT_EQ(run("GENSPOTREBU()"), Value(true));
    EXPECT_EQ(shapeOf("DocDolvinaSpotreba"),
              "VCISLO C 32; PRKOD C 10; PNAPOJE N 12,3; SNAPOJE N 12,3; PKELIMKY N 12,3; SKELIMKY N 12,3; "
              "PCENY N 12,2; SCENY N 12,2; RCENY N 12,2; PRUMCENA N 12,2; DATUM D");
}

} // namespace
} // namespace tavelorn
