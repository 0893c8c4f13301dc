#include "cards/records/material_plan.h"
#include "cards/records/plan_allowances.h"
#include "handles/skkomp.h"
#include "handles/vyspec.h"
#include "platform/values/clock.h"

#include "planned_order.h"

namespace tavelorn {
namespace {

// The rows of the material plan that the paper, reduced and overproduction pages write, the refresh of a chip
// row, the foils, holograms and packaging that follow their figures, and the colour count of a side.
class PlanRowsOfEachPage : public PlannedOrder {
protected:
    PlanRowsOfEachPage() : PlannedOrder(DateTime(Date(2026, 3, 5), 9)) {}

    int numberOf(MaterialPlan& plan, const char* type) {
        const std::optional<Record> row = plan.active(order, type);
        return row ? int((*row)[vyspec::nrrec]) : -1;
    }
};

// Worked by hand: page 1 writes the plastics, a chip and the front overlay. Page 2 then names the same
// overlay, a back overlay and two papers: the overlay keeps its row (same code), the back overlay and the
// papers are appended in the page's order (paper, overlays, further papers), and page 1's own types are left
// as they stand. Page 2 saved again unchanged renews the papers (always renewed) and keeps the overlays. Page
// 2 with the paper emptied cancels it plainly: its figures stay.
TEST_F(PlanRowsOfEachPage, ThePaperPageWritesItsOwnTypesAndLeavesThoseOfThePlasticsPage) {
    MaterialPlan plan(vy());
    plan.savePage(order, PlanPage::Plastics,
                  {{"PPLAST", {"PVC-LIC", "3   100   20 18"}},
                   {"ZPLAST", {"PVC-RUB", "3   100   20 18"}},
                   {"BCIP", {"CIP-BEZK", "   1000   50"}},
                   {"POVER", {"OVERLAY", ""}}});
    const int plastic = numberOf(plan, "PPLAST"), back = numberOf(plan, "ZPLAST"),
              chip = numberOf(plan, "BCIP"), overlay = numberOf(plan, "POVER");

    const PlannedPage paper = {{"PAPIR", {"PAPIR-A4", "2    50   10  4"}},
                               {"PAPIRA", {"PAPIR-A3", "1    30    5  2"}},
                               {"POVER", {"OVERLAY", ""}},
                               {"ZOVER", {"OVERLAY-R", ""}}};
    plan.savePage(order, PlanPage::Paper, paper);
    EXPECT_EQ(numberOf(plan, "PPLAST"), plastic);
    EXPECT_EQ(numberOf(plan, "ZPLAST"), back);
    EXPECT_EQ(numberOf(plan, "BCIP"), chip);
    EXPECT_EQ(numberOf(plan, "POVER"), overlay) << "one overlay row for both pages";
    EXPECT_EQ(rowsOf(order).mid(4), (QStringList{"PAPIR PAPIR-A4 2    50   10  4", "ZOVER OVERLAY-R",
                                                 "PAPIRA PAPIR-A3 1    30    5  2"}));

    const int papers = numberOf(plan, "PAPIR"), further = numberOf(plan, "PAPIRA"),
              backOverlay = numberOf(plan, "ZOVER");
    plan.savePage(order, PlanPage::Paper, paper);
    EXPECT_GT(numberOf(plan, "PAPIR"), papers);
    EXPECT_GT(numberOf(plan, "PAPIRA"), further);
    EXPECT_EQ(numberOf(plan, "ZOVER"), backOverlay);
    EXPECT_EQ(numberOf(plan, "POVER"), overlay);
    EXPECT_TRUE(rowsOf(order).contains("x PAPIR PAPIR-A4 2    50   10  4"));
    EXPECT_TRUE(rowsOf(order).contains("x PAPIRA PAPIR-A3 1    30    5  2"));

    PlannedPage noPaper = paper;
    noPaper.erase("PAPIR");
    plan.savePage(order, PlanPage::Paper, noPaper);
    EXPECT_FALSE(plan.active(order, "PAPIR"));
    EXPECT_EQ(rowsOf(order).count("x PAPIR PAPIR-A4 2    50   10  4"), 2)
        << "a plain cancellation keeps the figures";
    EXPECT_TRUE(plan.active(order, "PAPIRA"));
    EXPECT_EQ(numberOf(plan, "PPLAST"), plastic);
}

// Worked by hand: the reduced page's foil "Folie" is the back overlay row; emptied there it is cancelled and
// signed, while the back plastic, a type the reduced page does not write, stays.
TEST_F(PlanRowsOfEachPage, TheReducedPagesFoilIsTheBackOverlayAndItsPlasticFollowsOnlyItsCode) {
    session().gaktjmeno = "NOVAK";
    MaterialPlan plan(vy());
    plan.savePage(order, PlanPage::Plastics,
                  {{"PPLAST", {"PVC-LIC", "3   100   20 18"}},
                   {"ZPLAST", {"PVC-RUB", "3   100   20 18"}},
                   {"ZOVER", {"FOLIE", ""}}});
    const int foil = numberOf(plan, "ZOVER");
    plan.savePage(order, PlanPage::ReducedPlastics,
                  {{"PPLAST", {"PVC-LIC", "4   100   20 18"}}, {"ZOVER", {"FOLIE", ""}}});
    EXPECT_EQ(numberOf(plan, "ZOVER"), foil);
    EXPECT_EQ((*plan.active(order, "PPLAST"))[vyspec::opravil], "3   100   20 18");

    plan.savePage(order, PlanPage::ReducedPlastics, {{"PPLAST", {"PVC-JINY", "4   100   20 18"}}});
    EXPECT_FALSE(plan.active(order, "ZOVER"));
    EXPECT_TRUE(rowsOf(order).contains("x ZOVER FOLIE NOVAK"));
    EXPECT_TRUE(rowsOf(order).contains("PPLAST PVC-JINY 4   100   20 18"));
    EXPECT_TRUE(rowsOf(order).contains("x PPLAST PVC-LIC 3   100   20 18"));
    EXPECT_TRUE(plan.active(order, "ZPLAST"));
}

// Worked by hand: the overproduction page's rows follow their batch alone. Saved again unchanged, nothing is
// written; a new batch in "Nadprodukce I." renews its row, and emptied customer and white cards are cancelled
// signed by the user who saved. "Nadprodukce II." stays.
TEST_F(PlanRowsOfEachPage, OverproductionRowsFollowTheirBatchAndAreCancelledSigned) {
    session().gaktjmeno = "NOVAK";
    MaterialPlan plan(vy());
    const PlannedPage batches = {{"NADP11", {"K2026-101", ""}},
                                 {"NADP23", {"K2026-102", ""}},
                                 {"ZAKKARTY", {"Z-77", ""}},
                                 {"BILEK", {"B-5", ""}}};
    plan.savePage(order, PlanPage::Overproduction, batches);
    plan.savePage(order, PlanPage::Overproduction, batches);
    EXPECT_EQ(rowsOf(order),
              (QStringList{"NADP11 K2026-101", "NADP23 K2026-102", "ZAKKARTY Z-77", "BILEK B-5"}));

    session().gaktjmeno = "_SPRAVCE";
    plan.savePage(order, PlanPage::Overproduction,
                  {{"NADP11", {"K2026-201", ""}}, {"NADP23", {"K2026-102", ""}}});
    EXPECT_EQ(rowsOf(order),
              (QStringList{"x NADP11 K2026-101 _SPRAVCE", "NADP23 K2026-102", "x ZAKKARTY Z-77 _SPRAVCE",
                           "x BILEK B-5 _SPRAVCE", "NADP11 K2026-201"}));
    EXPECT_EQ((*plan.active(order, "NADP23"))[vyspec::zadaval], "NOVAK");
}

// Worked by hand: a contact chip row written on 2 March by NOVAK with its attribute text is refreshed by the
// save of 5 March (the computer's date; the working date stays 2 March) with new figures: the old row is
// cancelled that day, the copy keeps order, author and text, takes the figures and today and a new number. A
// chip of another code is a new row of this user, with no attribute text.
TEST_F(PlanRowsOfEachPage, ARefreshedChipRowKeepsItsAuthorAndTextAndADifferentChipIsNew) {
    Clock::set(DateTime(Date(2026, 3, 2), 9));
    session().gaktjmeno = "NOVAK";
    MaterialPlan plan(vy());
    const Record first =
        plan.append(order, "KCIP", "CIP-KONT", "   1000   30", {{vyspec::koment, "ATR 3B 02"}});

    Clock::set(DateTime(Date(2026, 3, 5), 9));
    session().gdatum = Date(2026, 3, 2);
    session().gaktjmeno = "_SPRAVCE";
    plan.savePage(order, PlanPage::Plastics, {{"KCIP", {"CIP-KONT", "   1200   40"}}});
    const Record refreshed = *plan.active(order, "KCIP");
    EXPECT_EQ(refreshed[vyspec::doklad], order);
    EXPECT_EQ(refreshed[vyspec::opravil], "   1200   40");
    EXPECT_EQ(refreshed[vyspec::zadaval], "NOVAK");
    EXPECT_EQ(QString(refreshed[vyspec::koment]).trimmed(), "ATR 3B 02");
    EXPECT_EQ(refreshed[vyspec::datzada], Date(2026, 3, 5));
    EXPECT_FALSE(refreshed[vyspec::zruseno]);
    EXPECT_NE(refreshed[vyspec::nrrec], first[vyspec::nrrec]);
    bool cancelledSeen = false;
    for (const Record& row : vy().open(vyspec::table).all()) {
        if (row[vyspec::nrrec] != first[vyspec::nrrec])
            continue;
        cancelledSeen = true;
        EXPECT_TRUE(row[vyspec::zruseno]);
        EXPECT_EQ(row[vyspec::doklad], order.lowered());
        EXPECT_EQ(row[vyspec::datopra], Date(2026, 3, 5));
        EXPECT_EQ(row[vyspec::opravil], "   1000   30") << "a plain cancellation";
    }
    EXPECT_TRUE(cancelledSeen);

    plan.savePage(order, PlanPage::Plastics, {{"KCIP", {"CIP-DUAL", "   1200   40"}}});
    const Record other = *plan.active(order, "KCIP");
    EXPECT_EQ(QString(other[vyspec::kod]).trimmed(), "CIP-DUAL");
    EXPECT_EQ(other[vyspec::zadaval], "_SPRAVCE");
    EXPECT_EQ(QString(other[vyspec::koment]).trimmed(), "");
}

// Worked by hand: a hologram whose allowance goes from 100 to 120, a second foil whose minimum changes and a
// box whose quantity changes are renewed; a second hologram and a third box left as they were keep their
// rows.
TEST_F(PlanRowsOfEachPage, FoilsHologramsAndBoxesAreRenewedWhenTheirFiguresChange) {
    MaterialPlan plan(vy());
    const PlannedPage before = {{"HOTSTAMP2", {"HOT-STRIBRNA", "   1000    0"}},
                                {"HOLOGRAM", {"HOLO-A", "   1000  100"}},
                                {"HOLOGRAM2", {"HOLO-B", "    500   10"}},
                                {"OBAL2", {"KRABICE-M", "     10"}},
                                {"OBAL3", {"KRABICE-V", "      4"}}};
    plan.savePage(order, PlanPage::Plastics, before);
    PlannedPage after = before;
    after["HOTSTAMP2"].figures = "   1100    0";
    after["HOLOGRAM"].figures = "   1000  120";
    after["OBAL2"].figures = "     12";
    plan.savePage(order, PlanPage::Plastics, after);
    EXPECT_EQ(rowsOf(order),
              (QStringList{"x HOTSTAMP2 HOT-STRIBRNA    1000    0", "x HOLOGRAM HOLO-A    1000  100",
                           "HOLOGRAM2 HOLO-B     500   10", "x OBAL2 KRABICE-M      10",
                           "OBAL3 KRABICE-V       4", "HOTSTAMP2 HOT-STRIBRNA    1100    0",
                           "HOLOGRAM HOLO-A    1000  120", "OBAL2 KRABICE-M      12"}));
}

// Worked by hand: the count does not look at the components' cancellation, so a cancelled #BOP 3 counts with
// a live #BOP 2 for a front of 5 colours ("5"); "#BOZ" is a back code and counts for the front not at all.
TEST_F(PlanRowsOfEachPage, TheColourCountTakesCancelledComponentsTooAndKeepsTheSidesApart) {
    Cursor components = vy().open(skkomp::table);
    components.insert({{skkomp::cislopz, order.itemKey(1)}, {skkomp::kod, "#BOP"}, {skkomp::mnoz, 2}});
    components.insert({{skkomp::cislopz, order.itemKey(1)},
                       {skkomp::kod, "#BOP"},
                       {skkomp::mnoz, 3},
                       {skkomp::zruseno, true}});
    components.insert({{skkomp::cislopz, order.itemKey(1)}, {skkomp::kod, "#BOZ"}, {skkomp::mnoz, 6}});
    EXPECT_EQ(colourClassOf(vy(), order, SheetSide::Front), u'5');
    EXPECT_EQ(colourClassOf(vy(), order, SheetSide::Back), u'6');
}

} // namespace
} // namespace tavelorn
