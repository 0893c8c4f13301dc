/*
 * Checks material planning against an order of 1,000 cards: a plan is loaded from the order's
 * header, stock items and plan rows, edited in memory, saved, and the tables are read back. The
 * path of each save test is loadPlan, an edit of PlanValues, savePlan, then the lists of the
 * order's materials and plan rows. The slots found by loading name the items that a save may
 * change, so a second save has to start from a fresh load. Saving fewer cards than the order holds
 * splits it in two, and a refused save must leave items, plan rows and header as they were.
 */
#include "cards/planning/plan_loading.h"
#include "cards/planning/plan_save.h"
#include "cards/records/material_plan.h"
#include "core/writes/row_writes.h"
#include "handles/skkomp.h"
#include "handles/skschb.h"
#include "handles/vyprid.h"
#include "handles/vyskup.h"
#include "handles/vyspec.h"
#include "platform/values/clock.h"

#include "planned_order.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST(PlanRulesTest, TheProductDecidesThePageAndHowSheetsAreCounted) {
    // The start of the product code picks the page, and a code that matches no special case, even
    // an empty one, falls to the plastics page.
    const std::vector<std::pair<const char*, PlanPage>> pages = {
        {"KI-KARTA", PlanPage::Paper},
        {"PT", PlanPage::Paper},
        {"KS-VERNOST", PlanPage::ReducedPlastics},
        {"KP-DEBET", PlanPage::Plastics},
        {"XKI", PlanPage::Plastics},
        {"", PlanPage::Plastics},
    };
    for (const auto& [product, page] : pages)
        EXPECT_EQ(pageForProduct(product), page) << product;

    EXPECT_TRUE(countsSheetsByCards("KPX-LONGER"));
    EXPECT_FALSE(countsSheetsByCards("FP-DEBET")) << "only the whole run counts FP by the sheet";
    EXPECT_TRUE(countsRunSheetsByCards("FP-DEBET"));
    // Counting by the sheet divides the cards by the cards on one sheet and rounds up: 1000 / 48
    // is 20.8, so 21, and 49 cards already need a second sheet. With the flag off the division is
    // ignored and each card counts as one, so 1,000 cards give 1,000.
    EXPECT_EQ(minimumSheets(1000, 48, true), 21_d);
    EXPECT_EQ(minimumSheets(1000, 48, false), 1000_d);
    EXPECT_EQ(minimumSheets(48, 48, true), 1_d);
    EXPECT_EQ(minimumSheets(49, 48, true), 2_d);
    EXPECT_EQ(minimumSheets(100, 48, true), 3_d);
}

/// The card plant's first order of 1,000 cards, planned for a "KP" product with the plastics, chips and
/// packaging that the tests name.
class MaterialPlanning : public PlannedOrder {
protected:
    MaterialPlanning() : PlannedOrder(DateTime(Date(2026, 3, 2), 8)) {
        // The codes must exist as stock items before a plan names them, because a save refuses a
        // code that it can't find in stock. A test that plans a further code has to add it here.
        for (const char* code :
             {"PVC-L", "PVC-R", "CIP-B", "CIP-K", "HOT-Z", "KRABICE", "PAPIR-A", "NADPRODUKCEI"})
            books.addItem(code);
        setHeader({{sypohb::kodsest, "KP-DEBET"}});
    }

    // Adds one allowance row for each of two colour classes, 40 for "0" and 70 for "9". The
    // amounts differ so that a look-up that picked the wrong class would show. The constructor
    // doesn't call this, so a test that needs allowances from the table calls it before loading
    // the plan.
    void addAllowances() {
        for (const auto& [colourClass, allowance] : {std::pair{"0", 40}, {"9", 70}})
            vy().open(vyprid::table)
                .insert({{vyprid::pocbar, colourClass}, {vyprid::naklad, 1}, {vyprid::pridavek, allowance}});
    }

    // Saves an edited copy of the loaded values, so the plan passed in stays as it was loaded and
    // can be saved again with another edit. Page and slots go through untouched, while the serial
    // is read from the header at the moment of saving. Without an edit the values are saved as
    // loaded.
    PlanSaveOutcome save(const LoadedPlan& plan, const std::function<void(PlanValues&)>& edit = {}) {
        PlanValues values = plan.values;
        if (edit)
            edit(values);
        return savePlan(vy(), {.order = order,
                               .page = plan.page,
                               .values = values,
                               .slots = plan.slots,
                               .serial = books.header(order)[sypohb::vcislo]});
    }

    /// The order's live items that are not its product, as "code quantity target".
    QStringList materials(const DocumentNumber& of) const {
        // Quantities are written with three decimals, and an item without a target leaves a
        // trailing space, which is why the expected texts contain "PLAST 50.000 ". The rows keep
        // the order of the item lines, so a test can tell a changed item from one added at the
        // end.
        QStringList rows;
        for (const Record& item : books.lines(of)) {
            if (!item[skpzhb::hlav] && !item[skpzhb::zruseno])
                rows << QString("%1 %2 %3")
                            .arg(item[skpzhb::kod], item[skpzhb::mnoz].toString(3), item[skpzhb::cillok]);
        }
        return rows;
    }

    // Lists the active plan rows as "type code". The trim takes the padding and the separating
    // space away when a row has no code.
    QStringList planRows(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& row : MaterialPlan(vy()).activeRows(of))
            rows << (QString(row[vyspec::typ]) + " " + QString(row[vyspec::kod])).trimmed();
        return rows;
    }
};

// Worked by hand: a run of 1,000 "KP" cards at 48 a sheet takes 21 sheets on either side; the order has no
// colours, so the allowance is that of class "0".
TEST_F(MaterialPlanning, TheWindowOpensWithTheMinimumSheetsTheAllowancesAndTheChoicesOfTheHeader) {
    // The rows must be there before the load, since the allowances are looked up while the plan is
    // being loaded.
    addAllowances();
    LoadedPlan plan = loadPlan(vy(), books.header(order));
    EXPECT_EQ(plan.page, PlanPage::Plastics);
    EXPECT_EQ(plan.values.plast.front.minimum, 21_d);
    EXPECT_EQ(plan.values.plast.back.minimum, 21_d);
    EXPECT_EQ(plan.values.plast.front.allowance, 40_d);
    EXPECT_EQ(plan.values.plast.back.allowance, 40_d);
    EXPECT_EQ(plan.values.m3.plastic.allowance, 40_d);
    EXPECT_EQ(plan.values.toProcess, 1000_d);
    EXPECT_EQ(plan.values.plast.frontCoefficient, 48);
    EXPECT_EQ(plan.values.plast.frontWorkplace, 1) << "no offset component: the screen";

    // The component hangs on the order's first item. The header names no workplace yet, so the
    // load derives it from the components, and the offset component moves the back from the
    // screen, 1, to the offset press, 2.
    Cursor components = vy().open(skkomp::table);
    components.insert({{skkomp::cislopz, order.itemKey(1)}, {skkomp::typ, "SK"}, {skkomp::kod, ":BM-OFSET"}});
    EXPECT_EQ(loadPlan(vy(), books.header(order)).values.plast.backWorkplace, 2) << "the offset press";

    // Once the header holds a choice, it is read digit by digit as workplace, colour system and
    // number of colours: 412 gives 4, 1 and 2 for the front, 221 gives 2, 2 and 1 for the back. It
    // takes precedence over the offset component inserted above.
    setHeader({{sypohb::porident, Decimal(412)}, {sypohb::lident, 221}});
    plan = loadPlan(vy(), books.header(order));
    const PlasticsValues& p = plan.values.plast;
    EXPECT_EQ(p.frontWorkplace, 4);
    EXPECT_EQ(p.frontColours.system, 1);
    EXPECT_EQ(p.frontColours.count, 2);
    EXPECT_EQ(p.backWorkplace, 2);
    EXPECT_EQ(p.backColours.system, 2);
    EXPECT_EQ(p.backColours.count, 1);
    EXPECT_EQ(plan.values.papir.papers[0].division, 4);

    // The window counts by the rule for the whole run, so an "FP" product gets 21 sheets although
    // countsSheetsByCards refuses it. A product outside the rule gets its 1,000 cards as the
    // minimum.
    setHeader({{sypohb::kodsest, "FP-OTHER"}, {sypohb::porident, Decimal()}});
    EXPECT_EQ(loadPlan(vy(), books.header(order)).values.plast.front.minimum, 21_d);
    setHeader({{sypohb::kodsest, "ZZ-OTHER"}});
    EXPECT_EQ(loadPlan(vy(), books.header(order)).values.plast.front.minimum, 1000_d);
}

// Loading reverses what a save adds up. One item of 100 sheets serves both sides, so each has 50,
// and 50 less the minimum of 21 leaves an allowance of 29. The chip item of 1,050 less the run of
// 1,000 leaves 50.
TEST_F(MaterialPlanning, TheItemsOfThePlanSplitBackIntoMinimumAndAllowance) {
    MaterialPlan rows(vy());
    rows.append(order, "PPLAST", "PVC-L");
    rows.append(order, "BCIP", "CIP-B");
    rows.append(order, "MPLAST1", "PVC-R");
    // No stock item is added for this foil, so its count of 1,000 and allowance of 20 can come
    // only from the text of the plan row. The row type ends in 2, so the first foil stays empty.
    rows.append(order, "HOTSTAMP2", "HOT-Z", "   1000   20");
    const QString sheets = addItem("PVC-L", 100, "SI");
    addItem("CIP-B", 1050, "LA");
    LoadedPlan plan = loadPlan(vy(), books.header(order));
    const PlasticsValues& p = plan.values.plast;
    EXPECT_EQ(plan.slots[Slot::Front].key, sheets);
    EXPECT_TRUE(plan.slots[Slot::Back].isEmpty()) << "the back shares the front's item";
    EXPECT_EQ(p.front.allowance, 29_d);
    EXPECT_EQ(p.back.allowance, 29_d);
    EXPECT_EQ(p.contactless.count, 1000_d);
    EXPECT_EQ(p.contactless.allowance, 50_d);
    EXPECT_EQ(p.inserted, "") << "the second inserted plastic is not the first";
    EXPECT_EQ(p.inserted2, "PVC-R");
    EXPECT_EQ(p.hotstamp.code, "");
    EXPECT_EQ(p.hotstamp2.count, 1000_d);
    EXPECT_EQ(p.hotstamp2.allowance, 20_d);

    // The cursor is opened on the item key so that the seek lands on the sheets item, and the
    // update then changes the row it stands on. With 101 sheets the back's allowance becomes 30 in
    // place of 29, so no sheet is lost to rounding down.
    Cursor items = vy().open(skpzhb::table, "cislopz");
    items.seek(sheets);
    items.update({{skpzhb::mnoz, 101}});
    EXPECT_EQ(loadPlan(vy(), books.header(order)).values.plast.back.allowance, 30_d) << "an odd sheet";
    // Drawn by the offset press, the screen's item is no item of the plan.
    setHeader({{sypohb::porident, Decimal(211)}, {sypohb::lident, 211}});
    EXPECT_TRUE(loadPlan(vy(), books.header(order)).slots[Slot::Front].isEmpty());
}

// The stock item outweighs the text of the plan row: the 400 and 20 in the row are passed over,
// and all 450 booked sheets become the minimum with an allowance of 0. The division of 2 comes
// from the row, the workplace from the item's target "TD".
TEST_F(MaterialPlanning, APaperItemGivesItsSheetsAndItsWorkplaceBack) {
    setHeader({{sypohb::kodsest, "KI-KARTA"}});
    MaterialPlan(vy()).append(order, "PAPIR", "PAPIR-A", "1   400   20  2");
    addItem("PAPIR-A", 450, "TD");
    const LoadedPlan plan = loadPlan(vy(), books.header(order));
    ASSERT_EQ(plan.page, PlanPage::Paper);
    const PaperLine& paper = plan.values.papir.papers[0];
    EXPECT_EQ(paper.minimum, 450_d);
    EXPECT_EQ(paper.allowance, 0_d);
    EXPECT_EQ(paper.workplace, 3) << "the digital press";
    EXPECT_EQ(paper.division, 2);
}

// Worked by hand: 21 + 29 sheets of the front and 21 + 29 of the back drawn by one workplace make one item
// of 100; 1,000 cards of foil at 0.013 are 13; the packaging goes to the spot-tacking when it is new.
TEST_F(MaterialPlanning, TheWholeRunIsPlannedOnTheOrderItself) {
    // The number to process stays at the loaded 1,000, the whole run, so nothing is split and the
    // outcome names the order itself. The back has no code of its own and draws on the front's
    // plastic.
    const PlanSaveOutcome outcome = save(loadPlan(vy(), books.header(order)), [](PlanValues& values) {
        PlasticsValues& p = values.plast;
        p.front = {"PVC-L", 21, 29};
        p.back = {"", 21, 29};
        p.contactless = {"CIP-B", 1000, 50};
        p.hotstamp = {"HOT-Z", 1000, 0};
        p.packaging[0] = {"KRABICE", 10};
        values.completion = Date(2026, 3, 20);
    });
    ASSERT_EQ(outcome.state, PlanSaveOutcome::Saved);
    EXPECT_EQ(outcome.planned, order);
    EXPECT_THAT(materials(order), ElementsAre("PLAST 50.000 ", "PVC-L 100.000 SI", "CIP-B 1050.000 LA",
                                              "HOT-Z 13.000 LA", "KRABICE 10.000 LA"));
    EXPECT_THAT(planRows(order),
                UnorderedElementsAre("PPLAST PVC-L", "BCIP CIP-B", "HOTSTAMP HOT-Z", "OBAL1 KRABICE"));
    const Record header = books.header(order);
    EXPECT_EQ(header[sypohb::spldat], Date(2026, 3, 20));
    EXPECT_EQ(header[sypohb::kssest], 1000_d);
    EXPECT_EQ(header[sypohb::porident], Decimal(111));
    EXPECT_EQ(vy().open(vyskup::table).rowCount(), 0) << "the order shares its S/N with no other";

    // Opened again: the packaging is sent on to the main store, an emptied chip keeps what was booked of it,
    // and a changed plastic replaces its item.
    const PlanSaveOutcome again = save(loadPlan(vy(), books.header(order)), [](PlanValues& values) {
        values.plast.front.code = "PVC-R";
        values.plast.contactless.code = "";
    });
    ASSERT_TRUE(again.saved());
    EXPECT_THAT(materials(order), ElementsAre("PLAST 50.000 ", "CIP-B 0.000 LA", "HOT-Z 13.000 LA",
                                              "KRABICE 10.000 01", "PVC-R 100.000 SI"));
}

TEST_F(MaterialPlanning, PartOfTheRunIsPlannedOnANewOrderThatTakesItsPlasticAndItsPlan) {
    Cursor serials = vy().open(skschb::table);
    // The product line is the last line of the order. Its key ties the serial row and the
    // component to the product, and the split has to carry both over to the new order.
    const QString mainKey = books.lines(order).back()[skpzhb::cislopz];
    serials.insert({{skschb::cislopz, mainKey},
                    {skschb::kod, "KARTA"},
                    {skschb::lokace, "01"},
                    {skschb::skstr, true},
                    {skschb::scislo, "K2026-001"},
                    {skschb::mnoz, 1000}});
    vy().open(skkomp::table)
        .insert({{skkomp::cislopz, mainKey}, {skkomp::typ, "SK"}, {skkomp::kod, "#BOP"}, {skkomp::mnoz, 2}});
    const PlanSaveOutcome outcome = save(loadPlan(vy(), books.header(order)), [](PlanValues& values) {
        // 400 of the 1,000 cards is less than the run, which is what makes the save split the
        // order. The two sides name different plastics, so they become two items of 9 + 1 = 10
        // sheets and two plan rows.
        values.toProcess = 400;
        values.completion = Date(2026, 3, 25);
        values.plast.front = {"PVC-L", 9, 1};
        values.plast.back = {"PVC-R", 9, 1};
    });
    ASSERT_EQ(outcome.state, PlanSaveOutcome::Split);
    const DocumentNumber made = outcome.planned;
    ASSERT_NE(made, order);
    EXPECT_EQ(outcome.newHeader[sypohb::doklad], made);

    // The remaining 600 cards must agree in three places: the header, the product line and the
    // serial row. The plan's materials and rows belong to the new order, so here only the item
    // that was there before is left.
    const Record rest = books.header(order);
    EXPECT_EQ(rest[sypohb::kssest], 600_d);
    const Record restMain = books.lines(order).back();
    EXPECT_EQ(restMain[skpzhb::mnoz], 600_d);
    EXPECT_EQ(vy().open(skschb::table, "cislopz").startingWith(mainKey).records().at(0)[skschb::mnoz], 600_d);
    EXPECT_THAT(materials(order), ElementsAre("PLAST 50.000 ")) << "the rest keeps its own material";
    EXPECT_THAT(planRows(order), ElementsAre());

    const Record fresh = books.header(made);
    EXPECT_EQ(fresh[sypohb::kssest], 400_d);
    EXPECT_EQ(fresh[sypohb::vcislo], "K2026-001");
    EXPECT_EQ(fresh[sypohb::spldat], Date(2026, 3, 25));
    EXPECT_EQ(fresh[sypohb::phdat], Date(2026, 3, 25));
    EXPECT_THAT(materials(made), ElementsAre("PVC-L 10.000 SI", "PVC-R 10.000 SI"));
    EXPECT_THAT(planRows(made), UnorderedElementsAre("PPLAST PVC-L", "ZPLAST PVC-R"));
    const std::vector<Record> lines = books.lines(made);
    // The product line of the new order is found by its flag and not by its position, as the
    // plan's own items stand beside it. Its key differs from the old one, so serials and
    // components are looked up under the new key.
    const auto main = std::ranges::find_if(lines, [](const Record& line) { return line[skpzhb::hlav]; });
    ASSERT_NE(main, lines.end());
    EXPECT_EQ((*main)[skpzhb::kod], "KARTA");
    EXPECT_EQ((*main)[skpzhb::mnoz], 400_d);
    const std::vector<Record> madeSerials =
        vy().open(skschb::table, "cislopz").startingWith(QString((*main)[skpzhb::cislopz])).records();
    ASSERT_EQ(madeSerials.size(), 1u);
    EXPECT_EQ(madeSerials[0][skschb::scislo], "K2026-001");
    EXPECT_EQ(madeSerials[0][skschb::mnoz], 400_d);
    const std::vector<Record> madeComponents =
        vy().open(skkomp::table, "cislopz").startingWith(QString((*main)[skpzhb::cislopz])).records();
    ASSERT_EQ(madeComponents.size(), 1u);
    EXPECT_EQ(madeComponents[0][skkomp::kod], "#BOP");

    // Each order must lead to the other, so the split writes the link twice, once in either
    // direction.
    QStringList pairs;
    for (const Record& row : vy().open(vyskup::table, "doklad").all())
        pairs << row[vyskup::doklad].text() + ">" + row[vyskup::sdoklad].text();
    EXPECT_THAT(pairs, ElementsAre(order.text() + ">" + made.text(), made.text() + ">" + order.text()));
}

TEST_F(MaterialPlanning, ASaveThatCannotStandWritesNothing) {
    const LoadedPlan plan = loadPlan(vy(), books.header(order));
    QStringList before = materials(order);
    // The lambda holds "before" by reference, so assigning a new list to it later changes what the
    // next call compares with. The empty porident matters because a successful save fills it in.
    const auto unchanged = [&](const char* what) {
        EXPECT_EQ(materials(order), before) << what;
        EXPECT_THAT(planRows(order), ElementsAre()) << what;
        EXPECT_EQ(books.header(order)[sypohb::kssest], 1000_d) << what;
        EXPECT_EQ(books.header(order)[sypohb::porident], Decimal()) << what;
    };
    // The front's code is valid and the back's is not, and the order would be split. A save that
    // wrote as it went would leave the new order's items or the reduced 600 cards behind.
    const PlanSaveOutcome unknown = save(plan, [](PlanValues& values) {
        values.toProcess = 400;
        values.plast.front = {"PVC-L", 9, 1};
        values.plast.back = {"NENI-ZBOZI", 9, 1};
    });
    EXPECT_EQ(unknown.state, PlanSaveOutcome::UnknownCode);
    EXPECT_EQ(unknown.code, "NENI-ZBOZI");
    unchanged("a code that is no stock item");

    // Clearing the flag leaves the order without a product line. The line then counts as a
    // material, so the expected list has to be taken again before the save. The plan names a valid
    // code this time, which leaves the missing product line as the cause of the refusal.
    Cursor items = vy().open(skpzhb::table, "cislopz");
    items.seek(books.lines(order).back()[skpzhb::cislopz]);
    items.update({{skpzhb::hlav, false}});
    before = materials(order);
    const PlanSaveOutcome withoutMain = save(plan, [](PlanValues& values) {
        values.toProcess = 400;
        values.plast.front = {"PVC-L", 9, 1};
    });
    EXPECT_EQ(withoutMain.state, PlanSaveOutcome::NoMainItem);
    unchanged("a split of an order without its product line");
}

TEST_F(MaterialPlanning, CardsFromOverproductionAreIssuedUnderTheirBatches) {
    // A "KP" product loads as a plastics plan, so the page is switched by hand to make the save
    // take the overproduction values.
    LoadedPlan plan = loadPlan(vy(), books.header(order));
    plan.page = PlanPage::Overproduction;
    const PlanSaveOutcome outcome = save(plan, [](PlanValues& values) {
        // The last number of each entry is the quantity issued: 30 of the 40 and 5 of the 100
        // become items. The customer's cards get a plan row but no item.
        values.nadp.first[0] = {"K2025-777", 40, 30};
        values.nadp.first[1] = {"", 0, 20}; // no batch, nothing issued
        values.nadp.whiteCode = "KARTA";
        values.nadp.white = {"", 100, 5};
        values.nadp.customer = {"Z-1", 10, 10};
    });
    ASSERT_TRUE(outcome.saved());
    EXPECT_THAT(materials(order), ElementsAre("PLAST 50.000 ", "NADPRODUKCEI 30.000 01", "KARTA 5.000 01"));
    QStringList serials;
    // Goes through all lines of the order, so a serial row on a wrong item would show too. The
    // white cards have no batch and therefore no serial row.
    for (const Record& line : books.lines(order)) {
        for (const Record& row :
             vy().open(skschb::table, "cislopz").startingWith(QString(line[skpzhb::cislopz])).records())
            serials << QString(row[skschb::scislo]) + " " + row[skschb::mnoz].toString(0) + " " +
                           QString(row[skschb::urrez]);
    }
    EXPECT_THAT(serials, ElementsAre("K2025-777 30 P"));
    EXPECT_THAT(planRows(order), UnorderedElementsAre("NADP11 K2025-777", "ZAKKARTY Z-1", "BILEK KARTA"));
}

} // namespace
} // namespace tavelorn
