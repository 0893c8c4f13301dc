#include "cards/planning/plan_loading.h"
#include "cards/planning/plan_save.h"
#include "cards/records/material_plan.h"
#include "core/writes/row_writes.h"
#include "handles/skschb.h"
#include "handles/vyspec.h"
#include "platform/values/clock.h"
#include "workflow/actions/state_action.h"

#include "planned_order.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// The order items that the save of the material plan writes: two workplaces drawing one plastic, booked items
// updated and cut back, the paper and reduced pages, the overproduction page and the levels of a split.
class PlanSaveItems : public PlannedOrder {
protected:
    PlanSaveItems() : PlannedOrder(DateTime(Date(2026, 3, 5), 8)) {
        for (const char* code :
             {"PVC-L", "PVC-N", "KRABICE", "CIP-B", "PAPIR-A", "PAPIR-B", "NADPRODUKCEI", "NADPRODUKCEII"})
            books.addItem(code);
        setHeader({{sypohb::kodsest, "KP-DEBET"}, {sypohb::stredisko, "DILN"}, {sypohb::projekt, "PRJ1"}});
    }
    /// Booked: ordered, priced and valued at 1 a piece.
    QString addItem(const QString& code, const Decimal& quantity, const QString& target) {
        return PlannedOrder::addItem(
            code, quantity, target,
            {{skpzhb::mnobje, quantity}, {skpzhb::cena, quantity}, {skpzhb::dcena, quantity}});
    }

    Record item(const QString& key) const {
        Cursor items = vy().open(skpzhb::table, "cislopz");
        EXPECT_TRUE(items.seek(key)) << key.toStdString();
        return items.record();
    }

    PlanSaveOutcome save(PlanPage page, const std::function<void(PlanValues&)>& edit) {
        const LoadedPlan plan = loadPlan(vy(), books.header(order));
        PlanValues values = plan.values;
        edit(values);
        return savePlan(vy(), {.order = order,
                               .page = page,
                               .values = values,
                               .slots = plan.slots,
                               .serial = books.header(order)[sypohb::vcislo]});
    }

    /// The order's live material items, as "code quantity target".
    QStringList materials(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books.lines(of)) {
            if (!line[skpzhb::hlav] && !line[skpzhb::zruseno] && line[skpzhb::kod] != "PLAST")
                rows << QString("%1 %2 %3")
                            .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(3),
                                 QString(line[skpzhb::cillok]).trimmed());
        }
        return rows;
    }
    QStringList materialKeys(const DocumentNumber& of) const {
        QStringList keys;
        for (const Record& line : books.lines(of))
            if (!line[skpzhb::hlav] && !line[skpzhb::zruseno] && line[skpzhb::kod] != "PLAST")
                keys << QString(line[skpzhb::cislopz]);
        return keys;
    }
};

// Worked by hand: one plastic for both sides, the front drawn by the screen (1, "SI"), the back by the offset
// press (2, "TI"), the back code entered: 21 + 29 sheets for each side, two items of 50, each an issue with
// unit price 1, amounts and ordered level 50, dated by the working date, from location "01", with the
// header's centre and project. Opened again with allowances of 39, both items become 60 in place.
TEST_F(PlanSaveItems, OnePlasticDrawnByTwoWorkplacesMakesAnItemForEachThatLaterSavesUpdate) {
    const Date working = session().gdatum;
    const auto plan = [](const Decimal& allowance) {
        return [allowance](PlanValues& values) {
            PlasticsValues& p = values.plast;
            p.front = {"PVC-L", 21, allowance};
            p.back = {"PVC-L", 21, allowance};
            p.frontWorkplace = 1;
            p.backWorkplace = 2;
        };
    };
    ASSERT_TRUE(save(PlanPage::Plastics, plan(29)).saved());
    EXPECT_THAT(materials(order), ElementsAre("PVC-L 50.000 SI", "PVC-L 50.000 TI"));
    const QStringList keys = materialKeys(order);
    ASSERT_EQ(keys.size(), 2);
    for (const QString& key : keys) {
        const Record line = item(key);
        EXPECT_EQ(line[skpzhb::typ], "SK");
        EXPECT_FALSE(line[skpzhb::skstr]);
        EXPECT_FALSE(line[skpzhb::ucstr]);
        EXPECT_EQ(QString(line[skpzhb::lokace]).trimmed(), "01");
        EXPECT_EQ(line[skpzhb::djcena], 1_d);
        EXPECT_EQ(line[skpzhb::dcena], 50_d);
        EXPECT_EQ(line[skpzhb::cena], 50_d);
        EXPECT_EQ(line[skpzhb::mnobje], 50_d);
        EXPECT_EQ(line[skpzhb::datum], working);
        EXPECT_EQ(line[skpzhb::datusk], working);
        EXPECT_EQ(QString(line[skpzhb::stredisko]).trimmed(), "DILN");
        EXPECT_EQ(QString(line[skpzhb::projekt]).trimmed(), "PRJ1");
    }
    EXPECT_EQ(books.header(order)[sypohb::porident], Decimal(111));
    EXPECT_EQ(books.header(order)[sypohb::lident], 211);

    ASSERT_TRUE(save(PlanPage::Plastics, plan(39)).saved());
    EXPECT_THAT(materials(order), ElementsAre("PVC-L 60.000 SI", "PVC-L 60.000 TI"));
    EXPECT_EQ(materialKeys(order), keys) << "updated in place, nothing added";
}

// Worked by hand: a contactless chip item of 1,050 of which 300 pieces for 450 are booked. A code with counts
// 0 leaves it; 1,200 + 60 makes its quantity, ordered level and amounts 1,260 and keeps what was booked;
// emptied, it is cut back to the 300 booked for 450, with nothing more ordered.
TEST_F(PlanSaveItems, ABookedChipIsLeftByZeroCountsUpdatedByNewOnesAndCutBackToWhatWasBooked) {
    MaterialPlan(vy()).append(order, "BCIP", "CIP-B", "   1000   50");
    const QString key = addItem("CIP-B", 1050, "LA");
    {
        Cursor items = vy().open(skpzhb::table, "cislopz");
        items.seek(key);
        items.update({{skpzhb::mnozuc, 300}, {skpzhb::ucena, 450}});
    }
    ASSERT_TRUE(save(PlanPage::Plastics, [](PlanValues& values) {
                    values.plast.contactless = {"CIP-B", 0, 0};
                }).saved());
    EXPECT_EQ(item(key)[skpzhb::mnoz], 1050_d);
    EXPECT_EQ(item(key)[skpzhb::mnobje], 1050_d);

    ASSERT_TRUE(save(PlanPage::Plastics, [](PlanValues& values) {
                    values.plast.contactless = {"CIP-B", 1200, 60};
                }).saved());
    Record line = item(key);
    EXPECT_EQ(line[skpzhb::mnoz], 1260_d);
    EXPECT_EQ(line[skpzhb::mnobje], 1260_d);
    EXPECT_EQ(line[skpzhb::cena], 1260_d);
    EXPECT_EQ(line[skpzhb::dcena], 1260_d);
    EXPECT_EQ(line[skpzhb::mnozuc], 300_d);
    EXPECT_EQ(line[skpzhb::ucena], 450_d);
    EXPECT_EQ(QString(line[skpzhb::cillok]).trimmed(), "LA");

    ASSERT_TRUE(
        save(PlanPage::Plastics, [](PlanValues& values) { values.plast.contactless.code = ""; }).saved());
    line = item(key);
    EXPECT_FALSE(line[skpzhb::zruseno]);
    EXPECT_EQ(line[skpzhb::mnoz], 300_d);
    EXPECT_EQ(line[skpzhb::cena], 450_d);
    EXPECT_EQ(line[skpzhb::dcena], 450_d);
    EXPECT_EQ(line[skpzhb::mnobje], 0_d);
}

// Worked by hand: on the paper page the main paper of 400 + 20 drawn by "Indigo" (3) goes to "TD", the second
// of 100 + 10 drawn by the screen (1) to "SI". PORIDENT is division 2 × 100 + PANTONE 2 × 10 + 3 colours =
// 223, LIDENT CMY 1 × 10 + 2 colours = 12. An emptied paper code leaves its item as it was.
TEST_F(PlanSaveItems, ThePaperPageTargetsItsWorkplacesAndAnEmptiedPaperKeepsItsItem) {
    setHeader({{sypohb::kodsest, "KI-KARTA"}});
    ASSERT_TRUE(save(PlanPage::Paper, [](PlanValues& values) {
                    values.papir.papers[0] = {"PAPIR-A", 400, 20, 3, 2};
                    values.papir.papers[1] = {"PAPIR-B", 100, 10, 1, 4};
                    values.papir.frontColours = {2, 3};
                    values.papir.backColours = {1, 2};
                }).saved());
    EXPECT_THAT(materials(order), ElementsAre("PAPIR-A 420.000 TD", "PAPIR-B 110.000 SI"));
    EXPECT_EQ(books.header(order)[sypohb::porident], Decimal(223));
    EXPECT_EQ(books.header(order)[sypohb::lident], 12);

    ASSERT_TRUE(save(PlanPage::Paper, [](PlanValues& values) {
                    values.papir.papers[0].code = "";
                    values.papir.papers[1].workplace = 4;
                }).saved());
    EXPECT_THAT(materials(order), ElementsAre("PAPIR-A 420.000 TD", "PAPIR-B 110.000 TD"));
}

// Worked by hand: the reduced page's plastic of 56 + 40 sheets drawn by the spot-tacking (3) is one item of
// 96 at "LA"; PORIDENT 3 × 100 + 2 × 10 + 1 = 321 and LIDENT stays 221. Opened again with an allowance of 44,
// the same item becomes 100 and none is added.
TEST_F(PlanSaveItems, TheReducedPagesPlasticIsUpdatedInPlaceAndLeavesTheBacksSettings) {
    setHeader({{sypohb::kodsest, "KS-VERNOST"}, {sypohb::lident, 221}});
    const auto plan = [](const Decimal& allowance) {
        return [allowance](PlanValues& values) {
            values.m3.plastic = {"PVC-L", 56, allowance};
            values.m3.workplace = 3;
            values.m3.colours = {2, 1};
        };
    };
    ASSERT_TRUE(save(PlanPage::ReducedPlastics, plan(40)).saved());
    EXPECT_THAT(materials(order), ElementsAre("PVC-L 96.000 LA"));
    const QStringList keys = materialKeys(order);
    EXPECT_EQ(books.header(order)[sypohb::porident], Decimal(321));
    EXPECT_EQ(books.header(order)[sypohb::lident], 221);

    ASSERT_TRUE(save(PlanPage::ReducedPlastics, plan(44)).saved());
    EXPECT_THAT(materials(order), ElementsAre("PVC-L 100.000 LA"));
    EXPECT_EQ(materialKeys(order), keys);
}

// Worked by hand: two batches of overproduction (I. 30 under K2025-777, II. 20 under K2025-888) and 5 white
// cards make three issues from "01" to "01", with serial rows for the two batches marked "P"; a return of 4
// cards of a batch is a receipt of 4 worth -4. The customer's cards add nothing, and the header's settings
// stay.
TEST_F(PlanSaveItems, TheOverproductionPageIssuesEachBatchWithItsSerialAndTakesReturnsIn) {
    setHeader({{sypohb::porident, Decimal(412)}, {sypohb::lident, 221}});
    ASSERT_TRUE(save(PlanPage::Overproduction, [](PlanValues& values) {
                    values.nadp.first[0] = {"K2025-777", 40, 30};
                    values.nadp.first[1] = {"K2025-999", 10, -4};
                    values.nadp.second[2] = {"K2025-888", 50, 20};
                    values.nadp.whiteCode = "KARTA";
                    values.nadp.white = {"", 100, 5};
                    values.nadp.customer = {"Z-1", 10, 10};
                }).saved());
    QStringList issued, serials;
    for (const Record& line : books.lines(order)) {
        if (line[skpzhb::hlav] || line[skpzhb::zruseno] || line[skpzhb::kod] == "PLAST")
            continue;
        issued << QString("%1 %2 %3 %4>%5%6")
                      .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(0),
                           line[skpzhb::cena].toString(0), QString(line[skpzhb::lokace]).trimmed(),
                           QString(line[skpzhb::cillok]).trimmed(), line[skpzhb::skstr] ? " příjem" : "");
        for (const Record& row :
             vy().open(skschb::table, "cislopz").startingWith(QString(line[skpzhb::cislopz])).records())
            serials << QString("%1 %2 %3%4")
                           .arg(QString(row[skschb::scislo]).trimmed(), row[skschb::mnoz].toString(0),
                                QString(row[skschb::urrez]).trimmed(), row[skschb::skstr] ? " příjem" : "");
    }
    EXPECT_THAT(issued, ElementsAre("NADPRODUKCEI 30 30 01>01", "NADPRODUKCEI 4 -4 01>01 příjem",
                                    "NADPRODUKCEII 20 20 01>01", "KARTA 5 5 01>01"));
    EXPECT_THAT(serials, ElementsAre("K2025-777 30 P", "K2025-999 4 P příjem", "K2025-888 20 P"));
    EXPECT_EQ(books.header(order)[sypohb::porident], Decimal(412));
    EXPECT_EQ(books.header(order)[sypohb::lident], 221);
}

// Worked by hand: 400 of the run of 1,000 processed now. The main item keeps 600 in its quantity and in each
// level that held something (ordered, reserved, permitted), 0 where it held nothing (blocked). The new order
// is held by this login, written by this user today.
TEST_F(PlanSaveItems, ASplitLeavesTheRemainderInEachLevelThatHeldSomethingAndHoldsTheNewOrder) {
    const QString mainKey = books.lines(order).back()[skpzhb::cislopz];
    {
        Cursor items = vy().open(skpzhb::table, "cislopz");
        items.seek(mainKey);
        items.update(
            {{skpzhb::mnobje, 1000}, {skpzhb::mnreze, 1000}, {skpzhb::mnblok, 0}, {skpzhb::mnpovo, 800}});
    }
    session().gaktjmeno = "NOVAK";
    const Date completionBefore = books.header(order)[sypohb::spldat];
    const PlanSaveOutcome outcome = save(PlanPage::Plastics, [](PlanValues& values) {
        values.toProcess = 400;
        values.completion = Date(2026, 3, 25);
        values.plast.front = {"PVC-L", 9, 1};
    });
    ASSERT_EQ(outcome.state, PlanSaveOutcome::Split);
    const Record main = item(mainKey);
    EXPECT_EQ(main[skpzhb::mnoz], 600_d);
    EXPECT_EQ(main[skpzhb::mnobje], 600_d);
    EXPECT_EQ(main[skpzhb::mnreze], 600_d);
    EXPECT_EQ(main[skpzhb::mnblok], 0_d);
    EXPECT_EQ(main[skpzhb::mnpovo], 600_d);
    const Record fresh = books.header(outcome.planned);
    EXPECT_EQ(fresh[sypohb::ajmeno], session().gaktzamek);
    EXPECT_EQ(fresh[sypohb::zadaval], "NOVAK");
    EXPECT_EQ(DateTime(fresh[sypohb::datzada]).date(), Date(2026, 3, 5));
    EXPECT_EQ(books.header(order)[sypohb::spldat], completionBefore)
        << "the order that keeps the rest keeps its date";
}

/// The planning window over the first order, opened by its state action.
struct PlanSaveQuestions : CardPlant {
    PlanSaveQuestions() {
        books.addItem("CIP-B");
        Cursor headers = openHeaders(books.unitOf(order));
        headers.seek(order);
        headers.update({{sypohb::kodsest, "KP-DEBET"}});
        user.start([this] {
            StateActionCall call{order, true, "MATERIAL"};
            RunningChange change{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run("STKORVAMAT", call);
        });
    }

    QStringList chipItems() const {
        QStringList codes;
        for (const Record& line : books.lines(order))
            if (QString(line[skpzhb::kod]).trimmed() == "CIP-B")
                codes << line[skpzhb::mnoz].toString(0);
        return codes;
    }

    Value result;
    User user;
};

// Worked by hand: a contactless chip without counts is asked about in a box titled "Dotaz" whose default is
// Cancel, so Enter keeps the window with nothing written; answered OK, the save goes on and, the count being
// zero, adds no chip item.
TEST_F(PlanSaveQuestions, AChipWithoutCountsIsAskedWithCancelAsTheDefaultAndOkAddsNoItem) {
    user.retype("bcip", "CIP-B").press("TAB").click("Uložit");
    user.sees("Není zadán počet bezkontakních čipů.").sees("Opravdu chcete pokračovat?");
    EXPECT_EQ(user.title(), "Dotaz");
    user.press("ENTER");
    EXPECT_EQ(user.title(), "Plánování spotřeby materiálu");
    EXPECT_EQ(books.unitOf(order).open(vyspec::table).rowCount(), 0);

    user.click("Uložit").sees("Není zadán počet bezkontakních čipů.").click("OK");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_TRUE(chipItems().isEmpty());
}

// Worked by hand: the front plastic PVC-L of 21 + 29 sheets, drawn by the screen as the back's empty plastic
// of no sheets is, is one item of 50 for "SI". Planned again as PVC-N, the PVC-L item is cancelled (it stays,
// its key in lower case) and PVC-N gets an item of 50 of its own. That item removed by another user after the
// window loaded the plan: the next save, with an allowance of 39, adds a new item of 60 rather than writing
// none.
TEST_F(PlanSaveItems, AChangedPlasticCancelsItsItemAndOneGoneMeanwhileIsAddedAnew) {
    const auto plastic = [](const QString& code, const Decimal& allowance) {
        return [code, allowance](PlanValues& values) {
            values.plast.front = {code, 21, allowance};
            values.plast.back = {"", 0, 0};
            values.plast.frontWorkplace = 1;
            values.plast.backWorkplace = 1;
        };
    };
    ASSERT_TRUE(save(PlanPage::Plastics, plastic("PVC-L", 29)).saved());
    EXPECT_THAT(materials(order), ElementsAre("PVC-L 50.000 SI"));
    const QString first = materialKeys(order).value(0);

    ASSERT_TRUE(save(PlanPage::Plastics, plastic("PVC-N", 29)).saved());
    EXPECT_THAT(materials(order), ElementsAre("PVC-N 50.000 SI"));
    {
        Cursor items = vy().open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(first.toLower())) << "the cancelled item stays under its key in lower case";
        EXPECT_TRUE(items.record()[skpzhb::zruseno]);
        EXPECT_EQ(QString(items.record()[skpzhb::kod]).trimmed(), "PVC-L");
    }

    const LoadedPlan plan = loadPlan(vy(), books.header(order));
    {
        Cursor items = vy().open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(materialKeys(order).value(0)));
        items.remove();
    }
    PlanValues values = plan.values;
    plastic("PVC-N", 39)(values);
    ASSERT_TRUE(savePlan(vy(), {.order = order,
                                .page = PlanPage::Plastics,
                                .values = values,
                                .slots = plan.slots,
                                .serial = books.header(order)[sypohb::vcislo]})
                    .saved());
    EXPECT_THAT(materials(order), ElementsAre("PVC-N 60.000 SI"));
}

// Worked by hand: a new box of 200 goes to the spot-tacking, "LA"; the same box saved again after the window
// is opened anew is an update, which sends it to "01", still 200.
TEST_F(PlanSaveItems, ABoxGoesToTheSpotTackingWhenNewAndToTheStoreWhenUpdated) {
    const auto box = [](PlanValues& values) { values.plast.packaging[0] = {"KRABICE", 200}; };
    ASSERT_TRUE(save(PlanPage::Plastics, box).saved());
    EXPECT_THAT(materials(order), ElementsAre("KRABICE 200.000 LA"));
    const QStringList keys = materialKeys(order);
    ASSERT_TRUE(save(PlanPage::Plastics, box).saved());
    EXPECT_THAT(materials(order), ElementsAre("KRABICE 200.000 01"));
    EXPECT_EQ(materialKeys(order), keys) << "updated in place";
}

} // namespace
} // namespace tavelorn
