/*
 * Drives the spot-tacking consumption window through its boxes, messages and buttons, and compares
 * the order's records and item lines after saving with what was typed. A sheet count typed in sit0
 * makes the window propose the materials the order plans, and saving turns the boxes into BO-
 * records, issues, work lines and receipts. Tests that look at stock read detailedItems() first,
 * because the expected lines are told from the sample's own by comparison with that earlier list.
 * The last test enters the same window from a state action, where closing or saving decides the
 * outcome.
 */
#include "handles/vyspec.h"
#include "cards/card_menu.h"
#include "sample_plant.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// The sample plant's orders: DPJ-VYROBA plans its core plastic, both overlays and contactless chips at the
// spot-tacking LA; SPH-DEBET both overlays and the magnetic tape there, and its plastic at the print shop.
class Tacking : public SamplePlant {
protected:
    // Leaves the window open with no order chosen, so a test must call choose() before it reads an
    // order's boxes.
    void openFromMenu() { user.chooseByKeys(cardMenu({"Bodování", "Spotřeba materiálu"})); }

    /// The lines that the order has beyond those it had, without their keys.
    QStringList added(const DocumentNumber& order, const QStringList& before) const {
        QStringList lines;
        for (const QString& line : detailedItems(order)) {
            // Whole lines are compared, key included, so a planned line whose figures changed
            // counts as added as well as a new one. The key is cut off only afterwards, as the
            // text before the first space.
            if (!before.contains(line))
                lines << line.section(' ', 1);
        }
        return lines;
    }

    /// Permits so much of the order's planned line of an item.
    void permit(const DocumentNumber& order, const QString& code, int quantity) {
        // A planned line is found by the order's text at the start of its key together with the
        // item code. ASSERT_TRUE ends only this helper, so a missing line fails the test but the
        // caller runs on with nothing permitted.
        Cursor lines = books->unitOf(order).open(skpzhb::table, "cislopz");
        ASSERT_TRUE(lines.locate([&](const Record& line) {
            return line[skpzhb::cislopz].startsWith(order.text()) && line[skpzhb::kod] == code;
        }));
        lines.update({{skpzhb::mnpovo, quantity}});
    }

    // The window's list is searched by the start of another text, not by these numbers: SPH
    // chooses debit, DPJ-V transit and LETNA loyalty.
    const DocumentNumber debit{"VY0100000001"};
    const DocumentNumber transit{"VY0100000002"};
    const DocumentNumber loyalty{"VY0100000004"};
};

TEST_F(Tacking, TheSheetsOfAnOrderAreTackedAndItsMaterialIssuedByKeyboard) {
    const QStringList before = detailedItems(transit);
    openFromMenu();
    EXPECT_EQ(user.title(), "Spotřeba v rámci bodování");
    EXPECT_FALSE(user.isVisible("smena"));
    choose("DPJ-V");
    EXPECT_EQ(user.text("pl"), "PVC-JADRO");
    EXPECT_EQ(user.text("cippopis"), "Bezkontaktní čip s anténou");
    EXPECT_FALSE(user.isEnabled("mp0")) << "no tape planned";

    // TAB matters here: the proposals are read after the sheet count has been left. Ten sheets
    // propose 10 of each overlay, 10 plastic sheets and 10 × 18 = 180 chips; with roz0 checked the
    // chips fall to (10 − 3) × 18 = 126 and are the figure that is saved.
    user.retype("plast0", "100").retype("plast1", "100").retype("sit0", "10").press("TAB");
    EXPECT_EQ(user.text("pover0"), "10") << "one sheet of each overlay, as both are planned";
    EXPECT_EQ(user.text("zover0"), "10");
    EXPECT_EQ(user.text("pl0"), "10");
    EXPECT_EQ(user.text("cip0"), "180") << "18 chips a sheet";
    user.check("roz0");
    EXPECT_EQ(user.text("cip0"), "126") << "three run-in sheets carry none";
    user.retype("rezie0", "30").retype("podp", "2");
    user.picture(inRunFolder("bodovani.png"));
    user.pressAccessKey("Uložit");

    EXPECT_THAT(records(transit),
                ElementsAre("BO-LIC 100 _SPRAVCE 20.01.2026", "BO-RUB 100 _SPRAVCE 20.01.2026",
                            "BO-SIT 10 _SPRAVCE 20.01.2026"))
        << "booked for the user at the computer's date, with no shift";
    const QStringList after = detailedItems(transit);
    ASSERT_EQ(after.size(), before.size() + 7);
    EXPECT_EQ(after[1].section(' ', 1), "PVC-JADRO 10.000/10.000 1.00 10.00")
        << "the planned plastic consumed";
    EXPECT_EQ(after[4].section(' ', 1), "CIP-BEZK 126.000/126.000 1.00 126.00") << "the planned chips";
    for (const int unchanged : {0, 2, 3, 5})
        EXPECT_EQ(after[unchanged], before[unchanged])
            << "the print plastic, the planned overlays, the product";
    // Nine entries for seven new lines, as the two changed planned lines are returned too. Work is
    // in hours: the 30 minutes of rezie0 give 0.5 × 600 = 300 and 0.5 × 240 = 120, while ten
    // sheets count as ten minutes, 0.167 h, giving 100 and 40. The 2 typed in podp come back as a
    // receipt.
    EXPECT_THAT(added(transit, before),
                ElementsAre("PVC-JADRO 10.000/10.000 1.00 10.00", "CIP-BEZK 126.000/126.000 1.00 126.00",
                            "OVERLAY-LIC 10.000/10.000 1.00 10.00", "OVERLAY-RUB 10.000/10.000 1.00 10.00",
                            "3-11 0.500/0.500 600.00 300.00 LA>L1", "3-11 0.167/0.167 600.00 100.00 L1>",
                            "3-01 0.500/0.500 240.00 120.00 LA>", "3-01 0.167/0.167 240.00 40.00 L1>",
                            "ODPADPLAST1 2.000/2.000 1.00 2.00 příjem"));
    EXPECT_EQ(user.text("doklad"), "");

    // Choosing the order again reads back what was saved, in boxes separate from those for entry:
    // plast2 and plast3 hold the sums of plast0 and plast1, and sit1 that of sit0.
    choose("DPJ-V");
    EXPECT_EQ(user.text("plast2"), "100");
    EXPECT_EQ(user.text("plast3"), "100");
    EXPECT_EQ(user.text("sit1"), "10");
    EXPECT_EQ(user.text("r0"), "30") << "the production overhead booked at LA";
    EXPECT_EQ(user.text("pover1"), "10");
    EXPECT_EQ(user.text("cip1"), "126");
    EXPECT_EQ(user.text("podp3"), "2");
}

TEST_F(Tacking, TheSheetsTackedProposeWhatEachPlannedMaterialTakes) {
    // A further front overlay row in the plan of LETNA makes two a sheet, which is why that case
    // expects 20 for ten sheets where the others expect 10.
    books->unitOf(loyalty)
        .open(vyspec::table)
        .insert({{vyspec::doklad, loyalty},
                 {vyspec::typ, "POVER"},
                 {vyspec::kod, "OVERLAY-LIC"},
                 {vyspec::nrrec, 99}});
    // The proposed values stand in the order in which the loop below reads the boxes; both lists
    // must change together. The tape box shows three decimals, so none is "0,000" and not "0".
    struct Case {
        const char* order;
        bool runIn;
        QStringList proposed; // front overlay, back overlay, tape, chips, plastic
    };
    const Case cases[]{
        {"DPJ-V", false, {"10", "10", "0,000", "180", "10"}},
        {"DPJ-V", true, {"10", "10", "0,000", "126", "10"}},
        {"SPH", false, {"10", "10", "18,000", "0", "0"}},
        {"LETNA", false, {"20", "0", "0,000", "0", "0"}},
    };
    openFromMenu();
    for (const Case& c : cases) {
        choose(c.order);
        if (c.runIn)
            user.check("roz0");
        user.retype("sit0", "10").press("TAB");
        QStringList proposed;
        for (const char* field : {"pover0", "zover0", "mp0", "cip0", "pl0"})
            proposed << user.text(field);
        EXPECT_EQ(proposed, c.proposed) << c.order << (c.runIn ? " with run-in sheets" : "");
        // One window serves all the cases in turn, so the run-in box is cleared before the next
        // order is chosen.
        if (c.runIn)
            user.check("roz0", false);
    }
    // SPH-DEBET plans its plastic at the print shop only.
    choose("SPH");
    EXPECT_EQ(user.text("pl"), "");
    EXPECT_FALSE(user.isEnabled("pl0"));
    EXPECT_FALSE(user.isEnabled("cip0")) << "its chips are glued, not tacked";
}

// Two kinds of message are told apart by what follows OK: a negative figure sends the focus back
// to its box, while more tape than is available is reported and the 5000 stays.
TEST_F(Tacking, AConsumptionIsCheckedWhereItIsTyped) {
    openFor({"Bodování", "Spotřeba materiálu"}, "SPH");
    user.retype("mp0", "-1").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "mp0");
    user.retype("mp0", "5000").press("TAB").sees("Uvedené množství není k dispozici.").click("OK");
    EXPECT_EQ(user.text("mp0"), "5000,000") << "only pointed out";
    user.retype("rezie0", "-5").press("TAB").sees("Množství musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "rezie0");
}

TEST_F(Tacking, WhatIsMissingIsAskedForAndAPlannedMaterialLeftAtZeroIsStillIssued) {
    const QStringList before = detailedItems(debit);
    openFor({"Bodování", "Spotřeba materiálu"}, "SPH");
    user.click("Uložit").sees("Není zadáno množství sbodovaných šitů.").click("Zrušit");
    user.retype("sit0", "12").press("TAB");
    for (const char* field : {"pover0", "zover0", "mp0"})
        user.retype(field, "0");
    // The questions come one after another: front overlay, back overlay, tape. Cancelling at the
    // third, after two were accepted, shows that nothing is written until the last one is
    // answered.
    user.click("Uložit").sees("Není zadána spotřeba overlay pro líc.").click("OK");
    user.sees("Není zadána spotřeba overlay pro rub.").click("OK");
    user.sees("Není zadána spotřeba magnetické pásky.").click("Zrušit");
    EXPECT_THAT(records(debit), ElementsAre());
    EXPECT_EQ(detailedItems(debit), before);

    user.click("Uložit").sees("Není zadána spotřeba overlay pro líc.").click("OK");
    user.sees("Není zadána spotřeba overlay pro rub.").click("OK");
    user.sees("Není zadána spotřeba magnetické pásky.").click("OK");
    user.sees("Není zadána doba zpracování.").click("OK");
    EXPECT_THAT(records(debit), ElementsAre("BO-SIT 12 _SPRAVCE 20.01.2026"));
    // Accepted zeros still give an issue line of 0.000 for each planned material. With no overhead
    // typed its two work lines are zero as well, while 12 sheets count as 12 minutes: 0.2 × 600 =
    // 120 and 0.2 × 240 = 48.
    EXPECT_THAT(added(debit, before),
                ElementsAre("OVERLAY-LIC 0.000/0.000 1.00 0.00", "OVERLAY-RUB 0.000/0.000 1.00 0.00",
                            "MP-HICO 0.000/0.000 1.00 0.00", "3-11 0.000/0.000 600.00 0.00 LA>L1",
                            "3-11 0.200/0.200 600.00 120.00 L1>", "3-01 0.000/0.000 240.00 0.00 LA>",
                            "3-01 0.200/0.200 240.00 48.00 L1>"));
}

TEST_F(Tacking, APlannedLineThatIsPermittedIsUsedFirstAndOneLeftAtZeroKeepsThePlan) {
    permit(transit, "PVC-JADRO", 40);
    permit(transit, "CIP-BEZK", 1800); // every chip
    // Read after both permits, so that the releases themselves do not show up as changes in
    // added().
    const QStringList before = detailedItems(transit);
    openFor({"Bodování", "Spotřeba materiálu"}, "DPJ-V");
    user.retype("sit0", "5").press("TAB").retype("pover0", "0").retype("zover0", "0").retype("rezie0", "6");
    user.click("Uložit").sees("Není zadána spotřeba overlay pro líc.").click("OK");
    user.sees("Není zadána spotřeba overlay pro rub.").click("OK");
    // The 5 sheets tacked take 5 of the 40 core sheets released, and 5 × 18 = 90 of the 1,800 chips released:
    // each planned line keeps what was used of its release, 100 − 35 = 65 planned of which 5 go out, and
    // 90 of 90, the rest of the release taken back; nothing is issued beside them a second time.
    EXPECT_THAT(added(transit, before),
                IsSupersetOf({"PVC-JADRO 65.000/5.000 1.00 65.00", "CIP-BEZK 90.000/90.000 1.00 90.00"}));
    QStringList planned = before.mid(0, 6);
    planned[1] = before[1].section(' ', 0, 0) + " PVC-JADRO 65.000/5.000 1.00 65.00";
    planned[4] = before[4].section(' ', 0, 0) + " CIP-BEZK 90.000/90.000 1.00 90.00";
    EXPECT_EQ(detailedItems(transit).mid(0, 6), planned) << "the other planned lines stay";
    EXPECT_EQ(detailedItems(transit).size(), before.size() + 6) << "the two overlays and four work lines";

    // A sheet count of none leaves the planned lines as they stand.
    const QStringList second = detailedItems(transit);
    // Plastic alone is saved without a question about the sheets, and only its own record is
    // added.
    choose("DPJ-V");
    user.retype("plast0", "50").press("TAB").click("Uložit");
    EXPECT_EQ(records(transit).last(), "BO-LIC 50 _SPRAVCE 20.01.2026");
    EXPECT_EQ(detailedItems(transit).mid(0, 6), second.mid(0, 6));
}

TEST_F(Tacking, AStateOpensTheWindowForItsOrderAndIsWrittenOnlyOnceSaved) {
    // The change is a local that the call points to. That holds because run() returns only when
    // the window is closed or saved, so the local outlives the window; for the same reason result
    // may be read only after the closing click.
    const auto run = [this] {
        StateActionCall call{transit, true, "BODOVANI"};
        RunningChange change{.krokstavu = 1};
        call.change = &change;
        return stateActions().run("STKORVAMAGP", call);
    };
    Value result;
    user.start([&] { result = run(); });
    EXPECT_EQ(user.title(), "Spotřeba v rámci bodování");
    EXPECT_EQ(user.text("doklad"), transit.text());
    EXPECT_EQ(user.text("pl"), "PVC-JADRO") << "the order's plan at once";
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);

    // A second run starts afresh after the refusal, and the single record expected below shows
    // that the refused one left nothing behind.
    user.start([&] { result = run(); });
    user.retype("plast0", "20").press("TAB").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_THAT(records(transit), ElementsAre("BO-LIC 20 _SPRAVCE 20.01.2026"));
}

} // namespace
} // namespace tavelorn
