// Cards issued to an order of the sample card plant at its state of additional issue: the cards of the
// transport company lie at S1 under the job DPJ-PRUKAZ (1,500), last year's overproduction under SPH-KREDIT
// (120).

#include "cards/stock/additional_issue.h"
#include "handles/skstsc.h"
#include "sample_plant.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

TEST(JobOfSerial, CutsOnlyADateInParenthesesOffTheEnd) {
    // Only the full form with two-digit day and month and a four-digit year is cut, and only at
    // the very end; any other ending stays part of the job. Spaces around the serial number are
    // dropped as well.
    const std::pair<const char*, const char*> cases[]{
        {"ABC(01.02.2024)", "ABC"},
        {" DPJ-PRUKAZ(12.01.2026) ", "DPJ-PRUKAZ"},
        {"(01.02.2024)", "(01.02.2024)"}, // nothing would be left of it
        {"ABC(1.2.2024)", "ABC(1.2.2024)"},
        {"ABC(01022024)x", "ABC(01022024)x"},
        {"LETNA-VERNOST", "LETNA-VERNOST"},
    };
    for (const auto& [serial, job] : cases)
        EXPECT_EQ(jobOfSerial(serial), job) << serial;
}

// Opens the window by running the state action itself, so a test sees both the window and the
// outcome handed back to the state. The planned lines are read while the fixture is built, before
// a test issues anything, and result holds the outcome only after the window has closed.
class AdditionalIssue : public SamplePlant {
protected:
    /// The order of the transport company's passes, which plans 1,200 of its cards from S1.
    const DocumentNumber order{"VY0100000003"};

    void openAtState() {
        user.start([this] {
            // The call keeps only a pointer to the change, so both live inside the lambda, which
            // lasts as long as the action runs.
            StateActionCall call{order, true, "DOVYDEJ"};
            RunningChange change{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run("STKORVADATA3", call);
        });
    }
    // A serial number with no record at S1 counts as 0, just like one whose stock has run out.
    Decimal serialStock(const QString& code, const QString& serial) const {
        Cursor states = books->unitOf(order).open(skstsc::table, "lcislo");
        return states.seek(QString("S1"), code, serial) ? Decimal(states[skstsc::stav]) : Decimal();
    }
    /// The lines added to the order, without their keys.
    QStringList added() const {
        // New lines are told by their position: those after the planned ones.
        QStringList lines;
        for (const QString& line : items(order).mid(planned.size()))
            lines << line.section(' ', 1);
        return lines;
    }

    // Reads order, so it must be declared after it: members are initialized in the order of their
    // declaration.
    const QStringList planned = items(order);
    Value result;
};

TEST_F(AdditionalIssue, IssuesTheCardsUnderTheWholeSerialNumberFoundAndWritesTheStateAsAService) {
    openAtState();
    EXPECT_EQ(user.title(), "Dovýdej karet");
    EXPECT_FALSE(user.isVisible("smena"));
    EXPECT_EQ(user.text("lokace"), "S1") << "the order's issue line of cards";
    EXPECT_EQ(user.text("karty"), "ZAKKARTY");
    EXPECT_EQ(user.text("zak"), "DPJ-PRUKAZ") << "the S/N without its date";
    EXPECT_EQ(user.text("stavk"), "1500");
    EXPECT_EQ(user.text("karty1"), "");
    // A row without a code already carries the order's job, so cards of another job need theirs
    // typed over it, as is done below.
    EXPECT_EQ(user.text("zak1"), "DPJ-PRUKAZ");

    // One card more than the 1,500 in stock is refused as soon as the field is left, and the focus
    // goes back to it.
    user.type("mkarty", "1501").press("TAB").sees("Nelze vydat větší množství karet než-li je k dispozici.");
    user.click("OK");
    EXPECT_EQ(user.focus(), "mkarty");
    user.type("mkarty", "-1").press("TAB").sees("Množství nesmí být < 0.").click("OK");
    user.type("mkarty", "300").press("TAB");

    user.pick("lokace1", "S1").type("karty1", "NADPRODUKCEI").press("TAB");
    user.type("zak1", "SPH").press("TAB");
    EXPECT_EQ(user.text("zak1"), "SPH-KREDIT") << "the serial number that the job begins";
    EXPECT_EQ(user.text("stavk1"), "120");
    user.type("mkarty1", "20").press("TAB");
    user.picture(inRunFolder("dovydej_karet.png")).click("Uložit");

    EXPECT_EQ(outcomeOf(result), ActionOutcome::WriteServiceState);
    // Each line shows the code, the quantity and the amount: 300 cards at 1 make 300.00. The
    // second row's line comes before the first's.
    EXPECT_THAT(added(), ElementsAre("NADPRODUKCEI 20.000 20.00", "ZAKKARTY 300.000 300.00"))
        << "the third row first, each at 1 a card for the costing";
    // 1,500 - 300 = 1,200, and for the other serial number 120 - 20 = 100.
    EXPECT_EQ(serialStock("ZAKKARTY", "DPJ-PRUKAZ"), 1200) << "delivered at once";
    EXPECT_EQ(serialStock("NADPRODUKCEI", "SPH-KREDIT"), 100);
}

TEST_F(AdditionalIssue, ChecksEveryRowAgainAtTheSaveAndAClosedWindowRefusesTheState) {
    openAtState();
    user.type("mkarty", "1000").press("TAB");
    // Picking a location does not count the stock again, so the 1,000 typed for S1 still stands at
    // 01 and it is the save that finds it.
    user.pick("lokace", "01").click("Uložit").sees("Nelze vydat větší množství karet než-li je k dispozici.");
    user.click("OK");
    EXPECT_EQ(user.focus(), "lokace") << "the location has none of the cards";
    EXPECT_EQ(user.text("stavk"), "0");
    // Both rows now draw on one serial number. Each would pass alone, 1,000 and 600 against 1,500,
    // so the save has to add them up.
    user.pick("lokace", "S1").pick("lokace1", "S1").type("karty1", "ZAKKARTY").press("TAB");
    user.type("mkarty1", "600").press("TAB");
    user.type("zak1", "DPJ-PRUKAZ").press("TAB");
    user.click("Uložit").sees("Nelze vydat větší množství karet než-li je k dispozici.").click("OK");
    EXPECT_EQ(user.focus(), "lokace1") << "1,600 of one serial number with 1,500 in stock";
    // The refusal comes before the first line is written; otherwise one row would be issued
    // without the other.
    EXPECT_THAT(added(), ElementsAre());

    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
    EXPECT_EQ(serialStock("ZAKKARTY", "DPJ-PRUKAZ"), 1500);

    // Run directly and not through user.start(), as no window opens and the action returns at
    // once.
    StateActionCall missing{DocumentNumber("VY0100009999"), true, "DOVYDEJ"};
    RunningChange change{.krokstavu = 1};
    missing.change = &change;
    EXPECT_EQ(stateActions().run("STKORVADATA3", missing), Value(true)) << "no order, no window";
}

TEST_F(AdditionalIssue, ChecksACodeEachTimeItsFieldIsLeft) {
    openAtState();
    user.type("mkarty", "300").press("TAB");
    user.pick("lokace", "01");
    EXPECT_EQ(user.text("stavk"), "1500") << "another location is counted once the code or the job is left";
    // The code is the same as before; leaving its field is enough to run the check and count the
    // stock at the location picked.
    user.type("karty", "ZAKKARTY").press("TAB");
    EXPECT_EQ(user.text("stavk"), "0") << "01 has none of the cards";
    EXPECT_EQ(user.text("mkarty"), "0") << "the code checked again starts the quantity afresh";
    user.click("Zavřít");
}

TEST_F(AdditionalIssue, IssuesOnlyTheStockThoughTheCodeCountsTheCardsStillExpectedWithDatisprij) {
    // 1,500 cards of DPJ-PRUKAZ at S1 and 200 more still expected on the serial number.
    Cursor states = books->unitOf(order).open(skstsc::table, "lcislo");
    ASSERT_TRUE(states.seek(QString("S1"), QString("ZAKKARTY"), QString("DPJ-PRUKAZ")));
    // The expected cards are kept in a field of their own beside the stock, so the two can be told
    // apart below.
    states.update({{skstsc::objstav, 200}});
    // The first pass runs without the right and the second with it; the windows opened after the
    // loop still have it.
    for (const bool given : {false, true}) {
        if (given)
            grant("DATISPRIJ");
        openAtState();
        EXPECT_EQ(user.text("stavk"), "1500") << "the job, checked last at opening, counts the stock alone";
        // 1,600 would fit into 1,500 + 200 = 1,700 but not into the 1,500 counted at opening, so
        // it is refused in both passes.
        user.type("mkarty", "1600")
            .press("TAB")
            .sees("Nelze vydat větší množství karet než-li je k dispozici.");
        // The quantity goes back to 0 so that the field can be left without another refusal.
        user.click("OK").type("mkarty", "0").press("TAB");
        // The code typed again counts the expected cards with the right.
        user.type("karty", "NADPRODUKCEI").press("TAB").type("karty", "ZAKKARTY").press("TAB");
        // With the right the code's check adds the expected cards, 1,500 + 200 = 1,700; without it
        // the stock alone is shown.
        EXPECT_EQ(user.text("stavk"), given ? "1700" : "1500") << given;
        user.click("Zavřít");
    }
    // 1,600 may be typed beside the 1,700 shown, but only the 1,500 in stock can go out at once: more would
    // stay an undelivered issue, the expected count going to 200 - 1,600 = -1,400, while the state is
    // written.
    openAtState();
    user.type("karty", "NADPRODUKCEI").press("TAB").type("karty", "ZAKKARTY").press("TAB");
    user.type("mkarty", "1600").press("TAB");
    user.click("Uložit").sees("Nelze vydat větší množství karet než-li je k dispozici.").click("OK");
    // The refused save has counted the row again by the stock alone, so the 1,700 shown before is
    // gone.
    EXPECT_EQ(user.text("stavk"), "1500");
    EXPECT_THAT(added(), ElementsAre());
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
    // Sought again, so that the record is read as it stands after the window and not as it was
    // before.
    ASSERT_TRUE(states.seek(QString("S1"), QString("ZAKKARTY"), QString("DPJ-PRUKAZ")));
    EXPECT_EQ(states[skstsc::objstav], 200);

    openAtState();
    // The limit itself is allowed: all 1,500 in stock may go out, even with the right that would
    // show 1,700.
    user.type("mkarty", "1500").press("TAB").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::WriteServiceState);
    EXPECT_EQ(serialStock("ZAKKARTY", "DPJ-PRUKAZ"), 0) << "delivered at once";
    ASSERT_TRUE(states.seek(QString("S1"), QString("ZAKKARTY"), QString("DPJ-PRUKAZ")));
    EXPECT_EQ(states[skstsc::objstav], 200) << "nothing left undelivered";
}

} // namespace
} // namespace tavelorn
