#include "card_plant.h"
#include "cards/records/material_plan.h"
#include "cards/records/plan_figures.h"
#include "core/look_ups/available_stock.h"
#include "platform/formula/registry.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The first order plans the chip CHIP, which it has an open line of 5,000 for, the plastic PLAST on the
/// front (120 sheets and 8 of allowance) and as its other front plastic, a back plastic without a code, and
/// paper that is not a stock item.
struct PlasticsIssue : CardPlant {
    PlasticsIssue() {
        books.addItem("CHIP");
        books.write("FP", {{"PLAST", 800, 10}, {"CHIP", 6000, 2}});
        books.add(order, {{"CHIP", 5000, 0}});
        MaterialPlan plan(books.unitOf(order));
        plan.append(order, "BCIP", "CHIP", packed(CountedFigures{.count = 1000}));
        plan.append(order, "PPLAST", "PLAST", packed(SheetFigures{.minimum = 120, .allowance = 8}));
        plan.append(order, "POPLAST", "PLAST", packed(SheetFigures{.minimum = 30, .allowance = 2}));
        plan.append(order, "ZPLAST", "", packed(SheetFigures{.minimum = 50}));
        plan.append(order, "PAPIR", "NEZNAMY", packed(SheetFigures{.minimum = 10}));
    }

    void openAndChoose() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvavydcip", "stkorvavydcip"}); });
        user.type("vcislo", "K2026-001").press("TAB");
    }

    User user;
};

TEST_F(PlasticsIssue, LoadsThePlanAndMakesTheOpenLinesWhatIsIssued) {
    openAndChoose();
    EXPECT_EQ(user.title(), "Výdej plastů a bezkontaktních čipů");
    EXPECT_FALSE(user.isVisible("smena"));
    EXPECT_EQ(user.text("cip"), "CHIP");
    EXPECT_EQ(user.text("cip0"), "5000") << "the chip's open line";
    EXPECT_EQ(user.text("pl10"), "128") << "minimum sheets and allowance";
    EXPECT_EQ(user.text("pl30"), "32");
    EXPECT_FALSE(user.isEnabled("pl20")) << "a plan row without a code";
    EXPECT_EQ(user.text("pa1"), "NEZNAMY");
    EXPECT_EQ(user.text("pa1popis"), "");
    user.picture(inRunFolder("vydej_plastu.png"));

    user.type("pl10", "300").type("pl30", "100").click("Uložit");
    // Both front plastics add up on the one open line; the chip's line is permitted as it stands; the paper
    // is no stock item and writes nothing.
    EXPECT_THAT(items(order),
                testing::UnorderedElementsAre("KARTA 1000.000 0.00 0.00 příjem",
                                              "PLAST 400.000 10.00 4000.00", "CHIP 5000.000 0.00 0.00"));
    for (const Record& line : books.lines(order)) {
        if (line[skpzhb::hlav])
            continue;
        EXPECT_EQ(line[skpzhb::mnpovo] + line[skpzhb::dodano], line[skpzhb::mnoz]) << "all of it permitted";
        EXPECT_EQ(line[skpzhb::mnobje], 0) << "nothing of it ordered";
    }
}

TEST_F(PlasticsIssue, ANegativeQuantityTakesThePlasticBackAndLeavesTheOpenLine) {
    openAndChoose();
    user.type("cip0", "0").press("TAB").sees("Uvedené množství není k dispozici.").click("OK");
    user.type("pl10", "-200").press("TAB").sees("Přijímáte plasty na sklad.").click("OK");
    user.type("pl30", "0").click("Uložit");
    // No earlier issue of the plastic on the order: a unit price of 1.
    EXPECT_THAT(items(order), testing::UnorderedElementsAre(
                                  "KARTA 1000.000 0.00 0.00 příjem", "PLAST 50.000 10.00 500.00",
                                  "CHIP 5000.000 0.00 0.00", "PLAST 200.000 1.00 -200.00 příjem"));
}

TEST_F(PlasticsIssue, AQuantityAboveTheStockIsOnlyWarnedAbout) {
    openAndChoose();
    user.type("pl10", "5000").press("TAB").sees("Uvedené množství není k dispozici.").click("OK");
    EXPECT_EQ(user.focus(), "pl30") << "the value stands";
}

TEST_F(PlasticsIssue, AWindowOpenedForAnOrderLoadsItsPlanAndIssuesIt) {
    Value result;
    user.start([&] {
        result = registry().call("GENKORVAOBJEKT", {"wvydcip", "stkorvavydcip", order.text(), ""});
    });
    EXPECT_EQ(user.text("pl10"), "128");
    user.click("Uložit");
    EXPECT_EQ(result, Value(true));
    EXPECT_THAT(items(order), testing::Contains("PLAST 160.000 10.00 1600.00"))
        << "128 and 32 on the open line";
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

class PlasticsIssueMenu : public SamplePlant {};

// The sample's main store holds the 1,800 contactless chips of the transport company's passes, which the
// window issues from there; a quantity above them is told with the item, the store and what it has.
TEST_F(PlasticsIssueMenu, IssuesTheSamplesChipsFromTheMainStore) {
    const DocumentNumber passes("VY0100000002");
    openFor({"Zakázky, plánování a expedice", "Výdej plastů a bezkontaktních čipů"}, "DPJ-VYROBA");
    EXPECT_EQ(user.title(), "Výdej plastů a bezkontaktních čipů");
    EXPECT_EQ(user.text("cip"), "CIP-BEZK");
    EXPECT_EQ(user.text("popis"), "Bezkontaktní průkazky, výroba nepersonalizovaných karet");
    EXPECT_TRUE(user.showsWholeText("popis")) << "the order's description, read-only, is shown whole";
    EXPECT_TRUE(user.showsWholeText("nazev"));
    user.picture(inRunFolder("vydej_cipu.png"));
    user.retype("cip0", "1801").press("TAB");
    user.sees("Uvedené množství není k dispozici.\nZboží CIP-BEZK na lokaci 01: k dispozici 1 800 ks.")
        .click("OK");
    user.retype("cip0", "1800").press("TAB");
    EXPECT_FALSE(user.isMenuOpen());
    user.pressAccessKey("Uložit");
    EXPECT_EQ(availableStock(books->unitOf(passes), "01", "CIP-BEZK"), 0_d) << "all 1,800 gone to the order";
}

} // namespace
} // namespace tavelorn
