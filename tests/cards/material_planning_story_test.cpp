// The planner of the sample card plant plans the material of an order by its state: the window proposes the
// minimum sheets of the run and the allowances of the plant's table, refuses a plastic that is no stock item,
// and hands the cards processed now to a new order, which the state then moves to.

#include "cards/records/material_plan.h"
#include "documents/stock/stock_figures.h"
#include "handles/sypohb.h"
#include "handles/vyprid.h"
#include "handles/vyskup.h"
#include "handles/vyspec.h"
#include "sample_plant.h"
#include "workflow/states/state_change.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

using MaterialPlanningStory = SamplePlant;

TEST_F(MaterialPlanningStory, PartOfTheRunIsPlannedIntoANewOrderThatTheStateMovesTo) {
    const DocumentNumber order("VY0100000001");
    const Unit unit = books->unitOf(order);
    // The plant's allowances of orders without colours: 30 sheets from 1,000 cards, 45 from 3,000.
    for (const auto& [run, allowance] : {std::pair{1000, 30}, {3000, 45}})
        unit.open(vyprid::table)
            .insert({{vyprid::pocbar, "0"}, {vyprid::naklad, run}, {vyprid::pridavek, allowance}});
    int written = 0;
    const auto change = [&] { written = changeState(unit, order, Value(QString("MATERIAL")), "Novák"); };

    user.start(change);
    EXPECT_EQ(user.title(), "Plánování spotřeby materiálu");
    user.click("Zavřít").sees("se nepodařilo změnit").click("OK");
    EXPECT_LE(written, 0);
    EXPECT_EQ(books->header(order)[sypohb::stav], "ZADANY");

    user.start(change);
    // Worked by hand: 3,600 "KP" cards at 48 a sheet are 75 sheets a side; the offset press's items of 200
    // sheets a side give 125 beyond that, which the page shows in place of the table's allowance; the
    // contact chip's item of 3,600 is the run with nothing beyond it.
    EXPECT_EQ(user.text("pplast"), "PVC-LIC-076");
    EXPECT_EQ(user.text("zplast"), "PVC-RUB-076");
    EXPECT_EQ(user.text("pplast1"), "75");
    EXPECT_EQ(user.text("pplast2"), "125");
    EXPECT_EQ(user.text("zplast1"), "75");
    EXPECT_EQ(user.text("zplast2"), "125");
    EXPECT_EQ(user.text("kcip"), "CIP-KONT");
    EXPECT_EQ(user.text("kcip1"), "3600");
    EXPECT_EQ(user.text("vdnaklad"), "3600");
    user.picture(inRunFolder("planovani_materialu.png"));

    user.retype("pplast", "NENI-ZBOZI").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží");
    user.closeWindow();
    EXPECT_EQ(user.focus(), "pplast");
    user.retype("pplast", "PVC-LIC-076").press("TAB");

    // 1,200 cards now are 25 sheets a side; the allowances stay.
    user.retype("vdnaklad", "1200").press("TAB");
    EXPECT_EQ(user.text("pplast1"), "25");
    EXPECT_EQ(user.text("zplast1"), "25");
    user.click("Uložit");
    EXPECT_GT(written, 0);

    const Record rest = books->header(order);
    EXPECT_EQ(rest[sypohb::kssest], 2400_d);
    EXPECT_EQ(rest[sypohb::stav], "ZADANY") << "the rest waits for its own plan";
    QStringList same;
    DocumentNumber made;
    for (const Record& header :
         openHeaders(unit).orderBy("vcislo").startingWith(QString(rest[sypohb::vcislo])))
        if (DocumentNumber(header[sypohb::doklad]) != order)
            made = header[sypohb::doklad];
    ASSERT_FALSE(made.isEmpty());
    const Record fresh = books->header(made);
    EXPECT_EQ(fresh[sypohb::kssest], 1200_d);
    EXPECT_EQ(fresh[sypohb::spldat], rest[sypohb::spldat]) << "the completion date as the order had it";
    EXPECT_EQ(fresh[sypohb::stav], "MATERIAL") << "the state moved to the new order";
    EXPECT_EQ(fresh[sypohb::porident], Decimal(211)) << "the offset press, CMY, one colour";

    // The new order takes the product of 1,200 cards with the material that the page plans for them, so
    // that its states issue what its workshops use: each side's 25 + 125 sheets at TI, and the chips, the
    // hologram and the signature panel at the counts of the order's plan, as the planner left them (3,600,
    // 3,600 and 3,600 × 0.013 = 46.8, 47 of the foil). The overlays and the tape are planned by their code
    // alone, and the spot-tacking issues what it uses of them.
    QStringList made_items;
    for (const Record& item : books->lines(made))
        made_items << QString("%1 %2 %3")
                          .arg(item[skpzhb::kod], item[skpzhb::mnoz].toString(0), item[skpzhb::cillok]);
    EXPECT_THAT(made_items,
                UnorderedElementsAre("KPDEBE1000 1200 ", "PVC-LIC-076 150 TI", "PVC-RUB-076 150 TI",
                                     "CIP-KONT 3600 LA", "HOLO-SPH 3600 LA", "PODPIS-FOLIE 47 LA"));
    // The order that waits keeps its items as they were, for its own plan: 200 sheets a side.
    QStringList kept;
    for (const Record& item : books->lines(order))
        if (QString(item[skpzhb::kod]).startsWith(u"PVC") && !item[skpzhb::zruseno])
            kept << QString("%1 %2 %3")
                        .arg(item[skpzhb::kod], item[skpzhb::mnoz].toString(0), item[skpzhb::cillok]);
    EXPECT_THAT(kept, UnorderedElementsAre("PVC-LIC-076 200 TI", "PVC-RUB-076 200 TI"));
    // Its state issues them from the press, which has 1,000 sheets a side: 850 stay.
    user.start([&] { written = changeState(unit, made, Value(QString("VYDEJ")), "Novák"); });
    EXPECT_EQ(books->header(made)[sypohb::stav], "VYDEJ") << user.notices().join("; ").toStdString();
    EXPECT_EQ(stockFigures(unit, "TI", "PVC-LIC-076").actual, 850_d);
    EXPECT_EQ(stockFigures(unit, "TI", "PVC-RUB-076").actual, 850_d);
    QStringList plan;
    for (const Record& row : MaterialPlan(unit).activeRows(made))
        plan << QString(row[vyspec::typ]) + " " + QString(row[vyspec::kod]) + " " +
                    row.padded(vyspec::opravil);
    EXPECT_THAT(plan, UnorderedElementsAre(
                          "PPLAST PVC-LIC-076 2    25  125 48", "ZPLAST PVC-RUB-076 2    25  125 48",
                          "POVER OVERLAY-LIC                ", "ZOVER OVERLAY-RUB                ",
                          "MGPASKA MP-HICO                ", "KCIP CIP-KONT    3600    0   ",
                          "HOLOGRAM HOLO-SPH    3600    0   ", "HOTSTAMP PODPIS-FOLIE    3600    0   "));
    QStringList pairs;
    for (const Record& row : unit.open(vyskup::table, "doklad").all())
        pairs << row[vyskup::doklad].text() + ">" + row[vyskup::sdoklad].text();
    EXPECT_THAT(pairs, ElementsAre(order.text() + ">" + made.text(), made.text() + ">" + order.text()));
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// The loyalty cards of the sample are a "KS" product: one plastic with its foil, 5,000 cards at 48 a sheet.
TEST_F(MaterialPlanningStory, AProductOfOnePlasticIsPlannedOnItsOwnPage) {
    const DocumentNumber order("VY0100000004");
    Value result;
    user.start([&] {
        StateActionCall call{order, true, "MATERIAL"};
        RunningChange change{.krokstavu = 1};
        call.change = &change;
        result = stateActions().run("STKORVAMAT", call);
    });
    EXPECT_EQ(user.text("m3pplast1"), "105");
    EXPECT_FALSE(user.isVisible("pplast"));
    user.picture(inRunFolder("planovani_materialu_plast_a_folie.png"));
    user.click("Check1");
    EXPECT_TRUE(user.isVisible("zakI1"));
    EXPECT_FALSE(user.isVisible("m3pplast1"));
    user.picture(inRunFolder("planovani_materialu_nadprodukce.png"));
    user.click("Check1");
    EXPECT_TRUE(user.isVisible("m3pplast1")) << "back to the page shown before";
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
}

} // namespace
} // namespace tavelorn
