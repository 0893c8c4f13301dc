/*
 * Exercises the lamination window from typed sheets and minutes to the records, totals and tasks
 * that follow. Tests that start from the menu choose the order themselves, while those using
 * openFor get a window already set to one. Saves add to earlier records, so totals are checked by
 * opening or choosing the order again. The right OPRVYRMN decides whether a save without good
 * sheets, or a negative count, goes through, and the tests set it before they open the window.
 */
#include "counting_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using Lamination = CountingPlant;

TEST_F(Lamination, RecordsTheSheetsAndTimesOfOneOrderAfterAnother) {
    // Taken before any save, to be compared afterwards: recording laminated sheets must leave the
    // order's items as they were.
    const QStringList planned = items(order);
    openFromMenu("stkorvalami");
    EXPECT_EQ(user.title(), "Zadání počtu laminovaných šitů");
    choose("K2026-001");
    user.type("sit0", "120").type("sit2", "4").type("rezie0", "45").type("pripr", "10");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("LA-SIT 120 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "LA-ODPAD 4 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "LA-DOBA 45 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "LA-PRIPR 10 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    EXPECT_EQ(items(order), planned) << "lamination moves no stock";
    EXPECT_EQ(user.text("doklad"), "") << "ready for the next order";

    choose("K2026-001");
    user.type("sit0", "30").type("rezie0", "15,5").pick("smena", "O").click("Uložit");
    choose("K2026-001");
    // The totals add both saves: 120 + 30 = 150 sheets and 45 + 15.5 = 60.5 minutes. The 4
    // destroyed sheets and 10 minutes of preparation come from the first save alone.
    EXPECT_EQ(user.text("sit1"), "150");
    EXPECT_EQ(user.text("sit3"), "4");
    EXPECT_EQ(user.text("rezie1"), "60,500");
    EXPECT_EQ(user.text("pripr1"), "10,000");
    EXPECT_EQ(user.text("sit0"), "0");
    user.picture(inRunFolder("laminace.png"));
}

TEST_F(Lamination, WithoutGoodSheetsOnlyAUserWithOprvyrmnSaves) {
    // One save without good sheets: what is typed, whether the user holds the right, and the rows
    // that should be left.
    struct Case {
        const char* what;
        bool right;
        QString destroyed, processing;
        QStringList expected;
    };
    const Case cases[]{
        {"destroyed sheets alone, without the right", false, "6", "20", {}},
        {"destroyed sheets alone, with it", true, "6", "20", {"LA-ODPAD 6", "LA-DOBA 20"}},
        // An entered time is never lost, not even when nothing was counted.
        {"a time alone, with it", true, "0", "20", {"LA-DOBA 20"}},
        {"nothing at all, with it", true, "0", "0", {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // A new order for each case, numbered by its position in the array (K2026-10 to K2026-13),
        // so no case sees the records of another. The loop must run by reference for this
        // subtraction to work.
        const DocumentNumber made = newOrder("K2026-1" + QString::number(&each - cases));
        firm.set("OPRVYRMN", each.right, {"VY"});
        openFor("stkorvalami", made, "");
        user.type("sit2", each.destroyed).type("rezie0", each.processing).pick("smena", "R").click("Uložit");
        // The message comes with and without the right; what differs is whether the save goes on
        // after OK.
        user.sees("Není zadán počet zalaminovaných šitů.").click("OK");
        if (!each.right) {
            EXPECT_EQ(user.text("sit2"), each.destroyed) << "the window stays with what was typed";
            user.click("Zavřít");
        }
        EXPECT_EQ(quantities(made), each.expected);
    }
}

// With minute columns a save puts its minutes on one row only: the good sheets if there are any,
// otherwise the destroyed ones, and a LA-DOBA row of quantity 0 when nothing was counted.
TEST_F(Lamination, OneRowCarriesTheMinutesWhereTheTableKeepsThemInColumns) {
    keepMinutesInColumns();
    firm.set("OPRVYRMN", true, {"VY"});
    openFor("stkorvalami", "");
    user.type("sit0", "100").type("sit2", "2").type("rezie0", "30").type("pripr", "5").pick("smena", "R");
    user.click("Uložit");
    openFor("stkorvalami", "");
    user.type("sit2", "3").type("rezie0", "12").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet zalaminovaných šitů.").click("OK");
    openFor("stkorvalami", "");
    user.type("rezie0", "7").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet zalaminovaných šitů.").click("OK");
    EXPECT_THAT(minutesOnRows(),
                ElementsAre("LA-SIT 100 30+5", "LA-ODPAD 2 0+0", "LA-ODPAD 3 12+0", "LA-DOBA 0 7+0"));
    // The totals gather the minutes from all three kinds of row: 30 + 12 + 7 = 49. The destroyed
    // sheets make 2 + 3 = 5.
    openFor("stkorvalami", "");
    EXPECT_EQ(user.text("rezie1"), "49,000");
    EXPECT_EQ(user.text("pripr1"), "5,000");
    EXPECT_EQ(user.text("sit3"), "5");
}

TEST_F(Lamination, ANegativeCountIsRefusedUnlessTheUserMayCorrect) {
    openFromMenu("stkorvalami");
    choose("K2026-001");
    // Leaving the box triggers the check, and the focus goes back to it, so the wrong value has to
    // be corrected first.
    user.type("sit0", "-5").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "sit0");
    user.type("sit0", "50").type("pripr", "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "pripr");
    // The values are valid by now and only the shift is missing, which alone is enough to stop the
    // save.
    user.type("pripr", "0").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(records(order), ElementsAre());
    user.click("Zavřít");

    record("LA-SIT", 80);
    firm.set("OPRVYRMN", true, {"VY"});
    openFor("stkorvalami", "");
    // With the right the same kind of entry brings just a warning, and the save writes it as a
    // negative record: 80 - 30 = 50.
    user.type("sit0", "-30").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "N").click("Uložit");
    openFor("stkorvalami", "");
    EXPECT_EQ(user.text("sit1"), "50") << "the correction lowers the total";
}

TEST_F(Lamination, ARecipientGetsATaskWhileMoreSheetsAreLaminatedThanSpotTacked) {
    // The limit is 100 + 5 = 105 sheets. If the 40 of BO-SIT20 were added it would be 145, and the
    // tasks expected below would not appear.
    record("BO-SIT", 100);
    record("BO-VYROZJ", 5);
    record("BO-SIT20", 40); // sheets of another number of cards
    const auto laminate = [this](const QString& sheets, const QString& recipient) {
        openFor("stkorvalami", recipient);
        user.type("sit0", sheets).pick("smena", "R").click("Uložit");
    };
    // Exactly the limit, so no task yet.
    laminate("105", "NOVAK");
    EXPECT_THAT(tasks(order), ElementsAre());
    // The total is now 106, over the limit, but without a recipient nothing is raised. The next
    // two saves, at 107 and 108, raise one task each.
    laminate("1", "");
    EXPECT_THAT(tasks(order), ElementsAre()) << "no recipient, no check";
    laminate("1", "NOVAK");
    laminate("1", "NOVAK");
    EXPECT_THAT(tasks(order), ElementsAre("NOVAK zalaminováno více šitů, než bylo sbodováno.",
                                          "NOVAK zalaminováno více šitů, než bylo sbodováno."));
}

} // namespace
} // namespace tavelorn
