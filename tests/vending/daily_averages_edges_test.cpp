// The daily averages of each placement over August, called by name as the report's formula calls them, each
// figure worked by hand from the visits of PlacementFigures::saveAugust.

#include "placement_figures.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

const QString august2026 = "BETWEEN(PHDAT, {1.8.2026}, {31.8.2026})";
const QStringList averageFields{"VCISLO", "PRKOD",   "KOD",     "INSTDAT", "STAV",    "KELIMKY",
                                "TRZBA",  "SPOTPOC", "SPOTTRZ", "POCDNU",  "POCKDNU", "CCENA",
                                "PCENA",  "TESTIMP", "ZETONY",  "CENAZET"};

class DailyAveragesEdges : public PlacementFigures {};

// M1 first stood at OMEGA (July, outside the period): a row of zeros for it. At ALFA the first visit of the
// period adds no pulses and the one of 7.8. without a reading leaves 1 000 the previous one: 1 200 − 1 000.
// Beans 0.5 + 0.2 kg at 10 g a drink are 70 drinks worth 700; the sugar has no quantity per drink and adds
// nothing. Tokens 2 × 5. Monday 3.8. to Friday 14.8.: 9 working days, 11 days. At BETA the first visit adds
// 1 300 less ALFA's last 1 200; the filling of 28.8. adds nothing but passes on its 1 500: 100 + 50 pulses.
// Cups 40 − 5. Beans 0.3 kg at the sheet of 12.8.: 30 drinks worth 360; tokens 4 × 6. 17.8. to 31.8.: 10
// working days, 14 days. M2 is not in the register. M3's only visits are fillings: their days, no sums.
TEST_F(DailyAveragesEdges, APlacementRunsFromItsFirstVisitToItsLastAndTheReadingPassesToTheNextCustomer) {
    saveAugust();
    select(august2026);
    EXPECT_EQ(run("GENNOVYDENIPRUMER()"), Value(true));
    EXPECT_EQ(workAreas::selected(), QString("DocDolvinaNovyDeniPrumer").toUpper());
    EXPECT_THAT(rows("DocDolvinaNovyDeniPrumer", averageFields),
                ElementsAre("M1 OMEGA KAVOVAR1 15.01.2026 0 0 0 0 0 0 0 0 0 0 0 0",
                            "M1 ALFA KAVOVAR1 15.01.2026 200 0 350 70 700 9 11 0 0 3 2 10",
                            "M1 BETA KAVOVAR1 15.01.2026 150 35 380 30 360 10 14 0 0 2 4 24",
                            "M3 GAMA KAVOVAR3 01.03.2026 0 0 0 0 0 5 7 0 0 0 0 0"));
}

// An open result is only selected again, whatever the source now holds; the remover closes it, and once it
// is gone it has nothing to do and still answers true.
TEST_F(DailyAveragesEdges, AnOpenResultIsOnlySelectedAndTheRemoverMayRunTwice) {
    saveAugust();
    select(august2026);
    ASSERT_EQ(run("GENNOVYDENIPRUMER()"), Value(true));
    select("PHDAT > {20.8.2026}");
    EXPECT_EQ(run("GENNOVYDENIPRUMER()"), Value(true));
    EXPECT_EQ(workAreas::selected(), QString("DocDolvinaNovyDeniPrumer").toUpper());
    EXPECT_EQ(workAreas::get("DocDolvinaNovyDeniPrumer").rowCount(), 4);
    EXPECT_EQ(run("DELNOVYDENIPRUMER()"), Value(true));
    EXPECT_FALSE(workAreas::find("DocDolvinaNovyDeniPrumer"));
    EXPECT_EQ(run("DELNOVYDENIPRUMER()"), Value(true));
}

// The fields in their order, with their widths.
TEST_F(DailyAveragesEdges, TheResultHasItsFieldsInOrder) {
    select(august2026);
    ASSERT_EQ(run("GENNOVYDENIPRUMER()"), Value(true));
    EXPECT_EQ(shapeOf("DocDolvinaNovyDeniPrumer"),
              "VCISLO C 32; PRKOD C 10; KOD C 15; INSTDAT D; STAV N 12,3; KELIMKY N 12,3; TRZBA N 12,3; "
              "SPOTPOC N 12,3; SPOTTRZ N 12,3; POCDNU N 5; POCKDNU N 5; CCENA N 12,2; PCENA N 12,2; "
              "TESTIMP N 12,3; ZETONY N 12; CENAZET N 12,2");
}

} // namespace
} // namespace tavelorn
