// The opening and closing counter of each placement and the fee charged from them, called by name as the
// report's formula calls it, each figure worked by hand from the visits below.

#include "placement_figures.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

const QStringList feeFields{"VCISLO", "PRKOD", "PDAT",   "PSTAV",  "KDAT",    "KSTAV",
                            "ZCENA",  "KCENA", "POCDNU", "ZETONY", "TESTIMP", "CENAZET"};

class CounterFeeEdges : public PlacementFigures {
protected:
    /// K1 (tier T1: 100 from 0, 80 from 20, 60 from 50; sheets of 1.1. with drinks at 10 and 20 and a token
    /// at 5, of 12.8. at 12, 24 and 6) stood at ALFA in July and to 7.8., at BETA on 14.8. and 21.8., and at
    /// ALFA again on 28.8.; its visit of 31.7. brought neither takings nor tokens. K2, missing from the
    /// register, at GAMA; its visit of 17.8. brought tokens only. K3 at DELTA never brought takings. K4 (tier
    /// T2 and its own fee of 40, no sheet) at ZETA: the visit of 20.8. without takings, that of 1.9. after
    /// August. A statement without a machine at EPS. K5 (no tier, no fee) read once at THETA.
    void saveVisits() {
        machine("K1", {{szcisl::ckat, "T1"}});
        machine("K3", {{szcisl::ckat, "T1"}});
        machine("K4", {{szcisl::ckat, "T2"}, {szcisl::doplatek, 40}});
        machine("K5");
        machine("K6", {{szcisl::ckat, "T1"}});
        machine("AUTOMAT-DLOUHY");
        sheet("K1", Date(2026, 1, 1), {{"KAVA+", 10}, {"ESPRESSO", 20}}, 5);
        sheet("K1", august(12), {{"KAVA+", 12}, {"ESPRESSO", 24}}, 6);
        for (const Call& call : std::vector<Call>{
                 {"K1", "ALFA", july(10), 500, 1, 0, 100},
                 {"K1", "ALFA", july(31), 600, 2, 0, 0},
                 {"K4", "ZETA", july(31), 100, 0, 0, 10},
                 {"K4", "ZETA", august(1), 150, 1, 1, 20},
                 {"K2", "GAMA", august(3), 100, 0, 0, 10},
                 {"", "EPS", august(4), 10, 0, 0, 5},
                 {"K3", "DELTA", august(5), 100, 0, 0, 0},
                 {"K1", "ALFA", august(7), 800, 3, 1, 200},
                 {"K5", "THETA", august(10), 50, 0, 0, 5},
                 {"K3", "DELTA", august(12), 200, 0, 0, 0},
                 {"K1", "BETA", august(14), 900, 0, 0, 50},
                 {"K4", "ZETA", august(15), 300, 2, 3, 30},
                 {"K2", "GAMA", august(17), 400, 0, 2, 0},
                 {"", "EPS", august(18), 30, 0, 0, 5},
                 {"K4", "ZETA", august(20), 350, 5, 0, 0},
                 {"K1", "BETA", august(21), 1000, 0, 0, 60},
                 {"K1", "ALFA", august(28), 1100, 0, 0, 70},
                 {"K4", "ZETA", Date(2026, 9, 1), 400, 4, 0, 40},
                 {"K6", "IOTA", july(20), 100, 0, 0, 0},
                 {"K6", "IOTA", july(30), 150, 1, 0, 0},
                 {"K6", "IOTA", august(10), 300, 2, 0, 10},
                 {"AUTOMAT-DLOUHY", "KAPPA", august(3), 10, 0, 0, 5},
                 {"AUTOMAT-DLOUHY", "KAPPA", august(17), 20, 0, 0, 5},
             })
            save(call);
    }
};

// Over August: ALFA shows its older run (10.7. to 7.8.), whose visit of 31.7. on or before the start brought
// nothing, so the one before opens and its 2 test pulses count with the 3 and the token of 7.8.; 300 pulses
// over 20 working days is 15 a day, the tier of 0. BETA: 100 over Friday to Friday, 5 days, 20 a day. ZCENA
// and the token's price are those of the opening day's sheet. K2 keeps its row without fees; its tokens alone
// close the period. K3 brought nothing: no row. K4 takes its own fee; 1.8. opens, 15.8. closes, the visit of
// 20.8. without takings closes nothing and 1.9. lies after the period. The statements without a machine form
// a group. K5 was read only once, on a day after the start: its own opening and closing. K6's visits on or
// before the start brought nothing: their test pulses count and its oldest visit opens; 200 pulses over 15
// working days is the tier of 0. A machine's number is cut to ten characters.
//
// Before 1.9. (<), the period ends on 31.8. and has no start: every older visit of a run counts and its
// oldest opens; K5 opens and closes on one day and gets no row.
TEST_F(CounterFeeEdges, TheReadingsAtTheBoundsMakeTheFeeOfEachPlacement) {
    saveVisits();
    struct Case {
        QString clause;
        std::vector<const char*> rows;
    };
    const Case cases[]{
        {"BETWEEN(PHDAT, {1.8.2026}, {31.8.2026})",
         {"K1 ALFA 10.07.2026 500 07.08.2026 800 15 100 20 1 5 5",
          "K1 BETA 14.08.2026 900 21.08.2026 1000 18 80 5 0 0 6",
          " EPS 04.08.2026 10 18.08.2026 30 0 0 10 0 0 0",
          "K2 GAMA 03.08.2026 100 17.08.2026 400 0 0 10 2 0 0",
          "K6 IOTA 20.07.2026 100 10.08.2026 300 0 100 15 0 3 0",
          "AUTOMAT-DL KAPPA 03.08.2026 10 17.08.2026 20 0 0 10 0 0 0",
          "K5 THETA 10.08.2026 50 10.08.2026 50 0 0 0 0 0 0",
          "K4 ZETA 01.08.2026 150 15.08.2026 300 0 40 10 3 2 0"}},
        {"PHDAT < {1.9.2026}",
         {"K1 ALFA 10.07.2026 500 07.08.2026 800 15 100 20 1 6 5",
          "K1 BETA 14.08.2026 900 21.08.2026 1000 18 80 5 0 0 6",
          " EPS 04.08.2026 10 18.08.2026 30 0 0 10 0 0 0",
          "K2 GAMA 03.08.2026 100 17.08.2026 400 0 0 10 2 0 0",
          "K6 IOTA 20.07.2026 100 10.08.2026 300 0 100 15 0 3 0",
          "AUTOMAT-DL KAPPA 03.08.2026 10 17.08.2026 20 0 0 10 0 0 0",
          "K4 ZETA 31.07.2026 100 15.08.2026 300 0 40 10 4 3 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clause.toStdString());
        Cursor& source = select(c.clause);
        ASSERT_EQ(run("GENIMPSPOTR()"), Value(true));
        EXPECT_EQ(workAreas::selected(), QString("DocDolvinaImpSpotr").toUpper());
        QStringList expected;
        for (const char* row : c.rows)
            expected << row;
        EXPECT_EQ(rows("DocDolvinaImpSpotr", feeFields), expected) << "by customer";
        EXPECT_EQ(source.filter().text(), "LEFT(DOKLAD, 4) == \"ID01\"");
        EXPECT_EQ(run("DELIMPSPOTR()"), Value(true));
        EXPECT_FALSE(workAreas::find("DocDolvinaImpSpotr"));
    }
    EXPECT_EQ(run("DELIMPSPOTR()"), Value(true));
}

// An open result is only selected, whatever the source now holds.
TEST_F(CounterFeeEdges, AnOpenResultIsOnlySelected) {
    saveVisits();
    select("BETWEEN(PHDAT, {1.8.2026}, {31.8.2026})");
    ASSERT_EQ(run("GENIMPSPOTR()"), Value(true));
    select("PHDAT > {30.8.2026}");
    EXPECT_EQ(run("GENIMPSPOTR()"), Value(true));
    EXPECT_EQ(workAreas::selected(), QString("DocDolvinaImpSpotr").toUpper());
    EXPECT_EQ(workAreas::get("DocDolvinaImpSpotr").rowCount(), 8);
}

// The fields in their order, with their widths.
TEST_F(CounterFeeEdges, TheResultHasItsFieldsInOrder) {
    select("BETWEEN(PHDAT, {1.8.2026}, {31.8.2026})");
    ASSERT_EQ(run("GENIMPSPOTR()"), Value(true));
    EXPECT_EQ(shapeOf("DocDolvinaImpSpotr"),
              "VCISLO C 10; PRKOD C 20; PDAT D; PSTAV N 15; KDAT D; KSTAV N 15; ZCENA N 12,2; KCENA N 12,2; "
              "POCDNU N 5; ZETONY N 12; TESTIMP N 12; CENAZET N 12,2");
}

} // namespace
} // namespace tavelorn
