/*
 * Follows a pass of the press from its counters to what it writes: sheets are the end counter less
 * the start counter, and they become measures, a run row and issued plastics on the order. Most
 * tests enter a Pass in the window, pick a shift and save, then compare those three. The state
 * action test checks that the outcome depends on how the window is left, and the last test calls
 * sheetIssues directly, without a window.
 */
#include "cards/printing/print_material.h"
#include "platform/formula/registry.h"
#include "print_plant.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// The front counter gives 1130 - 1000 = 130 sheets and the back 620 - 500 = 120. The plastic
// issued is 130 - 3 = 127 for the front, which bears the whole two-sided waste, and the full 120
// for the back.
TEST_F(PrintPlant, APassOnCleanSheetsIssuesItsPlasticsAndTakesBackItsWaste) {
    openFromMenu();
    EXPECT_EQ(user.title(), "Spotřeba materiálu v rámci tisku");
    choose("K2026-010");
    // The start counter is carried to the end counter while that is empty.
    user.type("ppocs", "1000").press("TAB");
    EXPECT_EQ(user.text("pkons"), "1000");
    // A Pass lists front start and end, back start and end, podp, proz, plic, prub and last the
    // minutes. Left out, the minutes are 60, as TI-DOBA shows below.
    enter({"1000", "1130", "500", "620", "4", "3", "100", "90"});
    EXPECT_EQ(user.text("psity"), "130");
    EXPECT_EQ(user.text("zsity"), "120");
    user.type("pripr", "10").pick("smena", "R").click("Uložit");

    // The measures split the two-sided waste evenly, unlike the plastics: 130 - 1.5 = 128.5 fronts
    // and 120 - 1.5 = 118.5 backs. The one-sided waste of 4 is recorded but not deducted.
    EXPECT_THAT(measures(plastic),
                ElementsAre("TI-SULIC 100.0", "TI-SURUB 90.0", "TI-DOBA 60.0", "TI-PRIPR 10.0",
                            "TI-LIC 128.5", "TI-RUB 118.5", "TI-ODPAD2 3.0", "TI-ODPAD1 4.0"));
    EXPECT_THAT(runs(plastic), ElementsAre("TI 1000 1130 500 620 4 3 100 90 1-_SPRAVCE"));
    // The front plastic less the two-sided waste of a plastic card; of the waste issued, only what is free.
    EXPECT_THAT(items(plastic),
                ElementsAre("PVC-LIC 127.000 1.00 127.00", "PVC-RUB 120.000 1.00 120.00",
                            "PAPIR 200.000 1.00 200.00", "KPKARTA 1000.000 0.00 0.00 příjem",
                            "3-11 1.000 200.00 200.00", "3-01 1.000 100.00 100.00",
                            "ODPADPLAST1 4.000 1.00 4.00 příjem", "ODPADPLAST1 1.000 1.00 1.00",
                            "ODPADPLAST2 3.000 1.00 3.00 příjem"));
    EXPECT_EQ(user.text("doklad"), "") << "ready for the next order";

    // A pass over printed sheets issues no material and counts in no net consumption.
    choose("K2026-010");
    EXPECT_EQ(user.text("plic1"), "100");
    EXPECT_EQ(user.text("proz1"), "3");
    // The window shows whole sheets, so the waste of 3 is split into 1 and 2: 130 - 1 = 129 here
    // and 120 - 2 = 118 for the back. Together they still make the 247 of the two measures.
    EXPECT_EQ(user.text("plic2"), "129") << "the smaller half of an odd waste";
    EXPECT_EQ(user.text("prub2"), "118");
    enter({"1130", "1250", "620", "620", "0", "0", "0", "0", "30"});
    // One step down the list selects the type that the run row stores as 2 instead of 1.
    user.tabTo("typtisku").press("DOWN");
    EXPECT_EQ(user.text("typtisku"), "Tisk na již potištěné šity");
    user.pick("smena", "O").click("Uložit");
    EXPECT_EQ(runs(plastic).last(), "TI 1130 1250 620 620 0 0 0 0 2-_SPRAVCE");
    // Nine lines from the first pass plus 3-11 and 3-01 for the 30 minutes.
    EXPECT_EQ(items(plastic).size(), 11) << "only the overhead";
    choose("K2026-010");
    // Still 129 although the second pass ran 120 more fronts through the press.
    EXPECT_EQ(user.text("plic2"), "129");
    user.picture(inRunFolder("tisk.png"));
}

TEST_F(PrintPlant, RefusesWhatCannotBeSavedAndWritesNothing) {
    openFromMenu();
    user.click("rezie0").sees("Zadejte číslo zakázky").click("OK");
    EXPECT_NE(user.focus(), "rezie0");
    choose("K2026-010");
    user.type("podp", "-1").press("TAB").sees("Hodnota musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "podp");
    // A valid value again, so that the refused one does not interfere with the cases that follow.
    user.type("podp", "0");
    // The case without a shift must stay first: the cases share one window, and nothing in the
    // loop clears a shift once it is picked.
    const struct {
        Pass pass;
        QString shift, message;
    } cases[]{
        {{"100", "300", "0", "0"}, "", "Je třeba zadat typ směny."},
        {{"100", "200", "0", "0", "0", "0", "0", "0", "0"}, "R", "Není zadána doba zpracování."},
        {{"100", "100", "0", "0"}, "R", "Je třeba zadat stavy počítadel."},
        {{"1200", "1150", "0", "0"}, "R", "Počítadlo na konci nesmí být menší než počítadlo na počátku."},
    };
    for (const auto& [pass, shift, message] : cases) {
        enter(pass);
        if (!shift.isEmpty())
            user.pick("smena", shift);
        user.click("Uložit").sees(message).click("OK");
        EXPECT_THAT(measures(plastic), ElementsAre()) << message;
        EXPECT_THAT(runs(plastic), ElementsAre()) << message;
        // Four is the number of lines the order was planned with.
        EXPECT_EQ(items(plastic).size(), 4) << message;
    }
}

TEST_F(PrintPlant, TooFewSheetsForTheRunOnlyWarn) {
    // 1,000 cards need 112 printed sheets, net of the waste.
    openFromMenu(plastic.text());
    // Exactly enough: 60 + 54 sheets less 1 + 1 of waste is 112. One back fewer in the second pass
    // gives 111 and the warning, so a pass is judged by itself and not together with the sheets
    // printed before.
    enter({"0", "60", "0", "54", "1", "1"});
    user.pick("smena", "R").click("Uložit");
    EXPECT_EQ(runs(plastic).size(), 1);
    openFromMenu(plastic.text());
    enter({"0", "60", "0", "53", "1", "1"});
    user.pick("smena", "R").click("Uložit");
    user.sees("Zadáváte nedostatečné množství potištěných plastů.").click("OK");
    // The warning comes with the pass saved all the same, hence the second run.
    EXPECT_EQ(runs(plastic).size(), 2);
}

TEST_F(PrintPlant, AStateOfPrintingIsWrittenOnlyOnceThePassIsSaved) {
    const auto run = [this] {
        StateActionCall call{plastic, true, "TISK"};
        RunningChange change{.krokstavu = 1};
        // The call holds only a pointer to this local, which stays valid because run returns after
        // the window is done.
        call.change = &change;
        return stateActions().run("STKORVATISK", call);
    };
    // Declared outside the lambda because it is assigned only when the window is left, after start
    // has already handed control back to the test.
    Value result;
    user.start([&] { result = run(); });
    EXPECT_EQ(user.title(), "Spotřeba materiálu v rámci tisku");
    EXPECT_EQ(user.text("doklad"), plastic.text());
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
    user.start([&] { result = run(); });
    enter({"0", "150", "0", "0"});
    user.pick("smena", "R").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(runs(plastic).size(), 1);
}

/// The material of a pass by the order's plan and product: front sheets 10, back sheets 6, waste -2.
TEST_F(PrintPlant, APassConsumesTheMaterialOfItsPlan) {
    // With one plastic planned, KPKARTA puts both sides on it, 10 + 6 - 2 = 14, but KSKARTA only
    // the front, 10 - 2 = 8. With two, the front bears the waste, 8 and 6, and equal codes merge
    // into one issue of 14. A back plastic alone bears the waste itself, 6 - 2 = 4. For paper,
    // porident 250 halves the 10 fronts to 5, while 99 leaves them at 10.
    const struct {
        QString product;
        std::vector<std::pair<QString, QString>> plan;
        Decimal parts;
        QStringList issued;
    } cases[]{
        {"KPKARTA", {{"PPLAST", "PVC-LIC"}}, 0, {"PVC-LIC 14"}},
        {"KPKARTA", {{"PPLAST", "PVC-LIC"}, {"ZPLAST", "PVC-RUB"}}, 0, {"PVC-LIC 8", "PVC-RUB 6"}},
        {"KPKARTA", {{"POPLAST", "PVC-LIC"}, {"ZOPLAST", "PVC-LIC"}}, 0, {"PVC-LIC 14"}},
        {"KSKARTA", {{"PPLAST", "PVC-LIC"}}, 0, {"PVC-LIC 8"}},
        {"KARTA", {{"ZPLAST", "PVC-RUB"}}, 0, {"PVC-RUB 4"}},
        {"KARTA", {{"PAPIR", "PAPIR"}}, 250, {"PAPIR 5"}},
        {"KARTA", {{"PAPIR", "PAPIR"}}, 99, {"PAPIR 10"}},
        {"KARTA", {}, 0, {}},
    };
    books.addItem("KSKARTA");
    int serial = 20;
    for (const auto& [product, plan, parts, issued] : cases) {
        // A fresh order with its own S/N for each case, so that no plan carries over into the
        // next.
        const DocumentNumber order = printOrder(product, plan, QString("K2026-%1").arg(++serial));
        Cursor headers = openHeaders(books.unitOf(order));
        headers.seek(order);
        // Must come before sheetIssues, which is handed the header record as it stands after this
        // update.
        headers.update({{sypohb::porident, parts}});
        QStringList got;
        for (const SheetIssue& issue : sheetIssues(books.unitOf(order), headers.record(), {10, 6, -2}))
            got << issue.code + " " + issue.quantity.toString(0);
        EXPECT_EQ(got, issued) << product << " " << plan.size();
    }
}

} // namespace
} // namespace tavelorn
