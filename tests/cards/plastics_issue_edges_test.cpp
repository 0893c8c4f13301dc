#include "card_plant.h"
#include "cards/records/material_plan.h"
#include "cards/records/plan_figures.h"
#include "platform/formula/registry.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::UnorderedElementsAre;

/// The first order plans the chip CHIP, with an open line of 5,000, and the plastic PVC-X on the front (120 +
/// 8 sheets) and as its other front plastic (30 + 2); the order has no line of PVC-X. The main store holds
/// 800 PVC-X at 5 and 6,000 chips at 2.
struct PlasticsIssueEdges : CardPlant {
    PlasticsIssueEdges() {
        books.addItem("CHIP");
        books.addItem("PVC-X");
        books.write("FP", {{"PVC-X", 800, 5}, {"CHIP", 6000, 2}});
        books.add(order, {{"CHIP", 5000, 0}});
        MaterialPlan plan(books.unitOf(order));
        plan.append(order, "BCIP", "CHIP", packed(CountedFigures{.count = 1000}));
        plan.append(order, "PPLAST", "PVC-X", packed(SheetFigures{.minimum = 120, .allowance = 8}));
        plan.append(order, "POPLAST", "PVC-X", packed(SheetFigures{.minimum = 30, .allowance = 2}));
    }

    void openAndChoose(const QString& serial = "K2026-001") {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvavydcip", "stkorvavydcip"}); });
        user.type("vcislo", serial).press("TAB");
    }
    void choose(const QString& serial) { user.retype("vcislo", serial).press("TAB"); }

    /// The order's live material lines, without its product and its own plastic.
    QStringList materials() const {
        QStringList rows = items(order);
        rows.removeIf(
            [](const QString& row) { return row.startsWith("KARTA ") || row.startsWith("PLAST "); });
        return rows;
    }

    Record chipLine() const {
        for (const Record& line : books.lines(order))
            if (QString(line[skpzhb::kod]).trimmed() == "CHIP" && !line[skpzhb::skstr])
                return line;
        ADD_FAILURE() << "no chip line";
        return {};
    }

    User user;
};

// Worked by hand: without an open line of PVC-X, 300 on the front and 100 on the other front plastic are two
// new issues; without an earlier issue of PVC-X on the order the unit price is 1, so each amount equals its
// quantity.
TEST_F(PlasticsIssueEdges, OneCodeOnTwoRowsWithoutAnOpenLineMakesTwoIssues) {
    openAndChoose();
    EXPECT_EQ(user.text("pl10"), "128");
    EXPECT_EQ(user.text("pl30"), "32");
    user.retype("pl10", "300").press("TAB").retype("pl30", "100").press("TAB").click("Uložit");
    EXPECT_THAT(materials(), UnorderedElementsAre("CHIP 5000.000 0.00 0.00", "PVC-X 300.000 1.00 300.00",
                                                  "PVC-X 100.000 1.00 100.00"));
}

// Worked by hand: a chip of -50 is warned about as plastic taken in and becomes a return of 50 at a unit
// price of 1 (a chip count must be above 0 to be available, so the availability warning follows), while the
// open line of 5,000 stays as it was planned.
TEST_F(PlasticsIssueEdges, ANegativeChipCountIsWarnedAboutAndTakenBackBesideTheOpenLine) {
    openAndChoose();
    user.retype("cip0", "-50")
        .press("TAB")
        .sees("Pozor zadáváte množství <0.")
        .sees("Přijímáte plasty na sklad.");
    EXPECT_EQ(user.title(), "Chyba");
    user.click("OK").sees("Uvedené množství není k dispozici.").click("OK");
    user.retype("pl10", "0").press("TAB").retype("pl30", "0").press("TAB").click("Uložit");
    EXPECT_THAT(materials(),
                UnorderedElementsAre("CHIP 5000.000 0.00 0.00", "CHIP 50.000 1.00 -50.00 příjem"));
    EXPECT_EQ(chipLine()[skpzhb::mnobje], 5000_d) << "the open line is not touched by a return";
}

// Worked by hand: the open chip line is sought again at the save. Booked in part by another user after the
// window loaded it (100 of it booked), it is no open line any more: the 5,000 entered become a new issue at
// a unit price of 1, and the booked line keeps its quantity.
TEST_F(PlasticsIssueEdges, AChipLineBookedMeanwhileIsLeftAndTheCountBecomesANewIssue) {
    openAndChoose();
    EXPECT_EQ(user.text("cip0"), "5000");
    {
        Cursor lines = books.unitOf(order).open(skpzhb::table, "cislopz");
        lines.seek(chipLine()[skpzhb::cislopz]);
        lines.update({{skpzhb::mnozuc, 100}});
    }
    user.retype("pl10", "0").press("TAB").retype("pl30", "0").press("TAB").click("Uložit");
    EXPECT_THAT(materials(), UnorderedElementsAre("CHIP 5000.000 0.00 0.00", "CHIP 5000.000 1.00 5000.00"));
}

// Worked by hand: after a save the rows are empty for the next order; the second order, which has no plan,
// shows no codes and leaves every quantity disabled. A plan row cancelled since is not loaded: the first
// order chosen again shows the front plastic replaced by PVC-Y of 40 sheets.
TEST_F(PlasticsIssueEdges, AfterASaveTheRowsAreEmptyAndAnotherOrderShowsOnlyItsOwnPlan) {
    openAndChoose();
    user.retype("pl10", "0").press("TAB").retype("pl30", "0").press("TAB").retype("cip0", "0").press("TAB");
    user.sees("Uvedené množství není k dispozici.").click("OK");
    user.click("Uložit");
    EXPECT_EQ(user.text("cip"), "");
    EXPECT_EQ(user.text("pl1"), "");
    EXPECT_EQ(user.text("pl10"), "0");
    EXPECT_EQ(user.text("cip0"), "0");
    EXPECT_TRUE(user.isEnabled("vcislo"));

    choose("K2026-002");
    for (const char* code : {"cip", "pl1", "pl2", "pl3", "pl4", "pa1"})
        EXPECT_EQ(user.text(code), "") << code;
    for (const char* quantity : {"cip0", "pl10", "pl20", "pl30", "pl40", "pa0"})
        EXPECT_FALSE(user.isEnabled(quantity)) << quantity;

    books.addItem("PVC-Y");
    MaterialPlan plan(books.unitOf(order));
    plan.cancel(*plan.active(order, "PPLAST"));
    plan.append(order, "PPLAST", "PVC-Y", packed(SheetFigures{.minimum = 40}));
    choose("K2026-001");
    EXPECT_EQ(user.text("pl1"), "PVC-Y");
    EXPECT_EQ(user.text("pl10"), "40");
    EXPECT_TRUE(user.isReadOnly("pl1") || !user.isEnabled("pl1"));
    EXPECT_TRUE(user.isReadOnly("pl1popis") || !user.isEnabled("pl1popis"));
}

// Worked by hand: 300 PVC-X issued first are booked from the store's layer at 5. Chosen again, a return of
// 100 takes its unit price from that earlier issue of the order: 5, so the return is worth -500.
TEST_F(PlasticsIssueEdges, AReturnTakesTheUnitPriceOfTheOrdersEarlierIssue) {
    openAndChoose();
    user.retype("pl10", "300").press("TAB").retype("pl30", "0").press("TAB").click("Uložit");
    choose("K2026-001");
    user.retype("cip0", "0").press("TAB").sees("Uvedené množství není k dispozici.").click("OK");
    user.retype("pl10", "-100").press("TAB").sees("Přijímáte plasty na sklad.").click("OK");
    if (user.isAsked("Uvedené množství není k dispozici."))
        user.click("OK");
    user.retype("pl30", "0").press("TAB").click("Uložit");
    EXPECT_TRUE(materials().contains("PVC-X 100.000 5.00 -500.00 příjem"))
        << materials().join(", ").toStdString();
}

// The window as its table gives it: "Výdej plastů a bezkontaktních čipů" with its six rows; the codes and
// descriptions only shown; the quantities open where the plan has a code, whole numbers of eight positions,
// the largest 99999999, a ninth digit not standing. The chip's open line of 5,000 is shown and, saved as it
// stands, is permitted whole (the store's 6,000 deliver it at once) with nothing left ordered.
TEST_F(PlasticsIssueEdges, TheRowsStandUnderTheirCaptionsAndTheQuantitiesTakeEightPositions) {
    openAndChoose();
    EXPECT_EQ(user.title(), "Výdej plastů a bezkontaktních čipů");
    for (const char* caption :
         {"Spotřeba čipů", "Plast líc", "Plast rub", "Jiný plast líc", "Jiný plast rub", "Papír"})
        user.sees(caption);
    for (const char* shown : {"cip", "pl1", "pl3", "cippopis", "pl1popis"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    for (const char* open : {"cip0", "pl10", "pl30"})
        EXPECT_TRUE(user.isEnabled(open)) << open;
    for (const char* shut : {"pl20", "pl40", "pa0"})
        EXPECT_FALSE(user.isEnabled(shut)) << shut << " of a row without a code";
    EXPECT_EQ(user.text("cip0"), "5000");
    user.retype("pl10", "99999999").press("TAB");
    while (user.isAsked("není k dispozici"))
        user.click("OK");
    EXPECT_EQ(user.text("pl10"), "99999999");
    user.retype("pl10", "123456789").press("TAB");
    while (user.isAsked("není k dispozici") || user.isAsked("nevejde"))
        user.click("OK");
    EXPECT_TRUE(user.text("pl10") != "123456789" || user.focus() == "pl10") << "a ninth digit is let through";
    user.retype("pl10", "0").press("TAB").retype("pl30", "0").press("TAB");
    while (user.isAsked("není k dispozici"))
        user.click("OK");
    user.click("Uložit");
    const Record chip = chipLine();
    EXPECT_EQ(chip[skpzhb::mnoz], 5000_d);
    EXPECT_EQ(chip[skpzhb::mnpovo] + chip[skpzhb::dodano], 5000_d) << "permitted whole, delivered at once";
    EXPECT_EQ(chip[skpzhb::mnobje], 0_d);
}

} // namespace
} // namespace tavelorn
