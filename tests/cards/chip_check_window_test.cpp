/*
 * Drives the chip check window through its boxes and compares what a save leaves on the order: its
 * records, stock lines, minutes and tasks. The order is either chosen in a window opened from the
 * menu, which has no recipient, or handed over by openFor together with one. Saved figures come
 * back as totals in the boxes ending in 1. The right OPRVYRMN decides whether a negative count or
 * a save without counts goes through.
 */
#include "counting_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using ChipCheck = CountingPlant;

TEST_F(ChipCheck, RecordsTheGoodAndFaultyChipsOfOneOrderAfterAnother) {
    const QStringList planned = items(order);
    openFromMenu("stkorvakcip");
    EXPECT_EQ(user.title(), "Kontrola funkčnosti čipů");
    choose("K2026-001");
    user.type("ok0", "600").type("bad0", "10").type("rezie0", "25").type("pripr", "5").pick("smena", "O");
    user.click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("KC-DOBRE 600 _SPRAVCE _SPRAVCE 02.03.2026 O",
                                            "KC-VADNE 10 _SPRAVCE _SPRAVCE 02.03.2026 O",
                                            "KC-DOBA 25 _SPRAVCE _SPRAVCE 02.03.2026 O",
                                            "KC-PRIPR 5 _SPRAVCE _SPRAVCE 02.03.2026 O"));
    EXPECT_EQ(items(order), planned) << "the check moves no stock";
    EXPECT_EQ(tasks(order), QStringList()) << "opened from the menu, it has no recipient";

    // The window is still open after the save, so choosing the same order again must read the
    // totals just recorded.
    choose("K2026-001");
    EXPECT_EQ(user.text("OK1"), "600");
    EXPECT_EQ(user.text("bad1"), "10");
    EXPECT_EQ(user.text("rezie1"), "25,000");
    EXPECT_EQ(user.text("pripr1"), "5,000");
    user.type("bad0", "-3").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "bad0");
    user.picture(inRunFolder("kontrola_cipu.png"));
}

TEST_F(ChipCheck, ARecipientGetsATaskWhenMoreChipsAreTestedThanCardsPunched) {
    struct Case {
        const char* what;
        std::vector<std::pair<QString, int>> before;
        QString good, faulty;
        bool task;
    };
    // The task depends on good plus faulty against VY-VYSEK: 600 + 10 = 610 is over 600, while 590
    // + 10 = 600 is equal and sends nothing. In the last case 600 − 5 + 4 = 599.
    const Case cases[]{
        {"600 and 10 of 600 punched", {{"VY-VYSEK", 600}}, "600", "10", true},
        {"590 and 10 of 600 punched", {{"VY-VYSEK", 600}}, "590", "10", false},
        {"nothing punched", {}, "1", "0", true},
        {"a longer code is another measure", {{"VY-VYSEK20", 1000}}, "0", "1", true},
        {"a correction counts", {{"VY-VYSEK", 600}, {"KC-DOBRE", 600}}, "-5", "4", false},
    };
    firm.set("OPRVYRMN", true, {"VY"});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The index of the case makes the number, K2026-10 to K2026-14, so no case sees another's
        // records or tasks. The loop variable must stay a reference, or the pointer difference
        // means nothing.
        const DocumentNumber made = newOrder("K2026-1" + QString::number(&each - cases));
        for (const auto& [code, quantity] : each.before)
            record(made, code, quantity);
        openFor("stkorvakcip", made, "NOVAK");
        user.type("ok0", each.good);
        if (each.good.startsWith(u'-'))
            user.press("TAB").sees("Zadáváte množství < 0.").click("OK");
        user.type("bad0", each.faulty).pick("smena", "R").click("Uložit");
        EXPECT_EQ(tasks(made), each.task
                                   ? QStringList{"NOVAK Zkontrolováno více čipů než bylo vyseknuto karet."}
                                   : QStringList());
    }
}

TEST_F(ChipCheck, WithoutCountsOnlyAUserWithOprvyrmnSavesAndHisTimesAreKept) {
    openFor("stkorvakcip", "NOVAK");
    user.type("rezie0", "20").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet kontrolovaných čipů.").click("OK");
    EXPECT_EQ(user.text("rezie0"), "20,000") << "not saved";
    user.click("Zavřít");
    EXPECT_THAT(records(order), ElementsAre());

    firm.set("OPRVYRMN", true, {"VY"});
    openFor("stkorvakcip", "NOVAK");
    user.type("rezie0", "20").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet kontrolovaných čipů.").click("OK");
    EXPECT_THAT(quantities(order), ElementsAre("KC-DOBA 20"));
    EXPECT_EQ(tasks(order), QStringList()) << "nothing was tested";

    // From here minutes lie on the rows: without a count they need a KC-DOBA row of quantity 0
    // (8+2), with one they join the KC-VADNE row (6+0). The row saved earlier keeps 0+0.
    keepMinutesInColumns();
    openFor("stkorvakcip", "");
    user.type("rezie0", "8").type("pripr", "2").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet kontrolovaných čipů.").click("OK");
    openFor("stkorvakcip", "");
    user.type("bad0", "4").type("rezie0", "6").pick("smena", "R").click("Uložit");
    EXPECT_THAT(minutesOnRows(), ElementsAre("KC-DOBA 20 0+0", "KC-DOBA 0 8+2", "KC-VADNE 4 6+0"));
}

} // namespace
} // namespace tavelorn
